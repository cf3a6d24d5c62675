#include "ios/IosContainerSetup.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QScreen>
#include <stdexcept>

#include "app/shell/AnalyticsService.h"
#include "app/shell/CampaignBadgeSetting.h"
#include "app/shell/CountedGroup.h"
#include "app/shell/CurrentListService.h"
#include "app/shell/ItemLookup.h"
#include "app/shell/LogService.h"
#include "app/shell/OpeningHoursService.h"
#include "app/shell/ProductDetailsModel.h"
#include "app/shell/RegionRequestContext.h"
#include "app/shell/ServiceRoles.h"
#include "app/shell/SettingsPreferences.h"
#include "app/shell/StorageSelfCheck.h"
#include "app/shell/StoreItem.h"
#include "app/shell/ThemeColors.h"
#include "app/shell/UnhandledErrorReporting.h"
#include "app/viewmodels/FeaturePage06ViewModel.h"
#include "app/viewmodels/FeaturePage07ViewModel.h"
#include "app/viewmodels/FeaturePage08ViewModel.h"
#include "app/viewmodels/FeaturePage16ViewModel.h"
#include "app/viewmodels/FeaturePage18ViewModel.h"
#include "app/viewmodels/FeaturePage19ViewModel.h"
#include "app/viewmodels/FeaturePage20ViewModel.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "app/viewmodels/ProductSheetViewModel.h"
#include "core/entities/CategoryEntry.h"
#include "core/entities/Product.h"
#include "core/entities/Store.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiServiceA.h"
#include "core/services/ApiSettings.h"
#include "core/services/CachedListServiceA.h"
#include "core/services/ClientInfoProvider.h"
#include "core/services/DeviceInfo.h"
#include "core/services/DirectHttpService.h"
#include "core/services/DisplayInfo.h"
#include "core/services/ListServiceC.h"
#include "core/services/ListSource.h"
#include "core/services/LocationService.h"
#include "core/services/ProductListService.h"
#include "core/services/RequestContext.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SingleRequestServices.h"
#include "core/services/StorageSetup.h"
#include "core/services/StoreListService.h"
#include "core/services/TextMeasurer.h"
#include "ios/ApplicationVersionInfo.h"
#include "ios/LogOnlyTracker.h"
#include "ios/QtDeviceInfo.h"
#include "ios/QtDisplayInfo.h"
#include "ios/QtTextMeasurer.h"
#include "toolkit/device/CameraPermissionService.h"
#include "toolkit/device/IClock.h"
#include "toolkit/device/NetworkConnectivity.h"
#include "toolkit/device/PositioningGeolocator.h"
#include "toolkit/device/WindowDeviceIdiom.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/ui/Accent.h"
#include "toolkit/ui/toast/ToastNotifier.h"

namespace brevinkart::ios {

namespace {

QString DatabaseFolder(const IosContainerSetup::Options& options) {
    if (!options.DatabaseFolder.isEmpty()) return options.DatabaseFolder;
    return QFileInfo(StorageSetup::DefaultDatabasePath()).path();
}

// The primary screen as it is at the moment of resolution.
std::shared_ptr<DisplayInfo> PrimaryDisplay() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) throw std::logic_error("There is no screen to describe");
    return std::make_shared<QtDisplayInfo>(QtDisplayInfo::FromScreen(*screen));
}

}  // namespace

QString IosContainerSetup::DatabasePath(const Options& options) {
    return QDir(DatabaseFolder(options)).filePath(StorageSetup::DatabaseFileName);
}

void IosContainerSetup::RegisterPlatformServices(toolkit::ContainerBuilder& builder, const Options& options) {
    using toolkit::Container;

    // Storage: the object cache and the settings store on one database file.
    StorageSetup::Register(builder, DatabasePath(options));
    builder.RegisterSingle<toolkit::ITextSerializer, toolkit::JsonSerializer>();

    // Networking: every web service request goes through the one network manager. The client
    // keeps the manager alive for as long as it exists.
    builder.RegisterSingle<QNetworkAccessManager>();
    builder.RegisterSingle<ApiSettings>();
    builder.RegisterSingle<ClientInfoProvider, ApplicationVersionInfo>();
    builder.RegisterSingleFactory<IApiClient>([](Container& container) {
        auto manager = container.Resolve<QNetworkAccessManager>();
        auto clientInfo = container.Resolve<ClientInfoProvider>();
        return std::shared_ptr<ApiClient>(new ApiClient(manager.get(), std::move(clientInfo)),
                                          [manager](ApiClient* client) { delete client; });
    });

    // Device services.
    builder.RegisterSingle<toolkit::IClock, toolkit::SystemClock>();
    builder.RegisterSingle<toolkit::IConnectivity, toolkit::NetworkConnectivity>();
    builder.RegisterSingle<toolkit::IGeolocator, toolkit::PositioningGeolocator>();
    builder.RegisterSingle<toolkit::IPermissionService, toolkit::CameraPermissionService>();
    builder.RegisterSingle<toolkit::IDeviceIdiom, toolkit::WindowDeviceIdiom>();
    builder.RegisterSingle<toolkit::ui::IToastNotifier, toolkit::ui::ToastNotifier>();
    builder.RegisterSingle<TextMeasurer, QtTextMeasurer>();
    builder.RegisterSingle<DeviceInfo, QtDeviceInfo>();
    builder.RegisterFactory<DisplayInfo>([](Container&) { return PrimaryDisplay(); });

    // Analytics events go to the log until the app reports them to a tracker.
    builder.RegisterSingle<LogOnlyTracker>().As<LogService>().As<AnalyticsService>();
    builder.RegisterSingle<PreferencesRole, SettingsPreferences>();
}

void IosContainerSetup::RegisterSharedServices(toolkit::ContainerBuilder& builder) {
    using toolkit::Container;

    builder.RegisterSingleFactory<LocationService>([](Container& container) {
        return std::make_shared<LocationService>(container.Resolve<toolkit::IGeolocator>());
    });
    builder.RegisterSingle<RequestContext, RegionRequestContext>();
    builder.RegisterSingle<IApiServiceA, ApiServiceA>();

    // The cached lists and their sources.
    builder.RegisterSingle<ListSource<DataRecord04>, EntryListSource>();
    builder.RegisterSingle<ListSource<Store>, StoreListSource>();
    builder.RegisterSingleFactory<ICachedListServiceA>([](Container& container) {
        return std::make_shared<CachedListServiceA>(
            container.Resolve<ListSource<DataRecord04>>(), container.Resolve<ILocalObjectCache>(),
            container.Resolve<RequestContext>(), container.Resolve<toolkit::IClock>());
    });
    builder.RegisterSingleFactory<IStoreListService>([](Container& container) {
        return std::make_shared<StoreListService>(
            container.Resolve<ListSource<Store>>(), container.Resolve<ILocalObjectCache>(),
            container.Resolve<RequestContext>(), container.Resolve<toolkit::IClock>());
    });

    // Saved lists, stored items and the single requests.
    builder.RegisterSingle<IProductListService, ProductListService>();
    builder.RegisterSingle<IListServiceC, ListServiceC>();
    builder.RegisterSingle<IStartupStatusService, StartupStatusService>();
    builder.RegisterSingle<ITextQueryServiceA, TextQueryServiceA>();
    builder.RegisterSingle<ITextQueryServiceB, TextQueryServiceB>();
    builder.RegisterSingle<IAttachmentPostService, AttachmentPostService>();
    builder.RegisterSingleFactory<ICurrentItemsService>([](Container& container) {
        return std::make_shared<CurrentItemsService>(container.Resolve<IApiClient>(),
                                                     container.Resolve<toolkit::IClock>());
    });
    builder.RegisterSingle<IDirectHttpService, DirectHttpService>();

    // The shell's services.
    builder.RegisterSingleFactory<OpeningHoursService>([](Container& container) {
        return std::make_shared<OpeningHoursService>(container.Resolve<IStoreListService>(),
                                                     container.Resolve<LocationService>(),
                                                     container.Resolve<toolkit::IClock>());
    });
    // Each check run counts its own failures.
    builder.Register<StorageSelfCheck>();
    builder.RegisterSingle<ItemLookup>();
    builder.RegisterSingleFactory<CurrentListService>([](Container& container) {
        auto preferences = container.Resolve<PreferencesRole>();
        return std::make_shared<CurrentListService>(container.Resolve<IProductListService>(),
                                                    container.Resolve<LogService>(),
                                                    [preferences] { return preferences; });
    });

    builder.RegisterSingleFactory<CampaignBadgeSetting>([](Container& container) {
        return std::make_shared<CampaignBadgeSetting>(container.Resolve<SettingsStore>());
    });

    // The product pages' view models: one each time a page asks.
    builder.Register<ProductSheetViewModel>();
    builder.Register<ProductDetailsViewModel>();
    builder.Register<FeaturePage06ViewModel>();
    builder.Register<FeaturePage07ViewModel>();
    builder.Register<FeaturePage08ViewModel>();
    builder.Register<FeaturePage16ViewModel>();
    builder.Register<FeaturePage18ViewModel>();
    builder.Register<FeaturePage19ViewModel>();
    builder.Register<FeaturePage20ViewModel>();

    builder.RegisterSingleFactory<toolkit::ObjectMapper>([](Container&) {
        auto mapper = std::make_shared<toolkit::ObjectMapper>();
        RegisterObjectMappings(*mapper);
        return mapper;
    });
}

void IosContainerSetup::RegisterObjectMappings(toolkit::ObjectMapper& mapper) {
    mapper.Register<CategoryEntry, CountedEntry>();
    mapper.Register<Store, StoreItem>();
    mapper.Register<Product, ProductDetailsModel>();
}

std::shared_ptr<toolkit::Container> IosContainerSetup::BuildContainer(const Options& options) {
    if (options.ApiBase.isValid()) ApiSettings::SetBaseAddress(options.ApiBase);
    // SQLite creates the file, not the folders above it.
    const QString folder = DatabaseFolder(options);
    if (!QDir().mkpath(folder)) throw std::runtime_error("Cannot create the database folder " + folder.toStdString());

    toolkit::ContainerBuilder builder;
    RegisterPlatformServices(builder, options);
    RegisterSharedServices(builder);
    return builder.Build();
}

std::shared_ptr<toolkit::Container> IosContainerSetup::Install(std::shared_ptr<toolkit::Container> container) {
    if (!container) throw std::invalid_argument("IosContainerSetup::Install needs a container");
    if (!ServiceResolver::IsSet()) ServiceResolver::SetContainer(std::move(container));
    return ServiceResolver::Container();
}

IosContainerSetup::Launched IosContainerSetup::Launch(const Options& options) {
    Launched launched;
    launched.Container = Install(BuildContainer(options));
    // From here on a failure of fire-and-forget work is reported, never lost.
    InstallUnhandledErrorReporting(launched.Container->Resolve<AnalyticsService>());
    launched.Application = std::make_unique<toolkit::ui::Application>();
    // The toolkit's chrome takes the app's blue from the application's resources.
    launched.Application->Resources().Add(toolkit::ui::AccentColorKey, ThemeColors::AppBlue);
    launched.AppObject = std::make_unique<App>(launched.Container->Resolve<toolkit::IConnectivity>());
    return launched;
}

}  // namespace brevinkart::ios
