#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "toolkit/ui/MasterDetailPage.h"

namespace toolkit::ui {
class NavigationPage;
}

namespace brevinkart {

class IListServiceC;
class IPageFactory;
class LocationService;
class SettingsStore;

// The application's main page: the side menu and, beside or under it, the
// detail navigation whose first page is the start page. Menu entries and
// other parts of the app name the screens of the detail part by a page kind
// (0 to 14); the root page turns a kind into a page and shows it when
// NavigateToPageMessage arrives, hides the menu on HideMenuMessage and
// follows MenuGestureEnabledMessage.
//
// Pages come from the page factory (IPageFactory); which page a kind opens is
// decided here, before any page is made, so that no view model starts loading
// for a page that is never shown.
//
// UI thread only.
class RootPage : public toolkit::ui::MasterDetailPage {
    Q_OBJECT

public:
    RootPage(std::shared_ptr<SettingsStore> settings, std::shared_ptr<IListServiceC> items,
             QQuickItem* parent = nullptr);
    ~RootPage() override;

    // The newest root page (null once it is gone).
    static RootPage* Instance();

    // The page of `kind` (null for a kind without a page; kind 12 starts a
    // scan instead). The caller owns the page until it pushes it.
    QCoro::Task<toolkit::ui::Page*> CreatePageAsync(int kind);
    // The page of `kind` as the root of a new navigation page in the app's bar
    // colours.
    QCoro::Task<toolkit::ui::NavigationPage*> CreateNavigationPageAsync(int kind);

    toolkit::ui::NavigationPage* DetailNavigation() const;

    // Shows the page of `kind` in the detail part, as NavigateToPageMessage
    // asks. A failure is reported and shown as an alert, never thrown.
    QCoro::Task<void> NavigateAsync(QObject* sender, int kind);
    // Hides the menu unless it stands beside the detail (a tablet in landscape).
    void HideMenuAfterSelection(QObject* sender);

private:
    // A page decided on but not made yet.
    struct PageChoice {
        QString Type;  // the page's class name, compared with the page on top
        std::function<toolkit::ui::Page*()> Make;
    };

    // The page of `kind` as the table of page kinds gives it; none for a kind
    // without a page. Kind 12 starts the scan here.
    QCoro::Task<std::optional<PageChoice>> ChooseAsync(int kind);
    // Kind 14 from the menu: the registration form, the one stored item or the
    // list of stored items, by how many items are stored.
    QCoro::Task<std::optional<PageChoice>> ChooseStoredItemPageAsync();
    QCoro::Task<void> ShowChoiceAsync(int kind, std::optional<PageChoice> choice);
    toolkit::ui::NavigationPage* WrapInNavigation(toolkit::ui::Page* page);
    QCoro::Task<void> ShowFailureAsync(std::exception_ptr error, int kind);
    IPageFactory& Pages() const;

    std::shared_ptr<SettingsStore> settings_;
    std::shared_ptr<LocationService> location_;
    std::shared_ptr<IListServiceC> items_;
    QPointer<toolkit::ui::NavigationPage> detail_;

    static QPointer<RootPage> instance_;
};

}  // namespace brevinkart
