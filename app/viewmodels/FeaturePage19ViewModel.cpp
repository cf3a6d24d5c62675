/*
 * Fetches its product list for the section base class and returns the reply unchanged; an empty
 * optional is passed on too.
 */
#include "app/viewmodels/FeaturePage19ViewModel.h"

namespace brevinkart {

FeaturePage19ViewModel::FeaturePage19ViewModel(QObject* parent) : ProductListSectionViewModel(parent) {}

QCoro::Task<std::optional<ProductList>> FeaturePage19ViewModel::FetchAsync(IApiServiceA& api, qint64 productId) {
    std::optional<ProductList> reply = co_await api.GetProductListDAsync(productId);
    co_return reply;
}

}  // namespace brevinkart
