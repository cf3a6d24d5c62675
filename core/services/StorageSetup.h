#pragma once

#include <QString>
#include <memory>

#include "core/services/DataRepositoryA.h"
#include "core/services/ILocalObjectCache.h"
#include "core/services/LocalObjectCache.h"
#include "core/services/SettingsRecord.h"
#include "core/services/SettingsStore.h"
#include "toolkit/di/Container.h"
#include "toolkit/json/ITextSerializer.h"
#include "toolkit/sqlite/LockedConnection.h"

namespace brevinkart {

// The storage registrations of the host's container set-up: both stores live
// in one database file, each on a locked connection of its own.
//  - ILocalObjectCache (and LocalObjectCache): a new cache, with its own
//    connection, for every resolution;
//  - toolkit::sqlite::LockedConnection: the second connection, made once and
//    shared by the repositories;
//  - SettingsStore: one DataRepositoryA<SettingsRecord> on that connection.
// toolkit::ITextSerializer must be registered too. A file that cannot be
// opened fails the resolution that opens it, with a message naming the file.
class StorageSetup {
public:
    // The database file's name inside the application's data folder.
    static const QString DatabaseFileName;
    // The application's data folder (QStandardPaths::AppDataLocation, never the person's own
    // folders) joined with DatabaseFileName.
    static QString DefaultDatabasePath();

    // `registrar` is a toolkit::ContainerBuilder or a toolkit::Container.
    template <typename Registrar>
    static void Register(Registrar& registrar, const QString& databasePath) {
        registrar
            .template RegisterFactory<LocalObjectCache>([databasePath](toolkit::Container& container) {
                return std::make_shared<LocalObjectCache>(databasePath, container.Resolve<toolkit::ITextSerializer>());
            })
            .template As<ILocalObjectCache>();
        registrar.template RegisterSingleFactory<toolkit::sqlite::LockedConnection>(
            [databasePath](toolkit::Container&) {
                return std::make_shared<toolkit::sqlite::LockedConnection>(databasePath);
            });
        registrar.template RegisterSingleFactory<SettingsStore>([](toolkit::Container& container) {
            return std::make_shared<DataRepositoryA<SettingsRecord>>(
                container.Resolve<toolkit::sqlite::LockedConnection>(), container.Resolve<toolkit::ITextSerializer>());
        });
    }
};

}  // namespace brevinkart
