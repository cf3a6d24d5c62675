#pragma once

#include <QObject>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// The reply of the start-up version check.
struct StartupStatus {
    Q_GADGET
    Q_PROPERTY(bool UpdateRequired MEMBER UpdateRequired)
    Q_PROPERTY(bool ShowAlert MEMBER ShowAlert)

public:
    bool UpdateRequired = false;  // this version may no longer be used
    bool ShowAlert = false;       // show the start-up alert and go on
};

TOOLKIT_JSON_RECORD(StartupStatus)

}  // namespace brevinkart
