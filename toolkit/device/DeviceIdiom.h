#pragma once

#include <QSizeF>

namespace toolkit {

enum class DeviceIdiom { Phone = 0, Tablet = 1 };

// Tablets have a shorter side of at least this many device-independent
// pixels; every phone stays below it in either orientation.
inline constexpr double kTabletMinShortSide = 600.0;

// The idiom for a window of `size` (either orientation). An empty size is a
// phone, the layout that fits everywhere.
constexpr DeviceIdiom IdiomForSize(QSizeF size) {
    const double shortSide = size.width() < size.height() ? size.width() : size.height();
    return shortSide >= kTabletMinShortSide ? DeviceIdiom::Tablet : DeviceIdiom::Phone;
}

// Whether the application runs on a phone or a tablet.
class IDeviceIdiom {
public:
    virtual ~IDeviceIdiom() = default;
    virtual DeviceIdiom Idiom() const = 0;
};

}  // namespace toolkit
