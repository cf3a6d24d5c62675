#include "ios/LaunchOptions.h"

#include <QCommandLineParser>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace brevinkart::ios {

namespace {
constexpr auto kApiBaseEnvironment = "BREVINKART_API_BASE";
}

LaunchOptions ParseLaunchOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Brevinkart, the shopping companion."));
    parser.addHelpOption();
    const QCommandLineOption apiBase(QStringLiteral("api-base"),
                                     QStringLiteral("Base address of the web service, e.g. http://127.0.0.1:8080/."),
                                     QStringLiteral("URL"));
    parser.addOption(apiBase);
    parser.process(arguments);

    QString address = parser.value(apiBase);
    if (address.isEmpty()) address = qEnvironmentVariable(kApiBaseEnvironment);

    LaunchOptions options;
    if (!address.isEmpty()) {
        const QUrl url(address, QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
            std::fprintf(stderr, "brevinkart: not an http or https address: %s\n", qPrintable(address));
            std::exit(2);
        }
        options.ApiBase = url;
    }
    return options;
}

}  // namespace brevinkart::ios
