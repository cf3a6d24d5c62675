#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "app/shell/ui/ShellApplication.h"
#include "toolkit/di/Container.h"
#include "toolkit/mapping/ObjectMapper.h"
#include "toolkit/ui/Application.h"

namespace toolkit {
class IToastNotifier;
}

namespace brevinkart::ios {

// The composition root: every registration of the app's dependency container is made here, the
// container is installed in ServiceResolver, and the application objects are created on it.
// New services are added to RegisterPlatformServices (what the host provides) or
// RegisterSharedServices (the services of the core and the shell); object mappings to
// RegisterObjectMappings; view models to RegisterViewModels.
class IosContainerSetup {
public:
    struct Options {
        // The folder the database file lives in; empty: the application's data folder.
        QString DatabaseFolder;
        // The web service's base address; an invalid one leaves the API settings as they are.
        QUrl ApiBase;
        // The folder of the image cache's files; empty: the platform's cache folder.
        QString ImageCacheFolder;
        // Registers stand-ins for device services (position, camera, outbound actions) over the
        // machine's own, before any service is made, so every service is made with them; empty:
        // the machine's own.
        std::function<void(toolkit::ContainerBuilder&)> DeviceServices;
    };

    // What Launch creates. The application goes before the container whose services its pages use.
    struct Launched {
        std::shared_ptr<toolkit::Container> Container;  // the one installed in ServiceResolver
        // The toolkit's application with the shell's App in it.
        std::unique_ptr<ShellApplication> Application;
    };

    // The database file the options lead to: DatabaseFolder (or the application's data folder)
    // joined with the file name of the storage set-up.
    static QString DatabasePath(const Options& options);

    // Device services, storage, networking and the Qt implementations of the core's roles.
    static void RegisterPlatformServices(toolkit::ContainerBuilder& builder, const Options& options);
    // The host's own services (called by RegisterPlatformServices): scanning, localisation, the
    // text prompt and measurer, maps, documents, telephone, mail, screenshots, the device.
    static void RegisterHostServices(toolkit::ContainerBuilder& builder);
    // The image downloader and file cache, and the analytics tracker (AnalyticsService, LogService).
    static void RegisterMediaAndAnalytics(toolkit::ContainerBuilder& builder, const Options& options);
    // The feature services of the core and the services of the shell, and the object mapper.
    static void RegisterSharedServices(toolkit::ContainerBuilder& builder);
    // The (source, target) pairs the shell copies with the object mapper.
    static void RegisterObjectMappings(toolkit::ObjectMapper& mapper);
    // The view models, a new one for every page. They resolve their services through
    // ServiceResolver when they are made, so they join the container once it is installed.
    static void RegisterViewModels(toolkit::ContainerBuilder& builder);
    // The page factory (IPageFactory) and the root page, a new one for every resolution.
    static void RegisterPages(toolkit::ContainerBuilder& builder);

    // Applies the API base, makes sure the database folder exists, and builds a container with
    // all registrations. Installs nothing; resolves nothing, so no request is sent. In the
    // application's own places (no DatabaseFolder), the database and settings an earlier version
    // left in the person's folders are moved there first (EarlierDataLocations); a database that
    // cannot be moved is used where it is.
    static std::shared_ptr<toolkit::Container> BuildContainer(const Options& options);

    // Installs `container` in ServiceResolver unless one is installed already; the installed
    // container stays and is returned either way.
    static std::shared_ptr<toolkit::Container> Install(std::shared_ptr<toolkit::Container> container);

    // Builds and installs the container, adds the view models and pages to it, then creates the
    // application (the toolkit's, with the shell's App) on the installed container. The caller
    // then runs the application's ConfigureContainer. Call once, on the UI thread, with a QGuiApplication
    // running.
    // Also draws the toasts over every page (ShowToastsOverPages).
    static Launched Launch(const Options& options);

    // Draws the toasts of `toasts` (the toolkit's notifier; any other draws nothing) in the
    // application's overlay layer, over every page, the size of the window.
    static void ShowToastsOverPages(toolkit::ui::Application& application,
                                    const std::shared_ptr<toolkit::IToastNotifier>& toasts);
};

}  // namespace brevinkart::ios
