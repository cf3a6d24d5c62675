/*
 * Holds one UTC time behind a mutex and derives both readings from it, so Now and UtcNow differ
 * only by the local time zone.
 */
#pragma once

#include <QDateTime>
#include <chrono>
#include <mutex>

#include "toolkit/device/IClock.h"

namespace testsupport {

// A clock that stands still until the test moves it.
class FakeClock final : public toolkit::IClock {
public:
    explicit FakeClock(QDateTime utc = QDateTime(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC)) : utc_(std::move(utc)) {}

    QDateTime Now() const override {
        std::lock_guard lock(mutex_);
        return utc_.toLocalTime();
    }
    QDateTime UtcNow() const override {
        std::lock_guard lock(mutex_);
        return utc_;
    }
    void Set(const QDateTime& time) {
        std::lock_guard lock(mutex_);
        // Converted on the way in, so a local time passed by a test still names the same instant.
        utc_ = time.toUTC();
    }
    void Advance(std::chrono::milliseconds by) {
        std::lock_guard lock(mutex_);
        utc_ = utc_.addMSecs(by.count());
    }

private:
    // Mutable because the const readers lock it as well.
    mutable std::mutex mutex_;
    QDateTime utc_;
};

}  // namespace testsupport
