#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

namespace toolkit {

// What a map pin shows: its kind, where it stands (degrees, WGS 84) and the
// two texts of its callout. A plain value, so code that may not see the map
// view (view models) can say which pins a map should show; the map view draws
// one marker per record.
struct MapPin {
    Q_GADGET
    Q_PROPERTY(toolkit::MapPin::PinKind Kind MEMBER Kind)
    Q_PROPERTY(double Latitude MEMBER Latitude)
    Q_PROPERTY(double Longitude MEMBER Longitude)
    Q_PROPERTY(QString Label MEMBER Label)
    Q_PROPERTY(QString Address MEMBER Address)

public:
    enum class PinKind { Generic = 0, Place = 1, SavedPin = 2, SearchResult = 3 };
    Q_ENUM(PinKind)

    PinKind Kind = PinKind::Generic;
    double Latitude = 0.0;
    double Longitude = 0.0;
    QString Label;
    QString Address;

    friend bool operator==(const MapPin&, const MapPin&) = default;
};

}  // namespace toolkit

Q_DECLARE_METATYPE(toolkit::MapPin)
