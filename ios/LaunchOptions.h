#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace brevinkart::ios {

// Options the app is started with. The web service address comes from
// --api-base, else from BREVINKART_API_BASE, else stays empty so the built-in
// default of the API settings applies.
struct LaunchOptions {
    QUrl ApiBase;
};

// Parses the command line. Prints the help text and exits for --help, and
// prints an error and exits non-zero for an unknown option or a bad address.
LaunchOptions ParseLaunchOptions(const QStringList& arguments);

}  // namespace brevinkart::ios
