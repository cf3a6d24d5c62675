/*
 * Answers look-ups in the category tree from one flat list that a CachedList loads and keeps. Each
 * answer walks that list or indexes it and returns copies, so LoadAsync has to complete first.
 */
#include "core/services/CategoryService.h"

#include <stdexcept>

namespace brevinkart {

CategoryService::CategoryService(std::shared_ptr<ListSource<CategoryEntry>> source,
                                 std::shared_ptr<ILocalObjectCache> cache, std::shared_ptr<RequestContext> context,
                                 std::shared_ptr<toolkit::IClock> clock)
    : context_(std::move(context)),
      list_(std::move(source), std::move(cache), std::move(clock), QString::fromLatin1(kCacheKey)) {
    // Tests the member because the parameter has already been moved from.
    if (!context_) throw std::invalid_argument("CategoryService needs a request context");
}

QCoro::Task<void> CategoryService::LoadAsync(bool force) { co_await list_.LoadAsync(context_->ContextA(), force); }

std::optional<CategoryEntry> CategoryService::GetCategory(int id) const {
    if (!list_.Loaded()) return std::nullopt;
    for (const auto& entry : list_.Loaded()->Items) {
        // The entry needs no null test: CachedList refuses fetched lists and ignores cached copies
        // that contain an empty element.
        if (entry->Id == id) return *entry;
    }
    return std::nullopt;
}

// Finds direct children only. With ids 1, 2 and 3 whose parents are 0, 1 and 2, asking for 1
// returns just entry 2.
QList<CategoryEntry> CategoryService::GetChildren(int id) const {
    QList<CategoryEntry> children;
    if (!list_.Loaded()) return children;
    for (const auto& entry : list_.Loaded()->Items) {
        if (entry->ParentId == id) children.append(*entry);
    }
    return children;
}

int CategoryService::Count() const { return list_.Loaded() ? static_cast<int>(list_.Loaded()->Items.size()) : 0; }

std::optional<CategoryEntry> CategoryService::EntryAt(int index) const {
    if (index < 0 || index >= Count()) return std::nullopt;
    // Count() is 0 while nothing is loaded, so an index that passed the range check proves the
    // container exists.
    const auto& entry = list_.Loaded()->Items.at(index);
    if (!entry) return std::nullopt;
    return *entry;
}

}  // namespace brevinkart
