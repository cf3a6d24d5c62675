/*
 * Hands out one process-wide object, built on the first call.
 */
#include "app/controls/EmptySingleton.h"

namespace brevinkart::controls {

EmptySingleton& EmptySingleton::Instance() {
    static EmptySingleton instance;
    return instance;
}

}  // namespace brevinkart::controls
