#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "app/shell/DayOpeningHours.h"
#include "core/entities/Store.h"
#include "core/services/IStoreListService.h"
#include "core/services/LocationService.h"
#include "toolkit/device/IClock.h"

namespace brevinkart {

// Answers the store screens' two questions about the chain's stores: how far each store is from
// the device, and when a store is open on a given day. Works on the cached store list and the
// device position; keeps no state of its own (distances live in the Store records, and the
// position they were computed for is the store list's map position).
class OpeningHoursService {
public:
    // For code the container does not create: the location service comes from the installed
    // container (ServiceResolver), the clock is the system's. The container itself uses the
    // constructor below.
    explicit OpeningHoursService(std::shared_ptr<IStoreListService> storeList);
    // A null argument is refused with std::invalid_argument. The clock decides what "today" is.
    OpeningHoursService(std::shared_ptr<IStoreListService> storeList, std::shared_ptr<LocationService> location,
                        std::shared_ptr<toolkit::IClock> clock = std::make_shared<toolkit::SystemClock>());

    // The store list with every distance brought up to date for the device's position; absent
    // while the store list service has none.
    std::optional<QList<std::shared_ptr<Store>>> GetStores();
    // The same stores as a sequence of its own.
    std::optional<QList<std::shared_ptr<Store>>> GetStoreSequence();
    std::shared_ptr<Store> FindStore(int id) const;

    // Recomputes the distance of every store with a position, unless the device is still at the
    // given last position. Returns whether it recomputed. Stores without a position keep theirs.
    bool UpdateDistances(const QList<std::shared_ptr<Store>>& stores, double lastLatitude, double lastLongitude);

    // Null when the store is unknown.
    std::optional<DayOpeningHours> GetTodayOpeningHours(int id) const;
    // Today and the count - 1 days after it, in order; absent when the store is unknown.
    std::optional<QList<DayOpeningHours>> GetOpeningHoursForDays(int id, int count) const;

    // The hours of one day: a special entry dated exactly `date` (wall-clock value, time of day
    // included) wins; otherwise the weekly entry of the date's weekday. A weekly list too short
    // for that day gives a record without times ("no hours").
    static DayOpeningHours GetOpeningHours(const Store& store, const QDateTime& date);

    // Reads "HH:MM-HH:MM" into times on the date. A time the text does not give stays unset: no
    // hyphen or no colon in the closing part leaves Closes unset, an opening part that is not
    // exactly hours:minutes leaves both unset, and a part that is not a number leaves both unset.
    // 24:00 as closing time is the end of the day (00:00 of the next day); any other time outside
    // 00:00-23:59 is unset. A note that is not blank is kept without its surrounding blanks.
    static DayOpeningHours ParseOpeningHours(const QDateTime& date, const QString& hours, bool isClosed,
                                             const QString& note);

private:
    void RefreshDistances(const QList<std::shared_ptr<Store>>& stores);
    QDateTime Today() const;

    std::shared_ptr<IStoreListService> storeList_;
    std::shared_ptr<LocationService> location_;
    std::shared_ptr<toolkit::IClock> clock_;
};

}  // namespace brevinkart
