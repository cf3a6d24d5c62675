#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QString>

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/StoreFinderViewModel.h"

namespace brevinkart {

class StartPageBase : public brevinkart::ViewModelPage<brevinkart::StoreFinderViewModel> {
    Q_OBJECT

public:
    using ViewModelPage::ViewModelPage;
};

// The first screen: the store finder view (product search, the two shortcuts,
// the store nearest to the device) under the app's title. The page loads its
// view model once, offers the region choice on every appearance, and shows a
// failed load with a retry; dismissing that alert rebuilds the whole
// navigation with a new root page.
//
// Owner and thread: the root page's detail navigation; UI thread.
class StartPage : public StartPageBase {
    Q_OBJECT

public:
    explicit StartPage(QQuickItem* parent = nullptr);

    // Loads the view model unless it is loaded already; its answer is not
    // needed (a failure arrives through the view model's Error).
    QCoro::Task<void> Load();

    // A page title for a menu page kind: kinds 1, 3 and 4 have their own
    // texts; any other kind is named by its number's name ("Kind2").
    static QString PageTitleForKind(int kind);

    QQuickItem* StoreFinder() const { return storeFinder_; }

protected:
    void OnAppearing() override;
    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override;

private:
    QQuickItem* storeFinder_ = nullptr;
};

}  // namespace brevinkart
