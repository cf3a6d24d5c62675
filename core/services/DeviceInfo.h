#pragma once

#include <memory>

#include "core/services/DisplayInfo.h"

namespace brevinkart {

// What the platform host tells about the device the application runs on.
class DeviceInfo {
public:
    // Bits of the orientation code; a code may have neither (unknown) or,
    // from a careless platform, both.
    static constexpr int PortraitBit = 1 << 0;
    static constexpr int LandscapeBit = 1 << 1;

    virtual ~DeviceInfo() = default;

    virtual int Orientation() const = 0;
    virtual std::shared_ptr<const DisplayInfo> Display() const = 0;
};

}  // namespace brevinkart
