#include <QGuiApplication>
#include <QQuickStyle>
#include <cstdio>

#include "ios/IosContainerSetup.h"
#include "ios/LaunchOptions.h"
#include "ios/StartWindow.h"
#include "ios/services/IosAnalyticsTracker.h"

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Brevinkart"));
    QGuiApplication::setApplicationVersion(QStringLiteral(BREVINKART_APP_VERSION));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    const auto options = brevinkart::ios::ParseLaunchOptions(QGuiApplication::arguments());

    try {
        brevinkart::ios::IosContainerSetup::Options setup;
        setup.ApiBase = options.ApiBase;
        const auto launched = brevinkart::ios::IosContainerSetup::Launch(setup);
        auto engine = brevinkart::ios::LoadStartWindow();
        try {
            return QGuiApplication::exec();
        } catch (...) {
            // A failure that escaped the event loop ends the app, recorded as a fatal one.
            brevinkart::ios::IosAnalyticsTracker::ReportEscapedFailure(std::current_exception());
            throw;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brevinkart: %s\n", error.what());
        return 1;
    }
}
