#include "app/viewmodels/FeaturePage20ViewModel.h"

#include "core/services/InvalidReplyException.h"

namespace brevinkart {

FeaturePage20ViewModel::FeaturePage20ViewModel(QObject* parent)
    : ProductEntrySectionViewModel(parent),
      entries_(std::make_unique<EntryCollection>()),
      entriesModel_(std::make_unique<toolkit::ListModelAdapter>(*entries_, this)) {}

FeaturePage20ViewModel::~FeaturePage20ViewModel() = default;

QCoro::Task<QString> FeaturePage20ViewModel::FetchPageAsync(IApiServiceA& api, qint64 productId, QString pageToken) {
    std::shared_ptr<ProductPageA> page = co_await api.GetProductPageAAsync(productId, pageToken);
    if (!page) throw InvalidReplyException(QStringLiteral("No page of entries for product %1").arg(productId));
    for (const std::shared_ptr<DataRecord34>& entry : page->Items) {
        if (!entry) throw InvalidReplyException(QStringLiteral("A page of entries with an empty element"));
    }
    for (const std::shared_ptr<DataRecord34>& entry : page->Items) entries_->Add(entry);
    co_return page->NextPageToken;
}

}  // namespace brevinkart
