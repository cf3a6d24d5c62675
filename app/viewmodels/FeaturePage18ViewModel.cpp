/*
 * Fetches the section's product list and hands the reply on unchanged, empty or not. The command
 * looks up the page action when it runs, so an action set later still counts.
 */
#include "app/viewmodels/FeaturePage18ViewModel.h"

namespace brevinkart {

FeaturePage18ViewModel::FeaturePage18ViewModel(QObject* parent)
    : ProductListSectionViewModel(parent),
      pageActionCommand_(new toolkit::Command(
          [this] {
              if (pageAction_) pageAction_();
          },
          this)) {}

QCoro::Task<std::optional<ProductList>> FeaturePage18ViewModel::FetchAsync(IApiServiceA& api, qint64 productId) {
    std::optional<ProductList> reply = co_await api.GetProductListCAsync(productId);
    co_return reply;
}

}  // namespace brevinkart
