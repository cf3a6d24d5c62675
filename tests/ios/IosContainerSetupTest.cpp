#include <gtest/gtest.h>

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTest>
#include <memory>
#include <set>
#include <typeindex>

#include "app/controls/QmlConverter.h"
#include "app/shell/AnalyticsService.h"
#include "app/shell/App.h"
#include "app/shell/CampaignBadgeSetting.h"
#include "app/shell/CountedGroup.h"
#include "app/shell/CultureStateService.h"
#include "app/shell/CurrentListService.h"
#include "app/shell/DocumentOpener.h"
#include "app/shell/ItemLookup.h"
#include "app/shell/LocalizationService.h"
#include "app/shell/LogService.h"
#include "app/shell/MapsNavigationLauncher.h"
#include "app/shell/OpeningHoursService.h"
#include "app/shell/ProductDetailsModel.h"
#include "app/shell/ScanService.h"
#include "app/shell/ShareService.h"
#include "app/shell/StorageSelfCheck.h"
#include "app/shell/StoreItem.h"
#include "app/shell/TextPromptService.h"
#include "app/shell/ThemeColors.h"
#include "app/shell/UriOpener.h"
#include "app/shell/ui/RootPage.h"
#include "app/viewmodels/StoreFinderViewModel.h"
#include "core/services/ApiSettings.h"
#include "core/services/CategoryService.h"
#include "core/services/ClientInfoProvider.h"
#include "core/services/DeviceInfo.h"
#include "core/services/DisplayInfo.h"
#include "core/services/IApiClient.h"
#include "core/services/IApiServiceA.h"
#include "core/services/ICachedListServiceA.h"
#include "core/services/IListServiceC.h"
#include "core/services/ILocalObjectCache.h"
#include "core/services/IProductListService.h"
#include "core/services/IStoreListService.h"
#include "core/services/LocationService.h"
#include "core/services/PhoneDialer.h"
#include "core/services/RequestContext.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SettingsStore.h"
#include "core/services/SingleRequestServices.h"
#include "core/services/TextFitter.h"
#include "core/services/TextMeasurer.h"
#include "ios/IosContainerSetup.h"
#include "ios/IosDeviceInfo.h"
#include "ios/IosScreenshotService.h"
#include "ios/SchemeHandlers.h"
#include "ios/services/IosAnalyticsTracker.h"
#include "ios/services/IosImageFileCache.h"
#include "ios/services/IosThrottledDownloader.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempFolder.h"
#include "toolkit/device/DeviceIdiom.h"
#include "toolkit/device/IConnectivity.h"
#include "toolkit/device/IGeolocator.h"
#include "toolkit/device/IPermissionService.h"
#include "toolkit/device/IToastNotifier.h"
#include "toolkit/json/ITextSerializer.h"
#include "toolkit/mapping/ObjectMapper.h"
#include "toolkit/ui/Accent.h"

namespace {

using namespace brevinkart;
using brevinkart::ios::IosContainerSetup;

// The set-up against a database folder that does not exist yet and a web service that records
// every request it gets.
class IosContainerSetupTest : public ::testing::Test {
protected:
    IosContainerSetup::Options Options() const {
        IosContainerSetup::Options options;
        options.DatabaseFolder = folder.FilePath(QStringLiteral("documents/app"));
        options.ApiBase = server.BaseUrl();
        options.ImageCacheFolder = folder.FilePath(QStringLiteral("cache/images"));
        return options;
    }

    testsupport::TempFolder folder;
    testsupport::LoopbackHttpServer server;
};

// Runs before the resolver is installed (the next test installs it for the process), so a
// registration that reached into ServiceResolver would fail here.
TEST_F(IosContainerSetupTest, BuiltContainerResolvesEveryRegistrationWithoutARequest) {
    ASSERT_FALSE(ServiceResolver::IsSet());
    const auto options = Options();
    const auto container = IosContainerSetup::BuildContainer(options);
    EXPECT_FALSE(ServiceResolver::IsSet()) << "building installs nothing";

    // The roles the app resolves today are all there.
    std::set<std::type_index> registered;
    for (const std::type_info& type : container->RegisteredTypes()) registered.insert(type);
    const std::type_info* needed[] = {
        &typeid(QNetworkAccessManager),
        &typeid(ApiSettings),
        &typeid(ClientInfoProvider),
        &typeid(IApiClient),
        &typeid(RequestContext),
        &typeid(IApiServiceA),
        &typeid(ILocalObjectCache),
        &typeid(SettingsStore),
        &typeid(toolkit::ITextSerializer),
        &typeid(toolkit::IConnectivity),
        &typeid(toolkit::IGeolocator),
        &typeid(toolkit::IPermissionService),
        &typeid(toolkit::IDeviceIdiom),
        &typeid(toolkit::IToastNotifier),
        &typeid(TextMeasurer),
        &typeid(DeviceInfo),
        &typeid(DisplayInfo),
        &typeid(LocationService),
        &typeid(ICachedListServiceA),
        &typeid(IStoreListService),
        &typeid(IProductListService),
        &typeid(IListServiceC),
        &typeid(IStartupStatusService),
        &typeid(ITextQueryServiceA),
        &typeid(ITextQueryServiceB),
        &typeid(IAttachmentPostService),
        &typeid(ICurrentItemsService),
        &typeid(IDirectHttpService),
        &typeid(OpeningHoursService),
        &typeid(StorageSelfCheck),
        &typeid(ItemLookup),
        &typeid(CurrentListService),
        &typeid(toolkit::ObjectMapper),
        &typeid(ScanService),
        &typeid(LocalizationService),
        &typeid(CultureStateService),
        &typeid(TextPromptService),
        &typeid(MapsNavigationLauncher),
        &typeid(DocumentOpener),
        &typeid(PhoneDialer),
        &typeid(UriOpener),
        &typeid(brevinkart::ios::SchemeHandlers),
        &typeid(brevinkart::ios::IosScreenshotService),
        &typeid(brevinkart::ios::IosDeviceInfo),
        &typeid(AnalyticsService),
        &typeid(LogService),
        &typeid(brevinkart::ios::IosImageFileCache),
        &typeid(brevinkart::ios::IosThrottledDownloader),
        &typeid(CategoryService),
        &typeid(CampaignBadgeSetting),
        &typeid(ShareService),
    };
    for (const std::type_info* type : needed) EXPECT_TRUE(registered.count(*type)) << toolkit::TypeName(*type);

    // One tracker serves both analytics roles.
    auto tracker = container->Resolve<brevinkart::ios::IosAnalyticsTracker>();
    EXPECT_EQ(dynamic_cast<brevinkart::ios::IosAnalyticsTracker*>(container->Resolve<AnalyticsService>().get()),
              tracker.get());
    EXPECT_EQ(dynamic_cast<brevinkart::ios::IosAnalyticsTracker*>(container->Resolve<LogService>().get()),
              tracker.get());

    for (const std::type_info& type : container->RegisteredTypes()) {
        // View models take their services from the installed container, as the pages that make
        // them do; the launch test below resolves them.
        if (toolkit::TypeName(type).ends_with("ViewModel")) continue;
        try {
            EXPECT_NE(container->Resolve(type), nullptr) << toolkit::TypeName(type);
        } catch (const std::exception& error) {
            ADD_FAILURE() << toolkit::TypeName(type) << ": " << error.what();
        }
    }

    // Shared services are one object for everyone; a self-check run and a cache connection are
    // made per resolution.
    EXPECT_EQ(container->Resolve<IApiClient>(), container->Resolve<IApiClient>());
    EXPECT_EQ(container->Resolve<ICachedListServiceA>(), container->Resolve<ICachedListServiceA>());
    EXPECT_EQ(container->Resolve<IStoreListService>(), container->Resolve<IStoreListService>());
    EXPECT_EQ(container->Resolve<LocationService>(), container->Resolve<LocationService>());
    EXPECT_EQ(container->Resolve<toolkit::IConnectivity>(), container->Resolve<toolkit::IConnectivity>());
    EXPECT_NE(container->Resolve<StorageSelfCheck>(), container->Resolve<StorageSelfCheck>());
    EXPECT_NE(container->Resolve<ILocalObjectCache>(), container->Resolve<ILocalObjectCache>());
    // The process's one device object; the location service dials through the host's dialler.
    EXPECT_EQ(container->Resolve<DeviceInfo>(), brevinkart::ios::IosDeviceInfo::CurrentDevice());
    EXPECT_EQ(container->Resolve<LocationService>()->Current(), container->Resolve<PhoneDialer>());

    // Storage lives in the given folder (made when missing), requests go to the given base, and
    // making the services sent nothing.
    EXPECT_TRUE(QFileInfo::exists(IosContainerSetup::DatabasePath(options)));
    EXPECT_EQ(IosContainerSetup::DatabasePath(options).left(folder.Path().size()), folder.Path());
    EXPECT_EQ(ApiSettings::BaseAddress(), server.BaseUrl());
    QTest::qWait(50);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(IosContainerSetupTest, ObjectMapperCopiesThePairsTheShellUses) {
    const auto mapper = IosContainerSetup::BuildContainer(Options())->Resolve<toolkit::ObjectMapper>();
    EXPECT_TRUE(mapper->IsRegistered(CategoryEntry::staticMetaObject, CountedEntry::staticMetaObject));
    EXPECT_TRUE(mapper->IsRegistered(Store::staticMetaObject, StoreItem::staticMetaObject));
    EXPECT_TRUE(mapper->IsRegistered(Product::staticMetaObject, ProductDetailsModel::staticMetaObject));

    Store store;
    store.Id = 7;
    store.Name = QStringLiteral("Central");
    store.Distance = 2.5;
    StoreItem item;
    mapper->Map(store, item);
    EXPECT_EQ(item.Id(), 7);
    EXPECT_EQ(item.Name(), QStringLiteral("Central"));
    EXPECT_DOUBLE_EQ(item.Distance(), 2.5);

    CategoryEntry entry;
    entry.Id = 2063;
    entry.Name = QStringLiteral("Tools");
    const auto counted = mapper->Map<CountedEntry>(entry);
    EXPECT_EQ(counted.Id, 2063);
    EXPECT_EQ(counted.Name, QStringLiteral("Tools"));
}

// The process's one installation, so everything about the installed resolver is in this test.
TEST_F(IosContainerSetupTest, LaunchInstallsOnceAndCreatesTheApplication) {
    ASSERT_FALSE(ServiceResolver::IsSet());
    {
        const auto launched = IosContainerSetup::Launch(Options());
        EXPECT_EQ(ServiceResolver::Container(), launched.Container);
        EXPECT_EQ(App::Instance(), &launched.Application->AppObject());
        EXPECT_EQ(toolkit::ui::Application::Current(), launched.Application.get());
        EXPECT_EQ(App::IsConnected(), launched.Container->Resolve<toolkit::IConnectivity>()->IsConnected());
        EXPECT_EQ(toolkit::ui::AccentColor(), brevinkart::ThemeColors::AppBlue) << "the chrome wears the app's blue";
        // The application's styles and converters, the price converter on the installed services.
        auto& resources = launched.Application->Resources();
        EXPECT_EQ(resources.GetStyle(QStringLiteral("ListTextStyle")).TargetType(), QStringLiteral("QQuickLabel"));
        EXPECT_EQ(resources.GetObject<controls::QmlConverter>(QStringLiteral("AppResource02"))
                      ->Convert(QStringLiteral("8.00")),
                  QVariant(QStringLiteral("8.00")));

        // Another set-up builds its own container, but the installed one stays.
        const auto other = IosContainerSetup::BuildContainer(Options());
        EXPECT_EQ(IosContainerSetup::Install(other), launched.Container);
        EXPECT_EQ(ServiceResolver::Container(), launched.Container);

        // The constructors that look their services up find them in the installed container.
        EXPECT_NO_THROW(OpeningHoursService(ServiceResolver::Resolve<IStoreListService>()));
        EXPECT_TRUE(launched.Container->IsRegistered<StoreFinderViewModel>()) << "the view models joined it";
        EXPECT_NO_THROW(TextFitter());

        // As in a running app, every service is made; the installed container keeps them until the
        // process ends, after the Qt application object is gone, and they must go quietly then.
        // The root page is no service: made, it starts the start page's requests, which the
        // application's own start covers (LaunchTest).
        for (const std::type_info& type : launched.Container->RegisteredTypes()) {
            if (type != typeid(RootPage)) launched.Container->Resolve(type);
        }
        EXPECT_TRUE(launched.Container->IsRegistered<RootPage>());
        // A view model is made for each page that asks; the services it uses are shared.
        EXPECT_NE(launched.Container->Resolve<StoreFinderViewModel>(),
                  launched.Container->Resolve<StoreFinderViewModel>());
        EXPECT_EQ(launched.Container->Resolve<CurrentListService>(), launched.Container->Resolve<CurrentListService>());
    }
    EXPECT_EQ(App::Instance(), nullptr);
    EXPECT_EQ(toolkit::ui::Application::Current(), nullptr);
}

}  // namespace
