#include <QGuiApplication>
#include <QQuickStyle>
#include <cstdio>

#include "core/services/ApiSettings.h"
#include "ios/LaunchOptions.h"
#include "ios/StartWindow.h"

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Brevinkart"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    const auto options = brevinkart::ios::ParseLaunchOptions(QGuiApplication::arguments());
    if (options.ApiBase.isValid()) brevinkart::ApiSettings::SetBaseAddress(options.ApiBase);

    try {
        auto engine = brevinkart::ios::LoadStartWindow();
        return QGuiApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brevinkart: %s\n", error.what());
        return 1;
    }
}
