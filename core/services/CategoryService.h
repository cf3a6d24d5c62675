#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>
#include <optional>

#include "core/entities/CategoryEntry.h"
#include "core/services/CachedList.h"
#include "core/services/CategoryEntryList.h"
#include "core/services/CategoryListCache.h"
#include "core/services/ListSource.h"
#include "core/services/RequestContext.h"

namespace brevinkart {

// The chain's category tree in the user's language (ContextA), one GET for
// the whole tree.
class CategoryListSource : public ApiListSource<CategoryEntry> {
public:
    static constexpr const char* kPathTemplate = "categories?lang={0}";
    explicit CategoryListSource(std::shared_ptr<IApiClient> api)
        : ApiListSource(std::move(api), QString::fromLatin1(kPathTemplate)) {}
};

// The category tree for the category screens and the search facets: the
// whole list, kept in memory and in the object cache with its fetch time,
// fetched again when the cached copy is missing or older than a day (the
// rule of the other cached lists). The look-ups answer synchronously from
// the loaded list; callers await LoadAsync first. Before a load (or after a
// failed first one) they find nothing.
//
// Answers are copies: a caller that changes an entry (an image name for one
// screen) changes nothing that others see.
//
// It is also the CategoryEntryList of the views that show a category path: the loaded list by
// position (empty before a load).
//
// Owner: the container, one per application run. UI thread.
class CategoryService : public CategoryEntryList {
public:
    static constexpr const char* kCacheKey = "cached-list/categories";

    CategoryService(std::shared_ptr<ListSource<CategoryEntry>> source, std::shared_ptr<ILocalObjectCache> cache,
                    std::shared_ptr<RequestContext> context, std::shared_ptr<toolkit::IClock> clock = nullptr);

    // Makes sure a fresh enough tree is in memory; `force` fetches it anew.
    // A failing fetch fails the load (NoConnection, a status, an unreadable
    // reply) and leaves what the cache held in memory.
    QCoro::Task<void> LoadAsync(bool force = false);
    bool IsLoaded() const { return list_.Loaded() != nullptr; }

    // The entry with that id, or none.
    std::optional<CategoryEntry> GetCategory(int id) const;
    // The entries whose parent is `id` (0: the top level), in the order of
    // the web service's list.
    QList<CategoryEntry> GetChildren(int id) const;

    void ClearCache() { list_.ClearCache(); }

    int Count() const override;
    std::optional<CategoryEntry> EntryAt(int index) const override;

private:
    std::shared_ptr<RequestContext> context_;
    detail::CachedList<CategoryListCache, CategoryEntry> list_;
};

}  // namespace brevinkart
