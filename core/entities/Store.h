#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "core/entities/FlexibleDoubleConverter.h"
#include "core/entities/GeoCoordinate.h"
#include "core/entities/SpecialOpeningHours.h"
#include "core/entities/WeeklyOpeningHours.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// One of the chain's stores, as the store list of the web service gives it. Distance is not sent:
// it is computed on the device from the last known position.
struct Store {
    Q_GADGET
    Q_CLASSINFO("JsonConverter:Distance", "FlexibleDouble")
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString Info1 MEMBER Info1)
    Q_PROPERTY(QString Info2 MEMBER Info2)
    Q_PROPERTY(QString Info3 MEMBER Info3)
    Q_PROPERTY(QString Phone MEMBER Phone)
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::WeeklyOpeningHours>> WeeklyHours MEMBER WeeklyHours)
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::SpecialOpeningHours>> SpecialHours MEMBER SpecialHours)
    Q_PROPERTY(std::shared_ptr<brevinkart::GeoCoordinate> Position MEMBER Position)
    Q_PROPERTY(QString Info4 MEMBER Info4)
    Q_PROPERTY(QString Info5 MEMBER Info5)
    Q_PROPERTY(double Distance MEMBER Distance)

public:
    int Id = 0;
    QString Name;
    QString Info1;
    QString Info2;
    QString Info3;
    QString Phone;
    QList<std::shared_ptr<WeeklyOpeningHours>> WeeklyHours;  // Monday first, Sunday last
    QList<std::shared_ptr<SpecialOpeningHours>> SpecialHours;
    std::shared_ptr<GeoCoordinate> Position;  // null: the store gets no distance
    QString Info4;
    QString Info5;
    double Distance = 0.0;  // kilometres

    // The weekly entry of a weekday (1 = Monday ... 7 = Sunday). The list comes from the web
    // service, so a short list, a missing entry or a day out of range means "no hours for that day"
    // (null), never an out-of-range read.
    std::shared_ptr<WeeklyOpeningHours> WeeklyHoursFor(int dayOfWeek) const;

    // The first special entry dated `day`, or null. Dates compare as wall-clock values (date and
    // time of day as written), not as instants: a store's 24 December 00:00 is 24 December wherever
    // the date was read or the device is.
    std::shared_ptr<SpecialOpeningHours> SpecialHoursFor(const QDateTime& day) const;
};

TOOLKIT_JSON_RECORD(Store)

}  // namespace brevinkart
