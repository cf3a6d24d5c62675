/*
 * Declares the asynchronous product calls as a pure interface, so callers depend on it and not on
 * how requests are sent. Single records come back as shared pointers, where null stands for no
 * record. Lists are wrapped in optional, which keeps an empty list apart from a failed status; the
 * templated GetAsync of IApiClient would give an empty list for both. Strings, lists and the
 * search request are taken by value, so a coroutine implementing a call holds its own copy while
 * it is suspended.
 */
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "core/entities/DataRecord01.h"
#include "core/entities/DataRecord10.h"
#include "core/entities/Product.h"
#include "core/entities/ProductPageA.h"
#include "core/entities/ProductPageB.h"
#include "core/entities/ProductStoreData.h"
#include "core/entities/SearchRequest.h"
#include "core/entities/SearchResult.h"

namespace brevinkart {

using ProductList = QList<std::shared_ptr<Product>>;

// The product side of the web service. Every call reads the request context
// anew and sends one request; a GET answered with a non-success status gives
// null (nullopt for lists), except the search, which raises.
class IApiServiceA {
public:
    virtual ~IApiServiceA() = default;

    virtual QCoro::Task<std::shared_ptr<SearchResult>> SearchProductsAsync(SearchRequest request) = 0;
    virtual QCoro::Task<std::shared_ptr<Product>> GetProductAsync(qint64 id) = 0;
    virtual QCoro::Task<std::shared_ptr<Product>> GetProductAsync(qint64 id, int storeId) = 0;
    virtual QCoro::Task<std::shared_ptr<ProductPageA>> GetProductPageAAsync(qint64 id, QString pageToken) = 0;
    virtual QCoro::Task<std::shared_ptr<ProductPageB>> GetProductPageBAsync(qint64 id, QString pageToken) = 0;
    virtual QCoro::Task<std::optional<ProductList>> GetProductListAAsync(qint64 id) = 0;
    virtual QCoro::Task<std::optional<ProductList>> GetForProductsAsync(QList<qint64> productIds, int storeId) = 0;
    virtual QCoro::Task<std::optional<ProductList>> GetProductListBAsync(qint64 id) = 0;
    virtual QCoro::Task<std::optional<ProductList>> GetProductListCAsync(qint64 id) = 0;
    virtual QCoro::Task<std::optional<ProductList>> GetProductListDAsync(qint64 id) = 0;
    virtual QCoro::Task<std::shared_ptr<ProductStoreData>> GetProductStoreDataAAsync(qint64 id, int storeId) = 0;
    virtual QCoro::Task<std::shared_ptr<DataRecord10>> GetProductStoreDataBAsync(qint64 id, int storeId) = 0;
    // Not a GET, so the rule that a failed status gives null does not cover it.
    virtual QCoro::Task<std::shared_ptr<DataRecord01>> PostProductDataAsync(qint64 id, QString payload) = 0;
};

}  // namespace brevinkart
