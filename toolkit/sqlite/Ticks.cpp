#include "toolkit/sqlite/Ticks.h"

namespace toolkit::sqlite {

qint64 DateTimeToTicks(const QDateTime& value) {
    return kTicksAtUnixEpoch + value.toMSecsSinceEpoch() * kTicksPerMillisecond;
}

QDateTime TicksToDateTime(qint64 ticks) {
    const qint64 sinceEpoch = ticks - kTicksAtUnixEpoch;
    // Floor division: ticks before 1970 must not round towards the epoch.
    qint64 msecs = sinceEpoch / kTicksPerMillisecond;
    if (sinceEpoch % kTicksPerMillisecond < 0) --msecs;
    return QDateTime::fromMSecsSinceEpoch(msecs);
}

}  // namespace toolkit::sqlite
