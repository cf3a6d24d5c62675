#pragma once

#include <QDateTime>

namespace toolkit {

// Where "now" comes from, so that anything deciding on time (staleness,
// validity windows) can be tested with a clock the test controls.
class IClock {
public:
    virtual ~IClock() = default;
    virtual QDateTime Now() const = 0;     // local time
    virtual QDateTime UtcNow() const = 0;  // UTC
};

class SystemClock final : public IClock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    QDateTime UtcNow() const override { return QDateTime::currentDateTimeUtc(); }
};

}  // namespace toolkit
