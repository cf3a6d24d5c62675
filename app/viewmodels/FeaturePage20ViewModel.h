/*
 * Declares a product section that keeps its loaded entries in one collection and offers them to
 * QML as a list model. FetchPageAsync fills the collection.
 */
#pragma once

#include <QAbstractItemModel>
#include <memory>

#include "app/viewmodels/ProductEntrySectionViewModel.h"
#include "core/entities/DataRecord38.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

// The product's reviews tab. UI thread.
class FeaturePage20ViewModel : public brevinkart::ProductEntrySectionViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QAbstractItemModel* items READ ItemsModel CONSTANT)

public:
    using EntryCollection = toolkit::ObservableCollection<std::shared_ptr<DataRecord38>>;

    explicit FeaturePage20ViewModel(QObject* parent = nullptr);
    ~FeaturePage20ViewModel() override;

    // Every entry loaded so far, in arrival order.
    EntryCollection& Items() { return *entries_; }
    // The adapter stays the same for the object's whole life, so the property can be CONSTANT.
    QAbstractItemModel* ItemsModel() const { return entriesModel_.get(); }

protected:
    QCoro::Task<QString> FetchPageAsync(IApiServiceA& api, qint64 productId, QString pageToken) override;

private:
    // Declared before the adapter, so it is built first and destroyed last; the adapter is
    // constructed on it.
    std::unique_ptr<EntryCollection> entries_;
    std::unique_ptr<toolkit::ListModelAdapter> entriesModel_;
};

}  // namespace brevinkart
