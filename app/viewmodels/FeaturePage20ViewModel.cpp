/*
 * Loads a product's entries page by page into one collection, which a list adapter shows to the
 * view. Each fetch appends its page and returns the next page's token.
 */
#include "app/viewmodels/FeaturePage20ViewModel.h"

#include <QPointer>

#include "core/services/InvalidReplyException.h"

namespace brevinkart {

FeaturePage20ViewModel::FeaturePage20ViewModel(QObject* parent)
    : ProductEntrySectionViewModel(parent),
      entries_(std::make_unique<EntryCollection>()),
      entriesModel_(std::make_unique<toolkit::ListModelAdapter>(*entries_, this)) {}

FeaturePage20ViewModel::~FeaturePage20ViewModel() = default;

QCoro::Task<QString> FeaturePage20ViewModel::FetchPageAsync(IApiServiceA& api, qint64 productId, QString pageToken) {
    // Taken before the wait, because entries_ must not be touched if this object is deleted
    // meanwhile.
    QPointer<FeaturePage20ViewModel> self(this);
    std::shared_ptr<ProductPageB> page = co_await api.GetProductPageBAsync(productId, pageToken);
    // The section may have been left while the page was on its way: nothing to append it to.
    if (!self) co_return QString();
    if (!page) throw InvalidReplyException(QStringLiteral("No page of entries for product %1").arg(productId));
    // Checks the whole page before the first Add, so a page with a null entry throws without
    // leaving half of it in the list.
    for (const std::shared_ptr<DataRecord38>& entry : page->Items) {
        if (!entry) throw InvalidReplyException(QStringLiteral("A page of entries with an empty element"));
    }
    for (const std::shared_ptr<DataRecord38>& entry : page->Items) entries_->Add(entry);
    co_return page->NextPageToken;
}

}  // namespace brevinkart
