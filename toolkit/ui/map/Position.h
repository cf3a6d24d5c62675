#pragma once

#include <QMetaType>

namespace toolkit::ui {

// A point on the map in degrees (WGS 84), latitude north positive, longitude
// east positive.
struct Position {
    Q_GADGET
    Q_PROPERTY(double Latitude MEMBER Latitude)
    Q_PROPERTY(double Longitude MEMBER Longitude)

public:
    double Latitude = 0.0;
    double Longitude = 0.0;

    friend bool operator==(const Position&, const Position&) = default;
};

}  // namespace toolkit::ui

Q_DECLARE_METATYPE(toolkit::ui::Position)
