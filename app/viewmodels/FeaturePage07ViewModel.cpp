/*
 * Loads a product's entries page by page into one collection, which a list adapter shows to the
 * view. Each fetch appends its page and returns the token of the next one.
 */
#include "app/viewmodels/FeaturePage07ViewModel.h"

#include "core/services/InvalidReplyException.h"

namespace brevinkart {

FeaturePage07ViewModel::FeaturePage07ViewModel(QObject* parent)
    : ProductEntrySectionViewModel(parent),
      entries_(std::make_unique<EntryCollection>()),
      entriesModel_(std::make_unique<toolkit::ListModelAdapter>(*entries_, this)) {}

FeaturePage07ViewModel::~FeaturePage07ViewModel() = default;

QCoro::Task<QString> FeaturePage07ViewModel::FetchPageAsync(IApiServiceA& api, qint64 productId, QString pageToken) {
    std::shared_ptr<ProductPageB> page = co_await api.GetProductPageBAsync(productId, pageToken);
    if (!page) throw InvalidReplyException(QStringLiteral("No page of entries for product %1").arg(productId));
    // The whole page is checked before the first Add, so a bad page adds nothing: if the third of
    // five entries is null, this throws with none appended.
    for (const std::shared_ptr<DataRecord38>& entry : page->Items) {
        if (!entry) throw InvalidReplyException(QStringLiteral("A page of entries with an empty element"));
    }
    for (const std::shared_ptr<DataRecord38>& entry : page->Items) entries_->Add(entry);
    co_return page->NextPageToken;
}

void FeaturePage07ViewModel::OnPageLoaded() { SetIsLoaded(true); }

}  // namespace brevinkart
