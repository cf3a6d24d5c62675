/*
 * Reads the command line into LaunchOptions, with the environment as second source for the service
 * address. Bad input ends the process here with status 2 and a line on stderr, so a caller that
 * gets a result can use both addresses without checking their schemes again. An address that was
 * not given stays an empty QUrl.
 */
#include "ios/LaunchOptions.h"

#include <QCommandLineParser>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "ios/DeepLinks.h"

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
    parser.addPositionalArgument(QStringLiteral("link"), QStringLiteral("A brevinkart: link to open."),
                                 QStringLiteral("[link]"));
    // parse() reports errors instead of exiting and needs no application object, unlike process();
    // errors and help are therefore handled by hand. The first argument is taken as the program's
    // name.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "brevinkart: %s\n", qPrintable(parser.errorText()));
        std::exit(2);
    }
    // Comes before the address and link checks, so help is printed even when one of those is
    // wrong.
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        std::exit(0);
    }

    QString address = parser.value(apiBase);
    // An empty "--api-base=" also falls back to the environment.
    if (address.isEmpty()) address = qEnvironmentVariable(kApiBaseEnvironment);

    LaunchOptions options;
    if (!address.isEmpty()) {
        const QUrl url(address, QUrl::StrictMode);
        // "localhost:8080" is refused here, since it parses as an address with the scheme
        // "localhost".
        if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
            std::fprintf(stderr, "brevinkart: not an http or https address: %s\n", qPrintable(address));
            std::exit(2);
        }
        options.ApiBase = url;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        std::fprintf(stderr, "brevinkart: one link at most\n");
        std::exit(2);
    }
    if (!positional.isEmpty()) {
        const QUrl link(positional.first(), QUrl::StrictMode);
        // The scheme must match, in either case; what follows it is not examined here.
        if (!link.isValid() || link.scheme().compare(DeepLinks::Scheme, Qt::CaseInsensitive) != 0) {
            std::fprintf(stderr, "brevinkart: not a %s: link: %s\n", qPrintable(DeepLinks::Scheme),
                         qPrintable(positional.first()));
            std::exit(2);
        }
        options.Link = link;
    }
    return options;
}

}  // namespace brevinkart::ios
