#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace toolkit::sqlite {

// Date-times are stored as ticks: 100-nanosecond intervals since
// 0001-01-01 00:00 UTC. The stored value is the instant (not the wall-clock
// reading), so a value written in one time zone reads back as the same moment
// in another. QDateTime holds milliseconds, so ticks below a millisecond are
// dropped on reading.
inline constexpr qint64 kTicksPerMillisecond = 10'000;
inline constexpr qint64 kTicksAtUnixEpoch = 621'355'968'000'000'000;

qint64 DateTimeToTicks(const QDateTime& value);
// Returns the moment in local time.
QDateTime TicksToDateTime(qint64 ticks);

}  // namespace toolkit::sqlite
