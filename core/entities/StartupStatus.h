#pragma once

#include <QObject>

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

}  // namespace brevinkart
