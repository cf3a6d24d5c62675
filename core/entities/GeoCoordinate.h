/*
 * Holds a position whose two parts may arrive as JSON numbers or as comma texts: "52,5" is read as
 * 52.5.
 */
#pragma once

#include <QObject>

#include "core/entities/FlexibleDoubleConverter.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// A position in decimal degrees (WGS 84).
struct GeoCoordinate {
    Q_GADGET
    Q_CLASSINFO("JsonConverter:Latitude", "FlexibleDouble")
    Q_CLASSINFO("JsonConverter:Longitude", "FlexibleDouble")
    Q_PROPERTY(double Latitude MEMBER Latitude)
    Q_PROPERTY(double Longitude MEMBER Longitude)

public:
    double Latitude = 0.0;
    double Longitude = 0.0;

    // Compares both doubles exactly, so positions differing only by rounding are unequal.
    friend bool operator==(const GeoCoordinate&, const GeoCoordinate&) = default;
};

TOOLKIT_JSON_RECORD(GeoCoordinate)

}  // namespace brevinkart
