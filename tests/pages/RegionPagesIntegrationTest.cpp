/*
 * Runs the region page against real parts: the API client talks to a sample service in its own
 * process, and the cached lists and settings use one temporary database. SetUp applies the
 * device's Swedish first, then fills the container, and makes the screen last. The tests choose
 * the second region and click the buttons of the alerts in the overlay. One lets the change go
 * through and checks the new root page, the other stops the service first and checks that nothing
 * has changed.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <memory>

#include "app/pages/PageFactory.h"
#include "app/pages/RegionSelectionPage.h"
#include "app/shell/AppLog.h"
#include "app/shell/CultureStateService.h"
#include "app/shell/RegionRequestContext.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/RegionSelectionViewModel.h"
#include "core/entities/TextValue.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiSettings.h"
#include "core/services/CachedListServiceA.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/ListSource.h"
#include "core/services/LocalObjectCache.h"
#include "core/services/SettingsRecord.h"
#include "core/services/StoreListService.h"
#include "ios/IosLocalizationService.h"
#include "tests/support/PageScreen.h"
#include "tests/support/RunSync.h"
#include "tests/support/SampleServiceProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "tests/support/WarningLog.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/text/Culture.h"

namespace {

using namespace brevinkart;
using testsupport::WaitUntil;

// The region page with the real localisation, settings in a temporary database and the cached
// lists of the sample service, started as a process. The device runs in Swedish.
class RegionPagesIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both cultures are reached through static calls and outlast the fixture, so they are kept
        // here and put back in TearDown for the tests that follow.
        savedTexts = StringResources::Culture();
        savedCulture = toolkit::CurrentUiCulture();
        service = std::make_unique<testsupport::SampleServiceProcess>();
        // The address is known once the process has been made, and is set before the client that
        // needs it.
        ApiSettings::SetBaseAddress(service->BaseUrl());
        // One file serves both the cache and the settings.
        const QString database = folder.FilePath(QStringLiteral("app.db"));
        auto api = std::make_shared<ApiClient>(&manager, nullptr);
        auto cache = std::make_shared<LocalObjectCache>(database, serializer);
        auto context = std::make_shared<RegionRequestContext>(services.Location);
        settings = std::make_shared<DataRepositoryA<SettingsRecord>>(
            std::make_shared<toolkit::sqlite::LockedConnection>(database), serializer);
        // The device's language comes from these two functions and not from the machine running
        // the test: the locale is sv_SE and the list beside it is empty.
        localization = std::make_shared<ios::IosLocalizationService>(
            settings, std::make_shared<CultureStateService>(), std::make_shared<AppLog>(),
            ios::IosLocalizationService::DeviceLocale{[] { return QStringLiteral("sv_SE"); },
                                                      [] { return QStringList{}; }});
        // Puts Swedish in force before a page or a title is made; the tests take their starting
        // texts from it.
        localization->ApplyDeviceCulture();
        services.Register<LocalizationService>(localization);
        services.Register<SettingsStore>(settings);
        services.Register<IStoreListService>(
            std::make_shared<StoreListService>(std::make_shared<StoreListSource>(api, context), cache, context));
        services.Register<ICachedListServiceA>(
            std::make_shared<CachedListServiceA>(std::make_shared<EntryListSource>(api), cache, context));
        services.RegisterType<RegionSelectionViewModel>();
        // The title is read when the root page is made, not when this is registered. The first
        // test uses that to tell whether the culture had changed by then.
        factory->SetRootPageShower([this] {
            // The new root page, made in the culture now in force.
            auto* root = new toolkit::ui::ContentPage();
            root->SetTitle(StringResources::FeaturePage21Title());
            shown->App().SetMainPage(root);
        });
        services.Register<IPageFactory>(factory);
        shown = std::make_unique<testsupport::PageScreen>();
    }
    void TearDown() override {
        // The screen goes while the services are still there, and before the log is read, so that
        // warnings from tearing down the pages count as well.
        shown.reset();
        EXPECT_EQ(warnings.Text().toStdString(), "");
        toolkit::SetCurrentUiCulture(savedCulture);
        StringResources::SetCulture(savedTexts);
    }

    // The accept or cancel button of the alert open in the application's overlay, once one shows.
    QQuickItem* AlertButton(const char* name) {
        // Stays null until a lookup succeeds. The item is looked up again on each try, because an
        // alert may be added to the overlay or replaced meanwhile.
        QQuickItem* found = nullptr;
        WaitUntil(
            [&] {
                found = testsupport::FindItem(shown->App().OverlayLayer(), QString::fromLatin1(name));
                return found && found->isVisible();
            },
            std::chrono::seconds(30));
        // The result of the wait is not passed on. After 30 seconds without success this is the
        // last lookup: null, or an item that exists but is hidden.
        return found;
    }

    // Uses the fixture's factory, the one with the root page shower, and returns once the page is
    // on the stack and the pending events have run.
    RegionSelectionPage* OpenRegionPage() {
        toolkit::ui::NavigationPage& navigation = shown->Show(new toolkit::ui::ContentPage());
        auto* page = static_cast<RegionSelectionPage*>(factory->CreateRegionSelectionPage().Page);
        testsupport::RunSync(navigation.PushAsync(page, false));
        QCoreApplication::processEvents();
        return page;
    }

    std::optional<QLocale> savedTexts;
    QLocale savedCulture;
    testsupport::WarningLog warnings;
    std::unique_ptr<testsupport::SampleServiceProcess> service;
    // Declared before the settings and the services, so it is destroyed after them and the folder
    // is still there while they let go of the database.
    testsupport::TempFolder folder;
    // The API client gets a plain pointer to this; standing before services, it outlives the
    // container that shares the client.
    QNetworkAccessManager manager;
    std::shared_ptr<toolkit::JsonSerializer> serializer = std::make_shared<toolkit::JsonSerializer>();
    std::shared_ptr<SettingsStore> settings;
    std::shared_ptr<ios::IosLocalizationService> localization;
    std::shared_ptr<PageFactory> factory = std::make_shared<PageFactory>();
    testsupport::ViewModelServices services;
    // Made once the services are in the container: the application's resources use them.
    std::unique_ptr<testsupport::PageScreen> shown;
};

TEST_F(RegionPagesIntegrationTest, ChoosingTheSecondRegionRebuildsTheAppInIt) {
    // Copied while Swedish is in force; reading the resource later would give the new language.
    const QString swedishTitle = StringResources::FeaturePage21Title();
    RegionSelectionPage* page = OpenRegionPage();
    // A copy, because the page and its entries may be gone once the new root page is in place, and
    // the culture is needed after that.
    const RegionEntry second = page->ViewModel()->Entries()[1];
    // Guards the test itself: choosing the region in use would ask nothing and change nothing.
    ASSERT_NE(second.Culture, QStringLiteral("sv-SE"));

    page->selectRegion(1);
    QQuickItem* accept = AlertButton("acceptButton");
    ASSERT_NE(accept, nullptr);
    // Emits the button's signal by name, which needs no screen position and does not depend on
    // where the alert is drawn.
    QMetaObject::invokeMethod(accept, "clicked");
    // The region page sits in a navigation page, while the shower installs a plain content page,
    // so a failed cast means that the root page was replaced. From here on the page pointer must
    // not be used.
    ASSERT_TRUE(WaitUntil([&] { return !qobject_cast<toolkit::ui::NavigationPage*>(shown->App().MainPage()); },
                          std::chrono::seconds(30)));

    EXPECT_EQ(toolkit::CultureName(localization->CurrentCulture()), second.Culture);
    // Read back from the settings, so the choice has to be stored and not just in force.
    EXPECT_EQ(settings->GetValue(ios::IosLocalizationService::LanguageSettingKey, TextValue()).Value, second.Culture);
    const QString title = shown->App().MainPage()->Title();
    // The two title checks belong together: the first says that the title is in the current
    // language, the second that this language is not Swedish. A root page made before the switch
    // would fail both.
    EXPECT_EQ(title, StringResources::FeaturePage21Title());
    EXPECT_NE(title, swedishTitle) << "the new root page speaks the new region's language";
}

TEST_F(RegionPagesIntegrationTest, WithTheServiceStoppedTheRegionInUseStays) {
    RegionSelectionPage* page = OpenRegionPage();
    // Stopped after the page is open and before the choice, so that the refresh of the lists is
    // what fails.
    service->StopAndReadLog();
    page->selectRegion(1);
    QQuickItem* confirm = AlertButton("acceptButton");
    ASSERT_NE(confirm, nullptr);
    QMetaObject::invokeMethod(confirm, "clicked");

    // The failure's alert: retry or dismiss.
    ASSERT_TRUE(WaitUntil(
        [&] {
            // The confirmation has a title item too, so finding one is not enough; the text has to
            // be that of the failure.
            QQuickItem* title = testsupport::FindItem(shown->App().OverlayLayer(), QStringLiteral("alertTitle"));
            return title && title->isVisible() &&
                   title->property("text").toString() == StringResources::ErrorAlertTitle();
        },
        std::chrono::seconds(30)));
    shown->Grab(QStringLiteral("store-pages-region-error"));
    QMetaObject::invokeMethod(AlertButton("cancelButton"), "clicked");
    // Lets the code waiting for the answer finish, so that a late change of region would show in
    // the checks below.
    QCoreApplication::processEvents();

    // The culture in force and the stored one are checked separately, since putting back just one
    // of them would leave the other on the new region.
    EXPECT_EQ(toolkit::CultureName(localization->CurrentCulture()), QStringLiteral("sv-SE"));
    EXPECT_EQ(settings->GetValue(ios::IosLocalizationService::LanguageSettingKey, TextValue()).Value,
              QStringLiteral("sv-SE"));
    // The unchecked cast holds as long as the root page was not replaced, which is the outcome
    // this test expects.
    auto* navigation = static_cast<toolkit::ui::NavigationPage*>(shown->App().MainPage());
    EXPECT_EQ(navigation->CurrentPage(), page) << "no new root page; the region page stays";
}

}  // namespace
