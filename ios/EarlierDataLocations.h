#pragma once

#include <QString>

namespace brevinkart::ios {

// Earlier versions of the app kept their database in the person's documents folder and their
// settings under "Unknown Organization". These bring both to the places the platform gives the app
// (its data location and its own settings), once, on the first start that finds them there.
//
// UI thread, before the container that opens the database is built.
class EarlierDataLocations {
public:
    // The database file as earlier versions placed it: the documents folder.
    static QString DatabasePath();

    // Moves the database file `from` (with its WAL and SHM files) to `to`, after folding the WAL
    // into the file; answers the file to use. Nothing at `from`: `to`. A file already at `to`
    // stays the one in use and `from` is left as it is. The move happens only while no other
    // connection has `from` open, and either the whole file arrives at `to` or everything stays at
    // `from`: a database is never left as two live copies, and never lost. When it cannot be
    // moved, `from` stays in use and the log says why.
    static QString MoveDatabase(const QString& from, const QString& to);

    // Copies the settings an earlier version wrote without an organisation into the app's own
    // settings, unless those hold something already, and removes the earlier file.
    static void MoveSettings();
};

}  // namespace brevinkart::ios
