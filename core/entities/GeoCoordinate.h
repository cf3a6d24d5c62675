#pragma once

#include <QObject>

namespace brevinkart {

// A position in decimal degrees (WGS 84).
struct GeoCoordinate {
    Q_GADGET
    Q_PROPERTY(double Latitude MEMBER Latitude)
    Q_PROPERTY(double Longitude MEMBER Longitude)

public:
    double Latitude = 0.0;
    double Longitude = 0.0;

    friend bool operator==(const GeoCoordinate&, const GeoCoordinate&) = default;
};

}  // namespace brevinkart
