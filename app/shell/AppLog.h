#pragma once

#include <QString>

namespace brevinkart {

// The app's diagnostic log: numbered levels and a tag, written to the Qt log under the category
// "brevinkart.app.log" as "[tag] message". Levels up to 3 are debug, 4 info, 5 warning and 6
// or more critical (critical does not end the app).
class AppLog {
public:
    void Log(int level, const QString& tag, const QString& message);
};

}  // namespace brevinkart
