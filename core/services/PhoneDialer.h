#pragma once

#include <QString>

namespace brevinkart {

// The device's telephone dialler: starts a call to a number. Devices that
// cannot call have none.
class PhoneDialer {
public:
    virtual ~PhoneDialer() = default;
    // Calls the number with its blanks removed; an empty number does nothing.
    virtual void DialNumber(const QString& number) = 0;
};

}  // namespace brevinkart
