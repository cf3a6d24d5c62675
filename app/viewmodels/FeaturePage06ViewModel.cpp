/*
 * Supplies a product list section with the reply of GetProductListBAsync for one product, passing
 * an empty reply on unchanged.
 */
#include "app/viewmodels/FeaturePage06ViewModel.h"

namespace brevinkart {

FeaturePage06ViewModel::FeaturePage06ViewModel(QObject* parent) : ProductListSectionViewModel(parent) {}

QCoro::Task<std::optional<ProductList>> FeaturePage06ViewModel::FetchAsync(IApiServiceA& api, qint64 productId) {
    std::optional<ProductList> reply = co_await api.GetProductListBAsync(productId);
    co_return reply;
}

}  // namespace brevinkart
