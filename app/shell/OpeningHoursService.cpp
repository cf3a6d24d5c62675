/*
 * Measures how far stores lie from the device and turns their opening-hours texts into dated
 * times. Distance queries take the cached store list and recalculate when the device position
 * differs from the one kept in the store list service, then record the new position there. Hours
 * queries look up one store, choose its special or weekly entry for a day and parse the text. Days
 * are built at local midnight from the injected clock, which is also what special entries are
 * matched against.
 */
#include "app/shell/OpeningHoursService.h"

#include <QStringList>
#include <stdexcept>

#include "core/services/CommonExtensions.h"
#include "core/services/ServiceResolver.h"

namespace brevinkart {

namespace {

// A decimal integer, blanks around it allowed; nothing for anything else.
std::optional<int> ParseNumber(const QString& text) {
    // toInt also clears ok when the number doesn't fit an int, so an overlong digit string counts
    // as no number.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

// 24:00 fails here, so it can't be an opening time; ReadTimes lets it through for closing only.
bool IsTimeOfDay(int hour, int minute) { return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59; }

// Expects an hour and minute already checked by the caller. 24:00 needs its own branch because
// QTime has no hour 24: on 5 March it becomes 6 March 00:00. The time of day in the given date is
// dropped.
QDateTime At(const QDateTime& date, int hour, int minute) {
    if (hour == 24 && minute == 0) return QDateTime(date.date().addDays(1), QTime(0, 0));
    return QDateTime(date.date(), QTime(hour, minute));
}

// Sets Opens (and then Closes) from "HH:MM-HH:MM"; see ParseOpeningHours.
void ReadTimes(const QDateTime& date, const QString& hours, DayOpeningHours& result) {
    // split returns at least one part even for an empty text, so at(0) is valid and an empty text
    // ends at the size check below.
    const QStringList parts = hours.split(QLatin1Char('-'));
    const QStringList opening = parts.at(0).split(QLatin1Char(':'));
    if (opening.size() != 2) return;
    const auto openHour = ParseNumber(opening.at(0));
    const auto openMinute = ParseNumber(opening.at(1));
    if (!openHour || !openMinute || !IsTimeOfDay(*openHour, *openMinute)) return;
    // Set before the closing part is looked at, so "08:00" or "08:00-20" still yields an opening
    // time.
    result.Opens = At(date, *openHour, *openMinute);

    if (parts.size() < 2) return;
    const QStringList closing = parts.at(1).split(QLatin1Char(':'));
    if (closing.size() < 2) return;
    const auto closeHour = ParseNumber(closing.at(0));
    const auto closeMinute = ParseNumber(closing.at(1));
    if (!closeHour || !closeMinute) {
        // Not a number at all: the text is garbage, so neither time is trusted.
        result.Opens = QDateTime();
        return;
    }
    const bool endOfDay = *closeHour == 24 && *closeMinute == 0;
    // Numbers out of range are treated more mildly than non-numbers: "08:00-25:00" keeps Opens and
    // leaves Closes unset, while "08:00-xx:00" has cleared both above.
    if (endOfDay || IsTimeOfDay(*closeHour, *closeMinute)) result.Closes = At(date, *closeHour, *closeMinute);
}

}  // namespace

OpeningHoursService::OpeningHoursService(std::shared_ptr<IStoreListService> storeList)
    : OpeningHoursService(std::move(storeList), ServiceResolver::Resolve<LocationService>()) {}

OpeningHoursService::OpeningHoursService(std::shared_ptr<IStoreListService> storeList,
                                         std::shared_ptr<LocationService> location,
                                         std::shared_ptr<toolkit::IClock> clock)
    : storeList_(std::move(storeList)), location_(std::move(location)), clock_(std::move(clock)) {
    // Tests the members, since the moves have already emptied the parameters.
    if (!storeList_ || !location_ || !clock_) {
        throw std::invalid_argument("OpeningHoursService needs a store list, a location service and a clock");
    }
}

std::optional<QList<std::shared_ptr<Store>>> OpeningHoursService::GetStores() {
    auto stores = storeList_->Stores();
    // Leaves before the map position is touched, so an absent list doesn't mark the current
    // position as measured.
    if (!stores) return std::nullopt;
    RefreshDistances(*stores);
    return stores;
}

std::optional<QList<std::shared_ptr<Store>>> OpeningHoursService::GetStoreSequence() {
    const auto sequence = storeList_->Stores();
    if (!sequence) return std::nullopt;
    // The copied list holds pointers to the same Store records, so the distances written through
    // it show in the returned sequence too.
    RefreshDistances(QList<std::shared_ptr<Store>>(*sequence));
    return sequence;
}

std::shared_ptr<Store> OpeningHoursService::FindStore(int id) const { return storeList_->FindById(id); }

void OpeningHoursService::RefreshDistances(const QList<std::shared_ptr<Store>>& stores) {
    const GeoCoordinate last = storeList_->MapPosition();
    // The position is stored only after a recalculation, and the comparison must use the old one:
    // storing it first would make the positions equal and leave the distances stale.
    if (UpdateDistances(stores, last.Latitude, last.Longitude)) storeList_->SetMapPosition(location_->Position());
}

bool OpeningHoursService::UpdateDistances(const QList<std::shared_ptr<Store>>& stores, double lastLatitude,
                                          double lastLongitude) {
    const GeoCoordinate device = location_->Position();
    // Exact comparison without tolerance: the smallest move recalculates the whole list.
    if (device.Latitude == lastLatitude && device.Longitude == lastLongitude) return false;
    for (const auto& store : stores) {
        if (!store || !store->Position) continue;
        store->Distance = CommonExtensions::DistanceInKilometres(device.Latitude, device.Longitude,
                                                                 store->Position->Latitude, store->Position->Longitude);
    }
    return true;
}

QDateTime OpeningHoursService::Today() const { return QDateTime(clock_->Now().date(), QTime(0, 0)); }

std::optional<DayOpeningHours> OpeningHoursService::GetTodayOpeningHours(int id) const {
    const auto store = FindStore(id);
    if (!store) return std::nullopt;
    return GetOpeningHours(*store, Today());
}

std::optional<QList<DayOpeningHours>> OpeningHoursService::GetOpeningHoursForDays(int id, int count) const {
    const auto store = FindStore(id);
    if (!store) return std::nullopt;
    const QDateTime today = Today();
    QList<DayOpeningHours> days;
    // Each day is rebuilt at midnight from one reading of the clock, so the days stay consecutive
    // even if midnight passes during the loop. A count of 0 or less gives an empty list.
    for (int i = 0; i < count; ++i)
        days.append(GetOpeningHours(*store, QDateTime(today.date().addDays(i), QTime(0, 0))));
    return days;
}

DayOpeningHours OpeningHoursService::GetOpeningHours(const Store& store, const QDateTime& date) {
    // A special entry replaces the weekly one entirely, even when its text yields no times.
    if (const auto special = store.SpecialHoursFor(date)) {
        return ParseOpeningHours(date, special->Hours, special->IsClosed, special->Note);
    }
    // Monday is the first weekly entry and Sunday the seventh. The list comes from the web
    // service: a short one (or a missing entry) means no hours for that day, not a crash.
    const auto weekly = store.WeeklyHoursFor(date.date().dayOfWeek());
    if (!weekly) return DayOpeningHours{};
    return ParseOpeningHours(date, weekly->Hours, weekly->IsClosed, QString());
}

DayOpeningHours OpeningHoursService::ParseOpeningHours(const QDateTime& date, const QString& hours, bool isClosed,
                                                       const QString& note) {
    DayOpeningHours result;
    // Closed flag and times are independent: a closed day whose text holds times keeps them, so
    // callers must check IsClosed as well.
    result.IsClosed = isClosed;
    ReadTimes(date, hours, result);
    if (!note.trimmed().isEmpty()) result.Note = note.trimmed();
    return result;
}

}  // namespace brevinkart
