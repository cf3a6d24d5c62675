#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>
#include <stdexcept>

#include "core/services/IApiServiceA.h"

namespace brevinkart {

// The web service answers the current data of at most this many products in one request and
// refuses longer requests as a whole.
inline constexpr int MaxProductsPerRequest = 200;

// A request for current product data that the web service refused or did not answer.
class ProductFetchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The current data of the products `numbers` in store `storeId`, asked for in requests of at most
// MaxProductsPerRequest numbers, one after the other, in the numbers' order; the products the
// service knows, in that order. No numbers ask nothing. A request that fails fails the whole
// fetch: a refused or unanswered one with ProductFetchError, others with their own failure, so
// no caller mistakes a failed fetch for products the service no longer knows.
QCoro::Task<ProductList> FetchCurrentProductsAsync(std::shared_ptr<IApiServiceA> api, QList<qint64> numbers,
                                                   int storeId);

}  // namespace brevinkart
