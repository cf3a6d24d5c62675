/*
 * Collects current product data by cutting the numbers into consecutive slices, awaiting one
 * request per slice and joining the replies.
 */
#include "app/viewmodels/ProductListFetch.h"

#include <optional>

#include "core/services/IApiServiceA.h"

namespace brevinkart {

QCoro::Task<ProductList> FetchCurrentProductsAsync(std::shared_ptr<IApiServiceA> api, QList<qint64> numbers,
                                                   int storeId) {
    if (!api) throw std::invalid_argument("FetchCurrentProductsAsync needs a web service");
    ProductList products;
    // 450 numbers give slices starting at 0, 200 and 400; mid shortens the last to 50.
    for (qsizetype start = 0; start < numbers.size(); start += MaxProductsPerRequest) {
        const QList<qint64> part = numbers.mid(start, MaxProductsPerRequest);
        auto request = api->GetForProductsAsync(part, storeId);
        const std::optional<ProductList> answered = co_await std::move(request);
        // Throwing here also drops the slices already collected.
        if (!answered) throw ProductFetchError("The web service did not answer the products' current data");
        products.append(*answered);
    }
    co_return products;
}

}  // namespace brevinkart
