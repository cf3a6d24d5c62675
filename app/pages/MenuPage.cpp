/*
 * Builds the menu's view tree and carries a chosen row through to navigation or the camera
 * scanner. A row index from QML becomes an optional entry in selectEntry, which starts
 * OnMenuItemSelected without waiting for it. That coroutine disables the list first, so no second
 * row can be chosen while the first is handled. The list comes back either through
 * MenuEnabledMessage, received here, or directly once StartScannerAsync has ended.
 */
#include "app/pages/MenuPage.h"

#include <QPointer>

#include "app/shell/AnalyticsService.h"
#include "app/shell/AppConstants.h"
#include "app/shell/IconFiles.h"
#include "app/shell/ScanService.h"
#include "app/shell/StringResources.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/device/IPermissionService.h"
#include "toolkit/messaging/MessagingCenter.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

MenuPage::MenuPage(QQuickItem* parent) : MenuPageBase(parent) {
    toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("MenuPage.qml")),
        {toolkit::ui::Named(QStringLiteral("MainLayout"), mainLayout_),
         toolkit::ui::Named(QStringLiteral("MenuList"), menuList_)});
    SetTitle(StringResources::AppTitle());
    SetIsTrackingEnabled(false);
    // The message's flag goes straight to the list: true makes it usable again after a navigation,
    // false blocks it.
    toolkit::MessagingCenter::Subscribe<bool>(this, AppConstants::MenuEnabledMessage,
                                              [this](QObject*, const bool& enabled) {
                                                  if (menuList_) menuList_->setEnabled(enabled);
                                              });
}

QString MenuPage::AppTitleText() { return StringResources::AppTitle(); }

// The handler captures this page, so the subscription has to end before the page is gone.
MenuPage::~MenuPage() { toolkit::MessagingCenter::Unsubscribe(this, AppConstants::MenuEnabledMessage); }

// An index outside the entries leaves the optional empty: with 3 entries, both -1 and 3 do so, and
// OnMenuItemSelected then returns before it disables the list.
void MenuPage::selectEntry(int index) {
    const auto& entries = ViewModel()->MenuItems();
    std::optional<MenuEntry> entry;
    if (entries && index >= 0 && index < entries->Count()) entry = (*entries)[index];
    toolkit::FireAndForget(OnMenuItemSelected(std::move(entry)));
}

QUrl MenuPage::iconUrl(const QString& fileName) const { return fileName.isEmpty() ? QUrl() : IconFiles::Url(fileName); }

// The entry is taken by value, so the coroutine keeps its own copy across its waits.
QCoro::Task<void> MenuPage::OnMenuItemSelected(std::optional<MenuEntry> entry) {
    if (!entry) co_return;
    // The list keeps no selection, so the same entry can be chosen again.
    menuList_->setProperty("currentIndex", -1);
    menuList_->setEnabled(false);
    if (entry->PageKind != ScannerPageKind) {
        // The root page answers with MenuEnabledMessage once the page shows.
        toolkit::MessagingCenter::Send<int>(this, AppConstants::NavigateToPageMessage, entry->PageKind);
        co_return;
    }
    // The page can be destroyed while the permission dialog or the alert is open; the guard is
    // checked before any member is touched again.
    QPointer<MenuPage> self(this);
    auto scanner = StartScannerAsync();
    co_await std::move(scanner);
    if (!self) co_return;
    menuList_->setEnabled(true);
    toolkit::MessagingCenter::Send(this, AppConstants::HideMenuMessage);
}

// Exceptions inside the try block are reported and not passed on, so the caller still enables the
// list and hides the menu after a failure.
QCoro::Task<void> MenuPage::StartScannerAsync() {
    QPointer<MenuPage> self(this);
    // Held here: the analytics service outlives this page if it goes meanwhile.
    const auto analytics = ServiceResolver::Resolve<AnalyticsService>();
    try {
        using toolkit::Permission;
        using toolkit::PermissionStatus;
        const auto permissions = ServiceResolver::Resolve<toolkit::IPermissionService>();
        auto check = permissions->CheckPermissionStatusAsync(Permission::Camera);
        PermissionStatus status = co_await std::move(check);
        // The user is asked only when the camera is not granted yet; the answer then replaces the
        // status checked first.
        if (status != PermissionStatus::Granted) {
            auto request = permissions->RequestPermissionsAsync({Permission::Camera});
            const auto answers = co_await std::move(request);
            // An answer without an entry for the camera counts as Unknown.
            status = answers.value(Permission::Camera, PermissionStatus::Unknown);
        }
        switch (toolkit::ClassifyPermissionStatus(status)) {
            case toolkit::PermissionOutcome::Granted:
                // The scan is not awaited: the menu is hidden without waiting for it to end.
                toolkit::FireAndForget(ServiceResolver::Resolve<ScanService>()->StartScanAsync());
                break;
            case toolkit::PermissionOutcome::Unknown:
                break;
            case toolkit::PermissionOutcome::Refused: {
                // DisplayAlert is called on this page, which may have gone during the permission
                // request.
                if (!self) co_return;
                auto alert = DisplayAlert(StringResources::PermissionAlertTitle(),
                                          StringResources::PermissionAlertMessage(), StringResources::AlertOkText());
                co_await std::move(alert);
                break;
            }
        }
    } catch (...) {
        analytics->ReportError(std::current_exception());
    }
}

}  // namespace brevinkart
