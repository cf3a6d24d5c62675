#pragma once

#include <QAbstractItemModel>
#include <memory>

#include "app/viewmodels/ProductEntrySectionViewModel.h"
#include "core/entities/DataRecord34.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

// The product's questions and answers tab; it counts as loaded after its first page. UI thread.
class FeaturePage07ViewModel : public brevinkart::ProductEntrySectionViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QAbstractItemModel* entries READ EntriesModel CONSTANT)

public:
    using EntryCollection = toolkit::ObservableCollection<std::shared_ptr<DataRecord34>>;

    explicit FeaturePage07ViewModel(QObject* parent = nullptr);
    ~FeaturePage07ViewModel() override;

    // Every entry loaded so far, in arrival order.
    EntryCollection& Entries() { return *entries_; }
    QAbstractItemModel* EntriesModel() const { return entriesModel_.get(); }

protected:
    QCoro::Task<QString> FetchPageAsync(IApiServiceA& api, qint64 productId, QString pageToken) override;
    void OnPageLoaded() override;

private:
    std::unique_ptr<EntryCollection> entries_;
    std::unique_ptr<toolkit::ListModelAdapter> entriesModel_;
};

}  // namespace brevinkart
