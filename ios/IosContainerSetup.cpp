#include "ios/IosContainerSetup.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QScreen>
#include <stdexcept>

#include "app/controls/ApplicationResources.h"
#include "app/pages/PageFactory.h"
#include "app/shell/AnalyticsService.h"
#include "app/shell/AppLog.h"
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
#include "app/shell/RegionRequestContext.h"
#include "app/shell/ScanService.h"
#include "app/shell/ServiceRoles.h"
#include "app/shell/SettingsPreferences.h"
#include "app/shell/StorageSelfCheck.h"
#include "app/shell/StoreItem.h"
#include "app/shell/TextPromptService.h"
#include "app/shell/ThemeColors.h"
#include "app/shell/UnhandledErrorReporting.h"
#include "app/shell/UriOpener.h"
#include "app/shell/ui/RootPage.h"
#include "app/shell/ui/ShellApplication.h"
#include "app/viewmodels/CategoryHeader.h"
#include "app/viewmodels/CategoryViewModelA.h"
#include "app/viewmodels/CategoryViewModelB.h"
#include "app/viewmodels/EmptyViewModel.h"
#include "app/viewmodels/FeaturePage01ViewModel.h"
#include "app/viewmodels/FeaturePage06ViewModel.h"
#include "app/viewmodels/FeaturePage07ViewModel.h"
#include "app/viewmodels/FeaturePage08ViewModel.h"
#include "app/viewmodels/FeaturePage10ViewModel.h"
#include "app/viewmodels/FeaturePage16ViewModel.h"
#include "app/viewmodels/FeaturePage18ViewModel.h"
#include "app/viewmodels/FeaturePage19ViewModel.h"
#include "app/viewmodels/FeaturePage20ViewModel.h"
#include "app/viewmodels/FeaturePage21ViewModel.h"
#include "app/viewmodels/FeaturePage32ViewModel.h"
#include "app/viewmodels/FeaturePage34ViewModel.h"
#include "app/viewmodels/FeatureViewModel01.h"
#include "app/viewmodels/FeatureViewModel04.h"
#include "app/viewmodels/FormKindChoiceViewModel.h"
#include "app/viewmodels/ForwardPageViewModel.h"
#include "app/viewmodels/MenuViewModel.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "app/viewmodels/ProductListItemViewModel.h"
#include "app/viewmodels/ProductListViewModel.h"
#include "app/viewmodels/ProductSearchViewModel.h"
#include "app/viewmodels/ProductSheetViewModel.h"
#include "app/viewmodels/RegionSelectionViewModel.h"
#include "app/viewmodels/SavedListsViewModel.h"
#include "app/viewmodels/StoreDetailsViewModel.h"
#include "app/viewmodels/StoreFinderViewModel.h"
#include "app/viewmodels/StoreListViewModel.h"
#include "app/viewmodels/StorePinsViewModel.h"
#include "core/entities/CategoryEntry.h"
#include "core/entities/Product.h"
#include "core/entities/Store.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiServiceA.h"
#include "core/services/ApiSettings.h"
#include "core/services/CachedListServiceA.h"
#include "core/services/CategoryService.h"
#include "core/services/ClientInfoProvider.h"
#include "core/services/DeviceInfo.h"
#include "core/services/DirectHttpService.h"
#include "core/services/DisplayInfo.h"
#include "core/services/ListServiceC.h"
#include "core/services/ListSource.h"
#include "core/services/LocationService.h"
#include "core/services/PhoneDialer.h"
#include "core/services/ProductListService.h"
#include "core/services/RequestContext.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SingleRequestServices.h"
#include "core/services/StorageSetup.h"
#include "core/services/StoreListService.h"
#include "core/services/TextMeasurer.h"
#include "ios/ApplicationVersionInfo.h"
#include "ios/ClipboardShareService.h"
#include "ios/EarlierDataLocations.h"
#include "ios/IosBarcodeScanService.h"
#include "ios/IosDeviceInfo.h"
#include "ios/IosDisplayInfo.h"
#include "ios/IosDocumentOpener.h"
#include "ios/IosLocalizationService.h"
#include "ios/IosMapsNavigationLauncher.h"
#include "ios/IosScreenshotService.h"
#include "ios/IosServiceFacade.h"
#include "ios/IosTextPromptDialog.h"
#include "ios/IosTextWidthMeasurer.h"
#include "ios/SchemeHandlers.h"
#include "ios/services/AnalyticsSettings.h"
#include "ios/services/CachedImageProvider.h"
#include "ios/services/DroppingTracker.h"
#include "ios/services/IosAnalyticsTracker.h"
#include "ios/services/IosImageFileCache.h"
#include "ios/services/IosThrottledDownloader.h"
#include "ios/services/MapTileSettings.h"
#include "toolkit/device/CameraPermissionService.h"
#include "toolkit/device/IClock.h"
#include "toolkit/device/NetworkConnectivity.h"
#include "toolkit/device/PositioningGeolocator.h"
#include "toolkit/device/WindowDeviceIdiom.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/ui/Accent.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"
#include "toolkit/ui/toast/ToastNotifier.h"

namespace brevinkart::ios {

namespace {

QString DatabaseFolder(const IosContainerSetup::Options& options) {
    if (!options.DatabaseFolder.isEmpty()) return options.DatabaseFolder;
    return QFileInfo(StorageSetup::DefaultDatabasePath()).path();
}

Q_LOGGING_CATEGORY(lcSetup, "brevinkart.ios.setup")

// The tracker behind an analytics role. Analytics is no reason to stop the app: a tracker that
// cannot start is logged and one that drops every hit takes its place.
template <typename Role>
std::shared_ptr<Role> StartedAnalytics(toolkit::Container& container) {
    try {
        return container.Resolve<IosAnalyticsTracker>();
    } catch (const std::exception& error) {
        qCWarning(lcSetup) << "Analytics cannot start, its hits are dropped:" << error.what();
        return container.Resolve<DroppingTracker>();
    }
}

// The primary screen as it is at the moment of resolution.
std::shared_ptr<DisplayInfo> PrimaryDisplay() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) throw std::logic_error("There is no screen to describe");
    return std::make_shared<IosDisplayInfo>(IosDisplayInfo::FromScreen(*screen));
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
    builder.RegisterSingle<toolkit::IToastNotifier, toolkit::ui::ToastNotifier>();
    builder.RegisterFactory<DisplayInfo>([](Container&) { return PrimaryDisplay(); });

    builder.RegisterSingle<PreferencesRole, SettingsPreferences>();

    RegisterHostServices(builder);
    RegisterMediaAndAnalytics(builder, options);
}

void IosContainerSetup::RegisterHostServices(toolkit::ContainerBuilder& builder) {
    using toolkit::Container;

    // The device: one object for the process, also served under its own type.
    builder.RegisterInstance<DeviceInfo>(IosDeviceInfo::CurrentDevice()).As<IosDeviceInfo>();
    builder.RegisterSingle<TextMeasurer, IosTextWidthMeasurer>();

    // Scanning, language, the text prompt.
    builder.RegisterSingleFactory<ScanService>([](Container&) { return std::make_shared<IosBarcodeScanService>(); });
    builder.RegisterSingle<AppLog>();
    builder.RegisterSingle<CultureStateService>();
    builder.RegisterSingleFactory<LocalizationService>([](Container& container) {
        return std::make_shared<IosLocalizationService>(
            container.Resolve<SettingsStore>(), container.Resolve<CultureStateService>(), container.Resolve<AppLog>(),
            container.Resolve<LocationService>());
    });
    builder.RegisterSingle<TextPromptService, IosTextPromptDialog>();

    // Out of the app: maps, documents, telephone, mail and other addresses, pictures of the window.
    // Addresses go out only to a scheme the platform has an application for.
    builder.RegisterSingleFactory<SchemeHandlers>([](Container&) { return SchemeHandlers::Platform(); });
    builder.RegisterSingleFactory<MapsNavigationLauncher>([](Container& container) {
        return std::make_shared<IosMapsNavigationLauncher>(container.Resolve<SchemeHandlers>());
    });
    builder.RegisterSingleFactory<DocumentOpener>([](Container&) { return std::make_shared<IosDocumentOpener>(); });
    builder
        .RegisterSingleFactory<IosServiceFacade>([](Container& container) {
            return std::make_shared<IosServiceFacade>(container.Resolve<SchemeHandlers>());
        })
        .As<PhoneDialer>();
    builder.RegisterSingleFactory<UriOpener>(
        [](Container& container) { return std::make_shared<IosUriOpener>(container.Resolve<SchemeHandlers>()); });
    builder.RegisterSingle<IosScreenshotService>();
}

void IosContainerSetup::RegisterMediaAndAnalytics(toolkit::ContainerBuilder& builder, const Options& options) {
    using toolkit::Container;

    // Images: one downloader on the shared network manager (its slots are the process's), one
    // file cache on it, which the image provider of the QML engine serves from.
    builder.RegisterSingleFactory<IosThrottledDownloader>([](Container& container) {
        auto manager = container.Resolve<QNetworkAccessManager>();
        return std::shared_ptr<IosThrottledDownloader>(
            new IosThrottledDownloader(manager.get()),
            [manager](IosThrottledDownloader* downloader) { delete downloader; });
    });
    const QString imageFolder =
        options.ImageCacheFolder.isEmpty() ? IosImageFileCache::DefaultFolder() : options.ImageCacheFolder;
    builder.RegisterSingleFactory<IosImageFileCache>([imageFolder](Container& container) {
        return std::make_shared<IosImageFileCache>(container.Resolve<IosThrottledDownloader>(),
                                                   container.Resolve<toolkit::IClock>(), imageFolder);
    });

    // Analytics: one tracker behind both roles, queueing in the app's database file.
    builder.RegisterSingleFactory<IosAnalyticsTracker>([](Container& container) {
        IosAnalyticsTracker::Options tracker;
        tracker.Collector = AnalyticsSettings::CollectorAddress();
        tracker.TrackingId = AnalyticsSettings::AnalyticsTrackingId();
        tracker.Language = QLocale().name().replace(QLatin1Char('_'), QLatin1Char('-'));
        return std::make_shared<IosAnalyticsTracker>(container.Resolve<toolkit::sqlite::LockedConnection>(),
                                                     container.Resolve<QNetworkAccessManager>(),
                                                     container.Resolve<toolkit::IClock>(), tracker);
    });
    builder.RegisterSingle<DroppingTracker>();
    builder.RegisterSingleFactory<AnalyticsService>(&StartedAnalytics<AnalyticsService>);
    builder.RegisterSingleFactory<LogService>(&StartedAnalytics<LogService>);
}

void IosContainerSetup::RegisterSharedServices(toolkit::ContainerBuilder& builder) {
    using toolkit::Container;

    builder.RegisterSingleFactory<LocationService>([](Container& container) {
        auto location = std::make_shared<LocationService>(container.Resolve<toolkit::IGeolocator>());
        // Numbers are offered for copying where nothing places calls, so every machine dials.
        location->SetCurrent(container.Resolve<PhoneDialer>());
        return location;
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

    // The category tree of the category screens and the search facets.
    builder.RegisterSingle<ListSource<CategoryEntry>, CategoryListSource>();
    builder.RegisterSingleFactory<CategoryService>([](Container& container) {
        return std::make_shared<CategoryService>(
            container.Resolve<ListSource<CategoryEntry>>(), container.Resolve<ILocalObjectCache>(),
            container.Resolve<RequestContext>(), container.Resolve<toolkit::IClock>());
    });
    // The same tree by position, for the views that show a product's category path.
    builder.RegisterSingleFactory<CategoryEntryList>([](Container& container) -> std::shared_ptr<CategoryEntryList> {
        return container.Resolve<CategoryService>();
    });

    // The campaign-badge setting the settings page switches.
    builder.RegisterSingleFactory<CampaignBadgeSetting>([](Container& container) {
        return std::make_shared<CampaignBadgeSetting>(container.Resolve<SettingsStore>());
    });

    // Sharing a saved list: no share sheet here, so the clipboard and a toast.
    builder.RegisterSingleFactory<ShareService>([](Container& container) {
        return std::make_shared<ClipboardShareService>(container.Resolve<toolkit::IToastNotifier>());
    });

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

    // The category page's header.
    mapper.Register<CategoryEntry, CategoryHeader>();
}

void IosContainerSetup::RegisterViewModels(toolkit::ContainerBuilder& builder) {
    // The store screens and the menu.
    builder.Register<StoreFinderViewModel>();
    builder.Register<MenuViewModel>();
    builder.Register<StoreListViewModel>();
    builder.Register<StoreDetailsViewModel>();
    builder.Register<FeaturePage10ViewModel>();
    builder.Register<StorePinsViewModel>();

    // Region, contact, settings, stored item and message form.
    builder.Register<RegionSelectionViewModel>();
    builder.Register<FeatureViewModel01>();
    builder.Register<FeaturePage34ViewModel>();
    builder.Register<FeaturePage01ViewModel>();
    builder.Register<FeaturePage21ViewModel>();
    builder.Register<ForwardPageViewModel>();
    builder.Register<EmptyViewModel>();
    builder.Register<FeaturePage32ViewModel>();
    builder.Register<FormKindChoiceViewModel>();

    // The product search and the category screens.
    builder.Register<ProductSearchViewModel>();
    builder.Register<CategoryViewModelA>();
    builder.Register<CategoryViewModelB>();

    // Saved product lists.
    builder.Register<ProductListViewModel>();
    builder.Register<ProductListItemViewModel>();
    builder.Register<SavedListsViewModel>();
    builder.Register<FeatureViewModel04>();

    // The product pages.
    builder.Register<ProductSheetViewModel>();
    builder.Register<ProductDetailsViewModel>();
    builder.Register<FeaturePage06ViewModel>();
    builder.Register<FeaturePage07ViewModel>();
    builder.Register<FeaturePage08ViewModel>();
    builder.Register<FeaturePage16ViewModel>();
    builder.Register<FeaturePage18ViewModel>();
    builder.Register<FeaturePage19ViewModel>();
    builder.Register<FeaturePage20ViewModel>();
}

void IosContainerSetup::RegisterPages(toolkit::ContainerBuilder& builder) {
    // Which page a menu page kind opens is the root page's to decide; a new
    // root page is the application's to show.
    builder.RegisterSingleFactory<IPageFactory>([](toolkit::Container&) {
        return std::make_shared<PageFactory>(
            [](int kind) -> QCoro::Task<toolkit::ui::Page*> {
                auto* root = RootPage::Instance();
                if (!root) throw std::logic_error("no root page to make the page of a page kind");
                auto* page = co_await root->CreatePageAsync(kind);
                co_return page;
            },
            [] {
                auto* application = ShellApplication::Instance();
                if (!application) throw std::logic_error("no application to show a root page in");
                application->ShowNewRootPage();
            });
    });
    // A root page belongs to the application once it is the main page; one
    // that never became it goes when the last reference to it does.
    builder.RegisterFactory<RootPage>([](toolkit::Container& container) {
        auto* page = new RootPage(container.Resolve<SettingsStore>(), container.Resolve<IListServiceC>());
        return std::shared_ptr<RootPage>(page, [](RootPage* root) {
            if (!root->parent() && !root->ParentPage()) toolkit::ui::Page::Release(root);
        });
    });
}

std::shared_ptr<toolkit::Container> IosContainerSetup::BuildContainer(const Options& options) {
    if (options.ApiBase.isValid()) ApiSettings::SetBaseAddress(options.ApiBase);
    Options placed = options;
    if (options.DatabaseFolder.isEmpty()) {
        EarlierDataLocations::MoveSettings();
        const QString database =
            EarlierDataLocations::MoveDatabase(EarlierDataLocations::DatabasePath(), DatabasePath(options));
        placed.DatabaseFolder = QFileInfo(database).path();
    }
    // SQLite creates the file, not the folders above it.
    const QString folder = DatabaseFolder(placed);
    if (!QDir().mkpath(folder)) throw std::runtime_error("Cannot create the database folder " + folder.toStdString());

    toolkit::ContainerBuilder builder;
    RegisterPlatformServices(builder, placed);
    RegisterSharedServices(builder);
    if (options.DeviceServices) options.DeviceServices(builder);
    return builder.Build();
}

std::shared_ptr<toolkit::Container> IosContainerSetup::Install(std::shared_ptr<toolkit::Container> container) {
    if (!container) throw std::invalid_argument("IosContainerSetup::Install needs a container");
    if (!ServiceResolver::IsSet()) ServiceResolver::SetContainer(std::move(container));
    return ServiceResolver::Container();
}

void IosContainerSetup::ShowToastsOverPages(toolkit::ui::Application& application,
                                            const std::shared_ptr<toolkit::IToastNotifier>& toasts) {
    auto* notifier = dynamic_cast<toolkit::ui::ToastNotifier*>(toasts.get());
    QQuickItem* layer = application.OverlayLayer();
    // A notifier that draws nothing itself (a test's recorder) needs no overlay.
    if (!notifier || !layer) return;
    QQuickItem* overlay = toolkit::ui::CreateItem(toolkit::ui::ToolkitQmlUrl(QStringLiteral("toast/ToastOverlay.qml")),
                                                  layer, {{QStringLiteral("notifier"), QVariant::fromValue(notifier)}});
    overlay->setObjectName(QStringLiteral("toastOverlay"));
    // The overlay covers the window; only its cards take input.
    const auto fit = [overlay, layer] { overlay->setSize(layer->size()); };
    fit();
    QObject::connect(layer, &QQuickItem::widthChanged, overlay, fit);
    QObject::connect(layer, &QQuickItem::heightChanged, overlay, fit);
}

IosContainerSetup::Launched IosContainerSetup::Launch(const Options& options) {
    Launched launched;
    launched.Container = Install(BuildContainer(options));
    toolkit::ContainerBuilder viewModels;
    RegisterViewModels(viewModels);
    RegisterPages(viewModels);
    launched.Container->Update(viewModels);
    // From here on a failure of fire-and-forget work is reported, never lost.
    InstallUnhandledErrorReporting(launched.Container->Resolve<AnalyticsService>());
    // A failure nobody catches ends the process, but is recorded (and sent, if it can be) first;
    // without a tracker there is nothing to record it in, and the app runs on without.
    if (auto tracker = std::dynamic_pointer_cast<IosAnalyticsTracker>(launched.Container->Resolve<AnalyticsService>()))
        tracker->InstallCrashReporting();
    else
        qCWarning(lcSetup) << "No crash reporting: analytics did not start";
    launched.Application = std::make_unique<ShellApplication>(launched.Container->Resolve<toolkit::IConnectivity>());
    // Pictures of web addresses reach QML through the image cache.
    CachedImageProvider::Install(launched.Application->Engine(), launched.Container->Resolve<IosImageFileCache>());
    // Street tiles for the maps, when the deployment names a tile server; fetched like the pictures.
    toolkit::ui::SetDefaultMapTileSource(
        MapTileSettings::FromEnvironment(launched.Container->Resolve<IosImageFileCache>()));
    // The toolkit's chrome takes the app's blue from the application's resources.
    launched.Application->Resources().Add(toolkit::ui::AccentColorKey, ThemeColors::AppBlue);
    // The application's styles and converters, looked up by key by every page.
    controls::FillApplicationResources(launched.Application->Resources());
    ShowToastsOverPages(*launched.Application, launched.Container->Resolve<toolkit::IToastNotifier>());
    return launched;
}

}  // namespace brevinkart::ios
