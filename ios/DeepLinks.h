#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace brevinkart::ios {

// Links opened in the app from outside (brevinkart:...), as a command-line
// argument or handed over by a second start of the app.
class DeepLinks {
public:
    DeepLinks() = delete;

    // The scheme the desktop entry registers for the app.
    static inline const QString Scheme = QStringLiteral("brevinkart");
    // A link to a shared saved list contains this, in any letter case:
    // brevinkart://lists/<identifier>.
    static inline const QString SharedListMarker = QStringLiteral("lists/");
    // What analytics receives for every link.
    static inline const QString LinkEventName = QStringLiteral("Deep link");
    static inline const QString LinkAddressKey = QStringLiteral("Address");

    // What a link asks for.
    struct Request {
        bool IsSharedList = false;
        // The shared list's identifier, percent-decoded; empty unless it has
        // the form the app gives the lists it shares.
        QString Identifier;
    };
    static Request Parse(const QUrl& link);
    // The link as analytics gets it: without query and fragment, which may
    // carry whatever the sender put there.
    static QString AddressForAnalytics(const QUrl& link);

    // Opens the shared list's name dialog; answers whether a page was shown.
    using SharedListOpener = std::function<bool(const QString& identifier)>;

    // Reports the link to analytics and opens what it asks for. Answers
    // whether the link was handled: false for a link that asks for nothing
    // the app knows, an identifier of another form, or no root page to open
    // it on. Never throws; a failure is reported.
    static bool Open(const QUrl& link, const SharedListOpener& openSharedList);
};

}  // namespace brevinkart::ios
