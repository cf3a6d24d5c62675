#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

namespace brevinkart {

// One day's opening hours of a store. Opens and Closes carry the day's date with the time of
// day; an unset time is a null QDateTime (the hours text did not give it). Closes may be 00:00
// of the next day for a store that closes at midnight.
struct DayOpeningHours {
    Q_GADGET
    Q_PROPERTY(QDateTime Opens MEMBER Opens)
    Q_PROPERTY(QDateTime Closes MEMBER Closes)
    Q_PROPERTY(QString Note MEMBER Note)
    Q_PROPERTY(bool IsClosed MEMBER IsClosed)

public:
    QDateTime Opens;
    QDateTime Closes;
    QString Note;  // null unless the day has a note that is not blank
    bool IsClosed = false;

    bool HasOpens() const { return Opens.isValid(); }
    bool HasCloses() const { return Closes.isValid(); }
};

}  // namespace brevinkart
