#pragma once

#include <QString>
#include <Qt>
#include <QtGlobal>
#include <memory>

#include "core/services/DeviceInfo.h"

namespace brevinkart::ios {

// The device the application runs on. A desktop machine has no family or model to look up, so
// everything is read from the system: the primary screen (afresh on every call, so that rotations
// and screen changes are seen), the time zone, the user's language and the physical memory.
class IosDeviceInfo final : public DeviceInfo {
public:
    // The one device object of the process, made on first use (from any thread, once).
    static std::shared_ptr<IosDeviceInfo> CurrentDevice();

    int Orientation() const override;
    std::shared_ptr<const DisplayInfo> Display() const override;

    // The first of the user's preferred languages ("sv-SE"); the system locale's name when the
    // user has none.
    QString LanguageCode() const;
    // The local time zone's name ("Europe/Stockholm") and its offset from UTC now, in hours.
    QString TimeZone() const;
    double TimeZoneOffset() const;
    // The machine's physical memory in bytes, read once; 0 when the system does not tell.
    static qint64 TotalMemory();

    // Portrait (either way up) gives the portrait bit, landscape (either way)
    // the landscape bit, anything else neither.
    static int OrientationCode(Qt::ScreenOrientation orientation);
};

}  // namespace brevinkart::ios
