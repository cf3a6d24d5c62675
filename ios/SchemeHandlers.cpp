#include "ios/SchemeHandlers.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTextStream>

namespace brevinkart::ios {

namespace {

// The groups of a desktop-entry style file: group name to its keys and values, as written.
using KeyFile = QHash<QString, QHash<QString, QString>>;

// Reads the groups of a mimeapps.list, mimeinfo.cache, defaults.list or .desktop file. A file that
// cannot be read has none. Keys such as "x-scheme-handler/geo" stay whole (QSettings would split
// them at the '/').
KeyFile ReadKeyFile(const QString& path) {
    KeyFile groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return groups;
    QTextStream in(&file);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0 || group.isEmpty()) continue;
        groups[group].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return groups;
}

// The desktop file ids of a ';'-separated list.
QStringList Ids(const KeyFile& groups, const QString& group, const QString& type) {
    QStringList ids;
    for (const QString& id : groups.value(group).value(type).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        ids.append(id.trimmed());
    return ids;
}

QStringList FromVariable(const char* name, const QStringList& fallback) {
    const QString value = qEnvironmentVariable(name);
    QStringList folders;
    for (const QString& folder : value.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder)) folders.append(folder);
    return folders.isEmpty() ? fallback : folders;
}

// Where no XDG desktop is asked: the system's opener has the last word.
class SystemSchemeHandlers final : public SchemeHandlers {
public:
    bool HasHandler(const QString&) const override { return true; }
};

}  // namespace

bool SchemeHandlers::Open(const QUrl& address) const {
    if (!address.isValid() || !HasHandler(address.scheme().toLower())) return false;
    return QDesktopServices::openUrl(address);
}

std::shared_ptr<SchemeHandlers> SchemeHandlers::Platform() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    return std::make_shared<XdgSchemeHandlers>();
#else
    return std::make_shared<SystemSchemeHandlers>();
#endif
}

XdgSchemeHandlers::Folders XdgSchemeHandlers::FromEnvironment() {
    const QString home = QDir::homePath();
    Folders folders;
    folders.Config = FromVariable("XDG_CONFIG_HOME", {home + QStringLiteral("/.config")}).mid(0, 1) +
                     FromVariable("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    folders.Data = FromVariable("XDG_DATA_HOME", {home + QStringLiteral("/.local/share")}).mid(0, 1) +
                   FromVariable("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    for (const QString& desktop :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders.Desktops.append(desktop.toLower());
    return folders;
}

XdgSchemeHandlers::XdgSchemeHandlers(Folders folders) : folders_(std::move(folders)) {}

QString XdgSchemeHandlers::InstalledDesktopFile(const QString& id) const {
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/'))) return {};
    for (const QString& data : folders_.Data) {
        const QString applications = QDir(data).filePath(QStringLiteral("applications"));
        QString found;
        if (QFileInfo(QDir(applications).filePath(id)).isFile()) {
            found = QDir(applications).filePath(id);
        } else if (id.contains(QLatin1Char('-'))) {
            // "vendor-app.desktop" may also be vendor/app.desktop in a sub-folder.
            QDirIterator files(applications, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
            while (found.isEmpty() && files.hasNext()) {
                const QString path = files.next();
                if (QDir(applications).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-')) == id)
                    found = path;
            }
        }
        // The first data folder that has the id decides, hidden or not.
        if (!found.isEmpty()) {
            const auto entry = ReadKeyFile(found).value(QStringLiteral("Desktop Entry"));
            return entry.value(QStringLiteral("Hidden")) == QLatin1String("true") ? QString() : found;
        }
    }
    return {};
}

QString XdgSchemeHandlers::HandlerFor(const QString& scheme) const {
    if (scheme.isEmpty()) return {};
    const QString type = QStringLiteral("x-scheme-handler/") + scheme.toLower();

    QStringList lists;
    const auto addLists = [&](const QString& folder) {
        for (const QString& desktop : folders_.Desktops)
            lists.append(QDir(folder).filePath(desktop + QStringLiteral("-mimeapps.list")));
        lists.append(QDir(folder).filePath(QStringLiteral("mimeapps.list")));
    };
    for (const QString& config : folders_.Config) addLists(config);
    for (const QString& data : folders_.Data) addLists(QDir(data).filePath(QStringLiteral("applications")));
    QList<KeyFile> read;
    for (const QString& list : lists) read.append(ReadKeyFile(list));

    // The default the person (or the system) chose, the first one installed.
    for (const KeyFile& groups : read)
        for (const QString& id : Ids(groups, QStringLiteral("Default Applications"), type))
            if (!InstalledDesktopFile(id).isEmpty()) return id;

    // Otherwise an application associated with the type and not removed from it by a list that
    // comes first, then the applications that declare the type (mimeinfo.cache, defaults.list).
    QSet<QString> removed;
    for (const KeyFile& groups : read) {
        for (const QString& id : Ids(groups, QStringLiteral("Removed Associations"), type)) removed.insert(id);
        for (const QString& id : Ids(groups, QStringLiteral("Added Associations"), type))
            if (!removed.contains(id) && !InstalledDesktopFile(id).isEmpty()) return id;
    }
    for (const QString& data : folders_.Data) {
        const QDir applications(QDir(data).filePath(QStringLiteral("applications")));
        const KeyFile defaults = ReadKeyFile(applications.filePath(QStringLiteral("defaults.list")));
        const KeyFile cache = ReadKeyFile(applications.filePath(QStringLiteral("mimeinfo.cache")));
        const QStringList declared = Ids(defaults, QStringLiteral("Default Applications"), type) +
                                     Ids(cache, QStringLiteral("MIME Cache"), type);
        for (const QString& id : declared)
            if (!removed.contains(id) && !InstalledDesktopFile(id).isEmpty()) return id;
    }
    return {};
}

}  // namespace brevinkart::ios
