#include <QGuiApplication>
#include <QQuickStyle>
#include <cstdio>

#include "ios/IosContainerSetup.h"
#include "ios/LaunchOptions.h"
#include "ios/StartWindow.h"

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
        return QGuiApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brevinkart: %s\n", error.what());
        return 1;
    }
}
