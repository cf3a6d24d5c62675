/*
 * Turns page kinds into pages and shows them in the detail navigation beside the side menu. A
 * navigation message starts NavigateAsync, which first gets a PageChoice, a type name plus a
 * function that makes the page, and then passes it to ShowChoiceAsync, which calls that function
 * only if a new page has to be pushed. Failures from both steps meet in NavigateAsync, which then
 * restores the menu. Because the root page can be destroyed during a wait, the coroutines copy
 * what they need or check a QPointer before touching members again.
 */
#include "app/shell/ui/RootPage.h"

#include <QLoggingCategory>

#include "app/shell/AnalyticsService.h"
#include "app/shell/AppConstants.h"
#include "app/shell/CurrentListService.h"
#include "app/shell/IconFiles.h"
#include "app/shell/ScanService.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "app/shell/ThemeColors.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/entities/DataRecord06.h"
#include "core/entities/NumberValue.h"
#include "core/services/IListServiceC.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SettingsStore.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/device/DeviceIdiom.h"
#include "toolkit/messaging/MessagingCenter.h"
#include "toolkit/ui/NavigationPage.h"

namespace brevinkart {

namespace {
Q_LOGGING_CATEGORY(lcRoot, "brevinkart.shell.rootpage")

// Page kinds the table names (the others have no page).
constexpr int kStartKind = 0;
constexpr int kStoresKind = 1;
constexpr int kStartAgainKind = 3;
constexpr int kCategoriesKind = 4;
constexpr int kInformationKind = 5;
constexpr int kSettingsKind = 8;
constexpr int kSavedListKind = 9;
constexpr int kMyStoreKind = 11;
constexpr int kScanKind = 12;
constexpr int kMessageKind = 13;
constexpr int kStoredItemKind = 14;

// What the stored-item count kind means.
constexpr int kNoStoredItem = 0;
constexpr int kOneStoredItem = 1;
constexpr int kSeveralStoredItems = 2;
}  // namespace

// A weak pointer, so it becomes null by itself when the page it names is destroyed. Destroying an
// older root page leaves a newer one registered.
QPointer<RootPage> RootPage::instance_;

RootPage::RootPage(std::shared_ptr<SettingsStore> settings, std::shared_ptr<IListServiceC> items, QQuickItem* parent)
    : MasterDetailPage(parent), settings_(std::move(settings)) {
    SetTitle(StringResources::AppTitle());
    location_ = ServiceResolver::Resolve<LocationService>();
    items_ = std::move(items);
    SetBackgroundColor(ThemeColors::ThemeColor07);
    // No content inset: the window has no status bar to keep clear, and an
    // inset here would frame the whole app, menu and detail alike.
    instance_ = this;

    // The device service is optional. Without it, or on anything but a tablet, the behaviour stays
    // at its default, and HideMenuAfterSelection then hides the menu whatever the window's shape.
    auto idiom = ServiceResolver::TryResolve<toolkit::IDeviceIdiom>();
    if (idiom && idiom->Idiom() == toolkit::DeviceIdiom::Tablet) SetBehavior(MasterBehavior::SplitOnLandscape);
    SetIsGestureEnabled(true);

    // The handler cannot wait for the navigation, so the task is started and left to run;
    // NavigateAsync deals with navigation failures itself.
    toolkit::MessagingCenter::Subscribe<int>(this, AppConstants::NavigateToPageMessage,
                                             [this](QObject* sender, const int& kind) {
                                                 toolkit::FireAndForget(NavigateAsync(sender, kind));
                                             });
    toolkit::MessagingCenter::Subscribe(this, AppConstants::HideMenuMessage,
                                        [this](QObject* sender) { HideMenuAfterSelection(sender); });
    toolkit::MessagingCenter::Subscribe<bool>(
        this, AppConstants::MenuGestureEnabledMessage,
        [this](QObject*, const bool& enabled) { SetIsGestureEnabled(enabled); });

    auto menu = Pages().CreateMenuPage();
    menu.Page->SetTitle(StringResources::AppTitle());
    menu.Page->SetIcon(IconFiles::MenuIcon);
    menu.Page->SetBackgroundColor(ThemeColors::ThemeColor07);
    SetMaster(menu.Page);

    // The start page is made at once: nothing about it needs waiting for, so
    // the UI thread never blocks here.
    detail_ = WrapInNavigation(Pages().CreateStartPage().Page);
    SetDetail(detail_);
}

RootPage::~RootPage() {
    // Each call repeats the message type and name of its subscription in the constructor. The
    // handlers capture `this`, so a subscription added there needs its counterpart here.
    toolkit::MessagingCenter::Unsubscribe<int>(this, AppConstants::NavigateToPageMessage);
    toolkit::MessagingCenter::Unsubscribe(this, AppConstants::HideMenuMessage);
    toolkit::MessagingCenter::Unsubscribe<bool>(this, AppConstants::MenuGestureEnabledMessage);
}

RootPage* RootPage::Instance() { return instance_.data(); }

toolkit::ui::NavigationPage* RootPage::DetailNavigation() const { return detail_.data(); }

IPageFactory& RootPage::Pages() const { return *ServiceResolver::Resolve<IPageFactory>(); }

toolkit::ui::NavigationPage* RootPage::WrapInNavigation(toolkit::ui::Page* page) {
    auto* navigation = new toolkit::ui::NavigationPage(page);
    navigation->SetBarBackgroundColor(ThemeColors::ThemeColor23);
    navigation->SetBarTextColor(ThemeColors::ThemeColor24);
    return navigation;
}

// There are three outcomes. No value means the kind has no page, as for 2, 6, 7 and 10; a choice
// with an empty Make means the kind was served without one; otherwise Make creates the page. The
// lambdas hold the factory by shared pointer, so it stays alive until Make runs.
QCoro::Task<std::optional<RootPage::PageChoice>> RootPage::ChooseAsync(int kind) {
    auto pages = ServiceResolver::Resolve<IPageFactory>();
    switch (kind) {
    case kStartKind:
    case kStartAgainKind:
        co_return PageChoice{QStringLiteral("StartPage"), [pages] { return pages->CreateStartPage().Page; }};
    case kStoresKind:
        co_return PageChoice{QStringLiteral("StoreListPage"), [pages] { return pages->CreateStoreListPage().Page; }};
    case kCategoriesKind:
        co_return PageChoice{QStringLiteral("FeaturePage36"), [pages] { return pages->CreateFeaturePage36().Page; }};
    case kInformationKind:
        co_return PageChoice{QStringLiteral("FeaturePage02"), [pages] { return pages->CreateFeaturePage02().Page; }};
    case kSettingsKind:
        co_return PageChoice{QStringLiteral("FeaturePage21"), [pages] { return pages->CreateFeaturePage21().Page; }};
    case kSavedListKind: {
        // The list name is read now and stored in the lambda, so the page gets the name that was
        // current when the choice was made.
        const QString name = ServiceResolver::Resolve<CurrentListService>()->GetCurrentListName();
        co_return PageChoice{QStringLiteral("ProductListPage"),
                             [pages, name] { return pages->CreateProductListPage(name).Page; }};
    }
    case kMyStoreKind: {
        // The local copy keeps the store alive during the wait, and no member is read afterwards,
        // since the root page may be gone by then.
        auto settings = settings_;
        const NumberValue none;
        const NumberValue stored = co_await settings->GetValueAsync(SettingsKeys::MyStoreKey, none);
        // A value of -1 stands for no chosen store and leads to the store list, while 42 would
        // open the details of store 42.
        if (stored.Value != -1) {
            const int storeId = stored.Value;
            co_return PageChoice{QStringLiteral("StoreDetailsPage"),
                                 [pages, storeId] { return pages->CreateStoreDetailsPage(storeId).Page; }};
        }
        co_return PageChoice{QStringLiteral("StoreListPage"), [pages] { return pages->CreateStoreListPage().Page; }};
    }
    case kScanKind:
        // The scanner shows itself over everything; there is no page to make.
        toolkit::FireAndForget(ServiceResolver::Resolve<ScanService>()->StartScanAsync());
        co_return PageChoice{};
    case kMessageKind:
        co_return PageChoice{QStringLiteral("FeaturePage32"), [pages] { return pages->CreateFeaturePage32().Page; }};
    case kStoredItemKind:
        // Reached through CreatePageAsync. NavigateAsync sends this kind to
        // ChooseStoredItemPageAsync instead, which looks at the stored items first.
        co_return PageChoice{QStringLiteral("FeaturePage01"), [pages] { return pages->CreateFeaturePage01().Page; }};
    default:
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<RootPage::PageChoice>> RootPage::ChooseStoredItemPageAsync() {
    auto pages = ServiceResolver::Resolve<IPageFactory>();
    // Copied for the same reason as the settings in ChooseAsync: two waits follow, and the root
    // page may not outlast them.
    auto items = items_;
    const int countKind = co_await items->GetItemCountKindAsync();
    switch (countKind) {
    case kNoStoredItem:
        co_return PageChoice{QStringLiteral("FeaturePage01"), [pages] { return pages->CreateFeaturePage01().Page; }};
    case kOneStoredItem: {
        const StoredItems stored = co_await items->GetItemsAsync();
        // The count and the items are read in separate waits, so the item may have disappeared in
        // between. The empty choice then ends the navigation without an alert.
        if (stored.isEmpty() || !stored.first()) co_return PageChoice{};
        // The record is copied so that the lambda owns its data and does not depend on `stored`,
        // which ends with this coroutine.
        const DataRecord06 item = *stored.first();
        co_return PageChoice{QStringLiteral("FeaturePage34"),
                             [pages, item] { return pages->CreateFeaturePage34(item).Page; }};
    }
    case kSeveralStoredItems:
        co_return PageChoice{QStringLiteral("FeaturePage04"), [pages] { return pages->CreateFeaturePage04().Page; }};
    default:
        co_return PageChoice{};
    }
}

QCoro::Task<toolkit::ui::Page*> RootPage::CreatePageAsync(int kind) {
    auto choice = co_await ChooseAsync(kind);
    // Both kinds of missing page become null here, so a caller cannot tell an unknown kind from a
    // started scan.
    if (!choice || !choice->Make) co_return nullptr;
    co_return choice->Make();
}

QCoro::Task<toolkit::ui::NavigationPage*> RootPage::CreateNavigationPageAsync(int kind) {
    auto* page = co_await CreatePageAsync(kind);
    // Kind 2, for example, fails with "page kind 2 has no page". Kind 12 also ends here, after its
    // scan has been started.
    if (!page) throw std::invalid_argument("page kind " + std::to_string(kind) + " has no page");
    co_return WrapInNavigation(page);
}

QCoro::Task<void> RootPage::NavigateAsync(QObject* sender, int kind) {
    // Either object may be destroyed while this coroutine waits, so both are watched and checked
    // again before use.
    QPointer<RootPage> self(this);
    QPointer<QObject> from(sender);
    std::exception_ptr failure;
    try {
        std::optional<PageChoice> choice;
        if (kind == kStoredItemKind) {
            choice = co_await ChooseStoredItemPageAsync();
        } else {
            // Choosing stays inside the try so that a failed settings read or service lookup is
            // reported in the same way as a failed push.
            choice = co_await ChooseAsync(kind);
        }
        if (!self) co_return;
        co_await ShowChoiceAsync(kind, std::move(choice));
    } catch (...) {
        // The exception is only stored here, because C++ does not allow co_await inside a catch
        // handler and the alert has to be awaited.
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) co_await ShowFailureAsync(failure, kind);
    // Checked again because the failure alert waits for the user, and the page may go in the
    // meantime.
    if (!self) co_return;
    if (detail_) detail_->SetBackgroundColor(ThemeColors::PageBackground);
    HideMenuAfterSelection(this);
    // The menu turned its list off when the entry was tapped; it comes back
    // whatever the outcome.
    if (from && from == Master()) toolkit::MessagingCenter::Send<bool>(this, AppConstants::MenuEnabledMessage, true);
}

QCoro::Task<void> RootPage::ShowChoiceAsync(int kind, std::optional<PageChoice> choice) {
    QPointer<RootPage> self(this);
    if (!choice) {
        co_await DisplayAlert(StringResources::NoPageAlertTitle(), StringResources::NoPageAlertMessage(),
                              StringResources::OkButtonText());
        co_return;
    }
    // A kind served without a page (the scanner, or no stored item to show).
    if (!choice->Make) co_return;
    QPointer<toolkit::ui::NavigationPage> detail = detail_;
    if (!detail) co_return;
    auto* top = detail->CurrentPage();
    // Compares class names only, before anything is made. Asking for the kind already on top
    // therefore leaves that page as it is, even if its arguments would differ, such as another
    // list name.
    if (top && top->TypeName() == choice->Type) co_return;
    // The start page is already the root of the detail navigation, so going there means popping
    // back to it, and Make is not called.
    if (kind == kStartKind || kind == kStartAgainKind) {
        co_await detail->PopToRootAsync();
        co_return;
    }
    toolkit::ui::Page* page = choice->Make();
    if (!page) co_return;
    try {
        co_await detail->PushAsync(page);
    } catch (...) {
        // Until a container holds the page, this coroutine owns it and has to release it. The
        // rethrow takes the failure to NavigateAsync, which reports it.
        if (!page->ParentPage()) toolkit::ui::Page::Release(page);
        throw;
    }
}

QCoro::Task<void> RootPage::ShowFailureAsync(std::exception_ptr error, int kind) {
    try {
        // Rethrowing is how the stored exception's type is recovered: standard exceptions are
        // logged with their text, others with the kind alone.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCWarning(lcRoot) << "page kind" << kind << "could not be shown:" << e.what();
    } catch (...) {
        qCWarning(lcRoot) << "page kind" << kind << "could not be shown";
    }
    // Analytics is optional here; without the service the user still gets the alert.
    if (auto analytics = ServiceResolver::TryResolve<AnalyticsService>())
        analytics->ReportError(error, QStringLiteral("page kind %1").arg(kind));
    co_await DisplayAlert(StringResources::ErrorAlertTitle(), StringResources::ErrorMessageText(),
                          StringResources::OkButtonText());
}

// Relies on the behaviour set in the constructor. With the split behaviour, a window of 800 by
// 1280 hides the menu, while 1280 by 800 or a square one keeps it.
void RootPage::HideMenuAfterSelection(QObject*) {
    if (Behavior() != MasterBehavior::SplitOnLandscape) {
        SetIsPresented(false);
        return;
    }
    // A tablet keeps its menu beside the detail in landscape.
    if (height() > width()) SetIsPresented(false);
}

}  // namespace brevinkart
