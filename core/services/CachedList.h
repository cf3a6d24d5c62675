#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/services/ILocalObjectCache.h"
#include "core/services/InvalidReplyException.h"
#include "core/services/ListSource.h"
#include "toolkit/device/IClock.h"

namespace brevinkart {

Q_DECLARE_LOGGING_CATEGORY(lcCachedLists)

namespace detail {

// The time-stamped list behind a cached list service: held in memory, kept
// whole in the object cache under one key, fetched again when it is missing,
// older than the refresh span, or a reload is forced. Container is a record
// with Timestamp and Items (a list of shared Item).
template <typename Container, typename Item>
class CachedList {
public:
    // A cached copy older than this is fetched again.
    static constexpr qint64 kRefreshSpanDays = 1;

    CachedList(std::shared_ptr<ListSource<Item>> source, std::shared_ptr<ILocalObjectCache> cache,
               std::shared_ptr<toolkit::IClock> clock, QString key)
        : source_(std::move(source)), cache_(std::move(cache)), clock_(std::move(clock)), key_(std::move(key)) {
        if (!source_) throw std::invalid_argument("A cached list needs a list source");
        if (!cache_) throw std::invalid_argument("A cached list needs an object cache");
        if (!clock_) clock_ = std::make_shared<toolkit::SystemClock>();
    }

    const std::shared_ptr<Container>& Loaded() const { return container_; }

    void ClearCache() {
        container_.reset();
        cache_->Remove(key_);
    }

    // The list held (in memory and in the object cache) no longer counts as
    // fresh: the next load fetches it, also a load that is not forced, and
    // also after a restart. Until a fetch succeeds the list stays readable.
    void MarkStale() {
        stale_ = true;
        if (!container_) container_ = ReadCachedCopy();
        if (!container_) return;
        container_->Timestamp = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
        SaveCache();
    }

    // False (and nothing written) while nothing is loaded.
    bool SaveCache() { return container_ && cache_->Set(key_, container_); }

    // Makes sure a fresh enough list is in memory. A failing fetch leaves the
    // cached copy as it was and the copy read from the cache in memory. A new
    // container starts with its other fields at their defaults (the store
    // list's map position at (0, 0)).
    QCoro::Task<void> LoadAsync(QString context, bool force) {
        if (!force && !stale_ && container_ && !container_->Items.isEmpty()) co_return;

        container_ = ReadCachedCopy();
        if (!force && container_ && !IsStale(*container_)) co_return;

        std::optional<QList<std::shared_ptr<Item>>> items = co_await source_->GetItemsAsync(std::move(context));
        if (!items) throw InvalidReplyException(QStringLiteral("The web service sent no list for %1").arg(key_));
        for (qsizetype i = 0; i < items->size(); ++i) {
            if (!items->at(i))
                throw InvalidReplyException(
                    QStringLiteral("The list for %1 has an empty element at %2").arg(key_).arg(i));
        }
        auto fetched = std::make_shared<Container>();
        fetched->Items = std::move(*items);
        fetched->Timestamp = clock_->Now();
        container_ = std::move(fetched);
        stale_ = false;
        SaveCache();
    }

private:
    bool IsStale(const Container& container) const {
        return container.Timestamp.addDays(kRefreshSpanDays) < clock_->Now();
    }

    // A copy that cannot be read (a foreign or damaged row, an empty element)
    // counts as missing, so the next fetch replaces it instead of failing
    // every load.
    std::shared_ptr<Container> ReadCachedCopy() {
        std::shared_ptr<Container> stored;
        try {
            stored = cache_->Get<std::shared_ptr<Container>>(key_);
        } catch (const std::exception& error) {
            qCWarning(lcCachedLists) << "Ignoring the unreadable cached copy:" << error.what();
            return nullptr;
        }
        if (stored && stored->Items.contains(nullptr)) {
            qCWarning(lcCachedLists) << "Ignoring a cached copy with an empty element under" << key_;
            return nullptr;
        }
        return stored;
    }

    std::shared_ptr<ListSource<Item>> source_;
    std::shared_ptr<ILocalObjectCache> cache_;
    std::shared_ptr<toolkit::IClock> clock_;
    QString key_;
    std::shared_ptr<Container> container_;
    bool stale_ = false;
};

}  // namespace detail

}  // namespace brevinkart
