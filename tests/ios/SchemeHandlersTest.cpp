/*
 * Checks which desktop entry is found for a URL scheme, and in which folders it is looked for.
 * Each lookup case writes its own small tree of list files and desktop entries into a temporary
 * folder and asks for geo there, so the applications of the machine running the test play no part.
 * The last test covers where the folders come from otherwise: environment variables, which belong
 * to the whole process and are therefore put back at the end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include "ios/SchemeHandlers.h"
#include "tests/support/TempFolder.h"

namespace scheme_handlers_test {

using brevinkart::ios::XdgSchemeHandlers;

// Has no MimeType line, so nothing in the entry itself ties it to geo; the link comes from the
// list or cache files a case adds.
const QString kMaps = QStringLiteral("[Desktop Entry]\nType=Application\nName=Maps\nExec=maps %u\n");
// Hidden=true marks an entry as deleted, so it must count as not installed although its file is
// there.
const QString kHidden = QStringLiteral("[Desktop Entry]\nType=Application\nName=Maps\nHidden=true\n");

// A desktop as a person's machine has it: a configuration folder, a data folder of the person's
// and one of the system's (each with its applications), files as the case writes them.
class Desktop {
public:
    // The keys of `files` are paths below the temporary folder and begin with config, home or
    // system, the three folders set at the end. A case that writes nothing leaves them missing,
    // which has to read as nothing installed.
    explicit Desktop(const QMap<QString, QString>& files, QStringList desktops = {}) {
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const QString path = folder_.FilePath(it.key());
            // Opening a file for writing does not create its folder, so that comes first.
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            // EXPECT rather than ASSERT: a fatal assertion returns from the function, which a
            // constructor does not allow.
            EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << it.key().toStdString();
            file.write(it.value().toUtf8());
        }
        folders_.Config = {folder_.FilePath(QStringLiteral("config"))};
        // The order is the precedence: the person's folder comes before the system's, which lets a
        // hidden copy in home cover a working entry in system.
        folders_.Data = {folder_.FilePath(QStringLiteral("home")), folder_.FilePath(QStringLiteral("system"))};
        folders_.Desktops = std::move(desktops);
    }
    // Builds a new lookup for each call, so no result is carried over from an earlier one.
    QString HandlerFor(const QString& scheme) const { return XdgSchemeHandlers(folders_).HandlerFor(scheme); }

private:
    testsupport::TempFolder folder_;
    XdgSchemeHandlers::Folders folders_;
};

// The cases go from defaults to added and removed associations and then to the cache of declared
// schemes. A default counts only if its entry is installed: in "gone.desktop;maps.desktop" the
// first is passed over and the second taken. Keys are compared whole, so geopoint does not serve
// geo. A removed association also rules out what the cache says. A dash in an entry's name can
// stand for a subfolder: kde-maps.desktop is found as kde/maps.desktop.
TEST(XdgSchemeHandlers, FindsTheApplicationXdgOpenWouldStart) {
    const struct {
        const char* name;
        QMap<QString, QString> files;
        QString handler;  // empty: none
        QStringList desktops;
    } cases[] = {
        {"nothing installed", {}, "", {}},
        {"an application that declares no scheme", {{"system/applications/maps.desktop", kMaps}}, "", {}},
        {"the person's default",
         {{"config/mimeapps.list", "[Default Applications]\nx-scheme-handler/geo=maps.desktop;\n"},
          {"system/applications/maps.desktop", kMaps}},
         "maps.desktop", {}},
        {"a default that is not installed",
         {{"config/mimeapps.list", "[Default Applications]\nx-scheme-handler/geo=gone.desktop\n"}},
         "", {}},
        {"the first installed default of a list",
         {{"config/mimeapps.list", "[Default Applications]\nx-scheme-handler/geo=gone.desktop;maps.desktop\n"},
          {"home/applications/maps.desktop", kMaps}},
         "maps.desktop", {}},
        {"a default for another scheme",
         {{"config/mimeapps.list", "[Default Applications]\nx-scheme-handler/geopoint=maps.desktop\n"},
          {"system/applications/maps.desktop", kMaps}},
         "", {}},
        {"the desktop's own list comes first",
         {{"config/gnome-mimeapps.list", "[Default Applications]\nx-scheme-handler/geo=atlas.desktop\n"},
          {"config/mimeapps.list", "[Default Applications]\nx-scheme-handler/geo=maps.desktop\n"},
          {"system/applications/maps.desktop", kMaps},
          {"system/applications/atlas.desktop", kMaps}},
         "atlas.desktop",
         {"gnome"}},
        {"a hidden application is none",
         {{"config/mimeapps.list", "[Default Applications]\nx-scheme-handler/geo=maps.desktop\n"},
          {"system/applications/maps.desktop", kHidden}},
         "", {}},
        {"the person's copy hides the system's",
         {{"config/mimeapps.list", "[Default Applications]\nx-scheme-handler/geo=maps.desktop\n"},
          {"home/applications/maps.desktop", kHidden},
          {"system/applications/maps.desktop", kMaps}},
         "", {}},
        {"an added association",
         {{"home/applications/mimeapps.list", "[Added Associations]\nx-scheme-handler/geo=maps.desktop;\n"},
          {"system/applications/maps.desktop", kMaps}},
         "maps.desktop", {}},
        {"an association the person removed",
         {{"config/mimeapps.list", "[Removed Associations]\nx-scheme-handler/geo=maps.desktop;\n"},
          {"system/applications/mimeinfo.cache", "[MIME Cache]\nx-scheme-handler/geo=maps.desktop;\n"},
          {"system/applications/maps.desktop", kMaps}},
         "", {}},
        {"an application that declares the scheme",
         {{"system/applications/mimeinfo.cache", "[MIME Cache]\nx-scheme-handler/geo=maps.desktop;\n"},
          {"system/applications/maps.desktop", kMaps}},
         "maps.desktop", {}},
        {"an application in a vendor folder",
         {{"system/applications/mimeinfo.cache", "[MIME Cache]\nx-scheme-handler/geo=kde-maps.desktop;\n"},
          {"system/applications/kde/maps.desktop", kMaps}},
         "kde-maps.desktop", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Desktop desktop(c.files, c.desktops);
        EXPECT_EQ(desktop.HandlerFor(QStringLiteral("geo")), c.handler);
        EXPECT_EQ(desktop.HandlerFor(QStringLiteral("GEO")), c.handler) << "schemes compare in lower case";
    }
}

TEST(XdgSchemeHandlers, TheEnvironmentNamesTheFoldersOrTheDefaultsStand) {
    // Taken before the first change. qgetenv gives a null array for a variable that is not set,
    // which differs from one set to nothing.
    const QByteArray saved[] = {qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_DATA_DIRS"), qgetenv("XDG_CURRENT_DESKTOP")};
    qputenv("XDG_CONFIG_HOME", "/tmp/person/config");
    qputenv("XDG_DATA_DIRS", "/opt/share:relative/share:/usr/share");
    // Expected back in lower case and in the same order, the form in which the desktop's name
    // begins a file such as gnome-mimeapps.list.
    qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    const auto folders = XdgSchemeHandlers::FromEnvironment();
    EXPECT_EQ(folders.Config, (QStringList{"/tmp/person/config", "/etc/xdg"}));
    // The first data folder is the person's own and depends on the account running the test, so
    // mid(1) leaves it out.
    EXPECT_EQ(folders.Data.mid(1), (QStringList{"/opt/share", "/usr/share"})) << "only absolute folders count";
    EXPECT_EQ(folders.Desktops, (QStringList{"ubuntu", "gnome"}));
    // Without the variable, the two standard system folders take its place.
    qunsetenv("XDG_DATA_DIRS");
    EXPECT_EQ(XdgSchemeHandlers::FromEnvironment().Data.mid(1), (QStringList{"/usr/local/share", "/usr/share"}));
    const char* names[] = {"XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"};
    // Names and saved values stand in the same order, so one index serves both. A null value means
    // the variable was not set before; writing it back would leave it set but empty.
    for (int i = 0; i < 3; ++i) {
        if (saved[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
}

}  // namespace scheme_handlers_test
