#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTime>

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

    // Open from 00:00 to 24:00 of the day: the store does not close that day, and the two times
    // would read as the same clock time.
    bool IsWholeDay() const {
        return HasOpens() && HasCloses() && Opens.time() == QTime(0, 0) && Closes == Opens.addDays(1);
    }

    // How the store screens write a time of day.
    static inline const QString TimeFormat = QStringLiteral("HH:mm");
    // The opening time as the store screens write it.
    QString OpensText() const { return Opens.toString(TimeFormat); }
    // The closing time as the store screens write it; a store that closes at midnight closes at
    // "24:00", never at the "00:00" that reads as the start of the day.
    QString ClosesText() const {
        if (HasOpens() && HasCloses() && Closes.date() > Opens.date() && Closes.time() == QTime(0, 0))
            return QStringLiteral("24:00");
        return Closes.toString(TimeFormat);
    }
    // How the store screens write a span of hours, {0} the opening and {1} the closing time
    // ("08:00–20:00"): one form on every screen, an en dash without spaces, as both languages
    // write a span of times.
    static inline const QString RangeFormat = QStringLiteral("{0}\u2013{1}");
};

}  // namespace brevinkart
