#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace brevinkart::ios {

// Options the app is started with. The web service address comes from
// --api-base, else from BREVINKART_API_BASE, else stays empty so the built-in
// default of the API settings applies. A link (brevinkart:...) may follow, as
// the desktop hands it over when one is opened.
struct LaunchOptions {
    QUrl ApiBase;
    QUrl Link;
};

// Parses the command line; needs no application object, so --help answers on
// a machine without a display. Prints the help text and exits for --help, and
// prints an error and exits non-zero for an unknown option, a bad address or
// an argument that is not a brevinkart: link.
LaunchOptions ParseLaunchOptions(const QStringList& arguments);

}  // namespace brevinkart::ios
