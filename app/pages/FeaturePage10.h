#pragma once

#include <QCoroTask>
#include <QtGlobal>

#include "app/controls/BindableListView.h"
#include "app/controls/ListItemEventArgs.h"
#include "app/pages/FeaturePage10Base.h"

namespace brevinkart {

// Every store, with the product's stock status in each store that comes into view, and the
// choice of the customer's own store. Opened for a product (its 64-bit id; the opener may set
// the view model's ProductId after construction instead) or without one (0: no statuses are
// fetched and the rows have no status line).
//
// The page loads the stores at construction and at each appearing (the view model loads them
// once); each appearing builds the view tree anew. A row that comes into view fetches its
// store's status unless that is known. Choosing a store hands it to the view model's
// store-choice command and goes back one page; a choice while the view model is busy, or
// without a store, is ignored.
//
// A view-model failure shows the retry alert: retry loads the stores again although they were
// loaded, dismiss goes back to the root of the navigation. No page view is reported.
//
// The view tree names `storeList` (a BindableListView). UI thread.
class FeaturePage10 : public FeaturePage10Base {
    Q_OBJECT

public:
    explicit FeaturePage10(qint64 productId, QQuickItem* parent = nullptr);

    void OnStoreSelected(QObject* sender, const controls::ItemSelectedEventArgs& args);
    void OnStoreAppearing(QObject* sender, const controls::ItemAppearingEventArgs& args);
    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override;

    // The store list of the current view tree.
    controls::BindableListView* StoreList() const { return storeList_; }

protected:
    void OnAppearing() override;

private:
    void BuildViewTree();
    QCoro::Task<void> ChooseStoreAsync(QObject* sender, QVariant item);
    QCoro::Task<void> RetryAsync();
    QCoro::Task<void> GoToRootAsync();

    controls::BindableListView* storeList_ = nullptr;
};

}  // namespace brevinkart
