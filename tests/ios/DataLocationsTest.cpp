/*
 * Checks where the database, the image cache and the settings are kept, and how a start takes over
 * data left in earlier places. A test first makes a PersonsHome, which points the environment and
 * QSettings into a temporary folder, and only then asks for paths or opens stores.
 * LeaveDatabaseOfAnEndedApp plants an old database, StoreOfAStart builds the container and thereby
 * moves the old data, and StoreOn opens one given file to see what it holds. Captured warnings
 * show whether a start told why data stayed behind.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <memory>
#include <optional>

#include "app/shell/SettingsPreferences.h"
#include "core/entities/TextValue.h"
#include "core/services/SettingsStore.h"
#include "core/services/StorageSetup.h"
#include "ios/ApplicationIdentity.h"
#include "ios/EarlierDataLocations.h"
#include "ios/IosContainerSetup.h"
#include "ios/services/IosImageFileCache.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WarningLog.h"
#include "toolkit/di/Container.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/sqlite/LockedConnection.h"

namespace data_locations_test {

using brevinkart::SettingsStore;
using brevinkart::StorageSetup;
using brevinkart::TextValue;
using brevinkart::ios::EarlierDataLocations;
using brevinkart::ios::IosContainerSetup;

// The saved values are matched to these names by index, so saving and restoring must both walk
// this array in its order.
const char* const kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};

// A person's home of the test's own: HOME and the XDG folders point into it, and the process
// carries the app's names, as the app runs. Everything is put back afterwards.
class PersonsHome {
public:
    PersonsHome() {
        // A null QByteArray marks a variable that was not set, which differs from one set to an
        // empty value. The destructor removes the first kind and restores the second.
        for (const char* name : kVariables)
            saved_.push_back(qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv("HOME", QFile::encodeName(Path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(Path(".local/share")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path(".config")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(Path(".cache")));
        // QSettings reads the configuration folder once per process.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Path(".config"));
        brevinkart::ios::ApplyApplicationIdentity();
    }
    ~PersonsHome() {
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i].isNull())
                qunsetenv(kVariables[i]);
            else
                qputenv(kVariables[i], saved_[i]);
        }
        QCoreApplication::setOrganizationName(organisation_);
        QCoreApplication::setApplicationName(application_);
        // The variables have to be back in place before this call, because the generic
        // configuration location is worked out from them.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    QString Path(const char* relative = "") const { return folder_.FilePath(QString::fromUtf8(relative)); }
    QString Documents() const { return Path("Documents"); }

private:
    testsupport::TempFolder folder_;
    std::vector<QByteArray> saved_;
    // Member initialisers run before the constructor's body, so these two hold the names from
    // before ApplyApplicationIdentity changes them.
    QString organisation_ = QCoreApplication::organizationName();
    QString application_ = QCoreApplication::applicationName();
};

// The app's settings store on the database file at `path`, as the app opens it.
std::shared_ptr<SettingsStore> StoreOn(const QString& path) {
    // Only the store is returned; the container is not kept here, so a caller controls the store's
    // life through the pointer alone.
    toolkit::ContainerBuilder builder;
    StorageSetup::Register(builder, path);
    builder.RegisterSingle<toolkit::ITextSerializer, toolkit::JsonSerializer>();
    return builder.Build()->Resolve<SettingsStore>();
}

// The app's store in the container a start builds for its own places.
std::shared_ptr<SettingsStore> StoreOfAStart() {
    return IosContainerSetup::BuildContainer({})->Resolve<SettingsStore>();
}

std::optional<QString> Language(SettingsStore& store) {
    // Asking first keeps a missing row apart from a row with an empty text, which the default
    // value alone could not do.
    if (!store.Exists(QStringLiteral("language"))) return std::nullopt;
    return store.GetValue(QStringLiteral("language"), TextValue()).Value;
}

// Leaves at `path` a database as an app that ended without closing it leaves it: its last rows
// still in the WAL file beside it.
void LeaveDatabaseOfAnEndedApp(const QString& path, const QString& language) {
    testsupport::TempFolder scratch;
    const QString working = scratch.FilePath(QStringLiteral("brevinkart.db3"));
    // This store must stay open until the copies are made. SQLite folds the WAL into the database
    // and deletes it when the last connection closes, and the rows would then no longer be waiting
    // beside it.
    auto store = StoreOn(working);
    store->SetValue(QStringLiteral("language"), TextValue(language));
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(QFileInfo::exists(working + "-wal")) << "the rows wait in the WAL";
    // The empty suffix stands for the database file itself. QFile::copy does not overwrite, so
    // none of the three files may exist at the target yet.
    for (const QString suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        ASSERT_TRUE(QFile::copy(working + suffix, path + suffix)) << suffix.toStdString();
}

TEST(DataLocations, TheAppKeepsItsFilesInThePlacesThePlatformGivesIt) {
    PersonsHome home;
    const QString database = IosContainerSetup::DatabasePath({});
    // The name appears twice because the platform's path has a folder for the organisation and,
    // inside it, one for the application, and both are called the same.
    EXPECT_EQ(database, home.Path(".local/share/Brevinkart/Brevinkart/brevinkart.db3"));
    EXPECT_EQ(brevinkart::ios::IosImageFileCache::DefaultFolder(), home.Path(".cache/Brevinkart/Brevinkart/images"));
    EXPECT_EQ(QSettings().fileName(), home.Path(".config/Brevinkart/Brevinkart.conf"));

    auto store = StoreOfAStart();
    store->SetValue(QStringLiteral("language"), TextValue(QStringLiteral("sv-SE")));
    EXPECT_TRUE(QFileInfo::exists(database));
    EXPECT_FALSE(QFileInfo::exists(home.Documents())) << "nothing in the person's own folders";
}

TEST(DataLocations, ADatabaseInTheDocumentsFolderMovesOnceWithItsRows) {
    PersonsHome home;
    const QString earlier = EarlierDataLocations::DatabasePath();
    ASSERT_EQ(earlier, home.Path("Documents/brevinkart.db3"));
    LeaveDatabaseOfAnEndedApp(earlier, QStringLiteral("fi-FI"));

    testsupport::WarningLog log;
    // The store is held for this statement only, so it is released before the old files are looked
    // for.
    EXPECT_EQ(Language(*StoreOfAStart()), QStringLiteral("fi-FI")) << "the rows of the WAL came along";
    for (const QString suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        EXPECT_FALSE(QFileInfo::exists(earlier + suffix)) << "left behind: " << suffix.toStdString();
    // Opening the new file directly shows that the row is in that file, not just in what the start
    // returned.
    EXPECT_EQ(Language(*StoreOn(IosContainerSetup::DatabasePath({}))), QStringLiteral("fi-FI"));

    // A database that turns up in the old place later never replaces the one in use.
    LeaveDatabaseOfAnEndedApp(earlier, QStringLiteral("da-DK"));
    EXPECT_EQ(Language(*StoreOfAStart()), QStringLiteral("fi-FI"));
    EXPECT_TRUE(QFileInfo::exists(earlier)) << "and is not lost either";
    EXPECT_TRUE(log.Text().contains(QStringLiteral("both"))) << log.Text().toStdString();
}

// Where the database cannot be moved, the app goes on with it where it is and says why.
TEST(DataLocations, ADatabaseThatCannotMoveStaysInUse) {
    const struct {
        const char* name;
        bool blockDataFolder;  // a file where the data folder should be
        bool openElsewhere;    // another app has the old file open
    } cases[] = {
        {"the data folder cannot be made", true, false},
        {"another app has it open", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PersonsHome home;
        const QString earlier = EarlierDataLocations::DatabasePath();
        LeaveDatabaseOfAnEndedApp(earlier, QStringLiteral("nb-NO"));
        if (c.blockDataFolder) {
            // The parent folder is made, but a plain file takes the name the app's folder needs,
            // so that folder cannot be created.
            QDir().mkpath(home.Path(".local/share"));
            QFile blocker(home.Path(".local/share/Brevinkart"));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        // Declared outside the condition so that the other connection stays open while the start
        // below runs.
        std::shared_ptr<SettingsStore> otherApp;
        if (c.openElsewhere) {
            otherApp = StoreOn(earlier);
            ASSERT_EQ(Language(*otherApp), QStringLiteral("nb-NO"));
        }

        testsupport::WarningLog log;
        auto store = StoreOfAStart();
        EXPECT_EQ(Language(*store), QStringLiteral("nb-NO"));
        store->SetValue(QStringLiteral("language"), TextValue(QStringLiteral("sv-SE")));
        // DatabasePath goes on naming the new place even when the old file is in use, so the test
        // checks that no file appeared there.
        EXPECT_FALSE(QFileInfo::exists(IosContainerSetup::DatabasePath({})));
        EXPECT_EQ(Language(*StoreOn(earlier)), QStringLiteral("sv-SE")) << "the old file is the one in use";
        EXPECT_TRUE(log.Text().contains(QStringLiteral("stays in"))) << log.Text().toStdString();
    }
}

TEST(DataLocations, SettingsWrittenWithoutAnOrganisationComeOverOnce) {
    PersonsHome home;
    {
        // QSettings writes its changes at the latest when it is destroyed, so the inner block puts
        // both files on disk before they are checked.
        QSettings earlier(QStringLiteral("Unknown Organization"), QCoreApplication::applicationName());
        earlier.setValue(QStringLiteral("currentList"), 7);
        // This file lies in the same folder under another application's name; the takeover may
        // remove only the app's own file.
        QSettings neighbour(QStringLiteral("Unknown Organization"), QStringLiteral("AnotherApp"));
        neighbour.setValue(QStringLiteral("x"), 1);
    }
    const QString earlierFile = home.Path(".config/Unknown Organization/Brevinkart.conf");
    ASSERT_TRUE(QFileInfo::exists(earlierFile));

    StoreOfAStart();
    EXPECT_EQ(brevinkart::SettingsPreferences().Value(QStringLiteral("currentList")).toInt(), 7);
    EXPECT_FALSE(QFileInfo::exists(earlierFile));
    EXPECT_TRUE(QFileInfo::exists(home.Path(".config/Unknown Organization/AnotherApp.conf")))
        << "another app's settings stay";

    // Settings written in the app's own place are newer than any left in the old one.
    {
        QSettings earlier(QStringLiteral("Unknown Organization"), QCoreApplication::applicationName());
        earlier.setValue(QStringLiteral("currentList"), 3);
    }
    // Now the old place says 3 and the app's own place 7, and the start must leave the 7.
    StoreOfAStart();
    EXPECT_EQ(brevinkart::SettingsPreferences().Value(QStringLiteral("currentList")).toInt(), 7);
}

}  // namespace data_locations_test
