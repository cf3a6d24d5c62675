#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

namespace brevinkart::ios {

// Whether something outside the app opens addresses of a scheme (geo:, tel:, mailto:, https:).
// The system's own opener cannot say: QDesktopServices::openUrl answers true as soon as a helper
// starts, whether or not anything handles the address. The outbound services ask this first and
// take their fallbacks when no handler exists.
class SchemeHandlers {
public:
    virtual ~SchemeHandlers() = default;

    // Whether an application is there for addresses of `scheme` (compared in lower case).
    virtual bool HasHandler(const QString& scheme) const = 0;

    // Hands `address` to the system when its scheme has a handler; answers whether it was taken.
    bool Open(const QUrl& address) const;

    // The platform's look-up: on Linux and other XDG desktops the desktop's default applications
    // (XdgSchemeHandlers over the environment's folders), elsewhere the system's own answer.
    static std::shared_ptr<SchemeHandlers> Platform();
};

// The XDG desktop's answer: the application for the type x-scheme-handler/<scheme>, as xdg-open
// finds it. The mimeapps.list files (desktop-specific ones first) of the configuration folders,
// then of the applications folders of the data folders, give defaults and added or removed
// associations; after them the defaults.list and mimeinfo.cache files of the applications
// folders. An application counts only when its .desktop file is installed in an applications
// folder and not hidden.
class XdgSchemeHandlers final : public SchemeHandlers {
public:
    struct Folders {
        QStringList Config;    // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
        QStringList Data;      // $XDG_DATA_HOME, then $XDG_DATA_DIRS
        QStringList Desktops;  // $XDG_CURRENT_DESKTOP's names, in lower case
    };

    // The folders the environment names, with the XDG defaults for those it leaves unset.
    static Folders FromEnvironment();

    explicit XdgSchemeHandlers(Folders folders = FromEnvironment());

    // The desktop file id of the application for `scheme` ("org.gnome.Maps.desktop"), or empty.
    QString HandlerFor(const QString& scheme) const;
    bool HasHandler(const QString& scheme) const override { return !HandlerFor(scheme).isEmpty(); }

private:
    // The installed, not hidden .desktop file of `id`, or empty.
    QString InstalledDesktopFile(const QString& id) const;

    Folders folders_;
};

}  // namespace brevinkart::ios
