#pragma once

#include <memory>
#include <mutex>

#include "core/services/IApiClient.h"
#include "core/services/IProductListService.h"
#include "core/services/RequestContext.h"
#include "core/services/SettingsStore.h"

namespace brevinkart {

// Keeps all saved lists as one value of the settings store. Every change
// reads, changes and writes the whole value in one step under a lock, so
// overlapping changes (from any caller, on any thread) all persist.
class ProductListService : public IProductListService {
public:
    static constexpr const char* kSettingsKey = "saved-product-lists";
    static constexpr const char* kSharePath = "lists/shared";
    static constexpr const char* kSharedListTemplate = "lists/shared/{0}";

    // `context` gives the context texts sent with a shared list.
    ProductListService(std::shared_ptr<SettingsStore> store, std::shared_ptr<IApiClient> api,
                       std::shared_ptr<RequestContext> context);

    QCoro::Task<void> AddOrIncrementAsync(std::shared_ptr<ProductListEntry> entry, QString listName) override;
    QCoro::Task<void> RemoveAsync(std::shared_ptr<ProductListEntry> entry, QString listName) override;
    QCoro::Task<void> DeleteListAsync(QString listName) override;
    QCoro::Task<bool> ContainsAsync(QString listName) override;
    QCoro::Task<ProductListEntries> GetListAsync(QString listName) override;
    QCoro::Task<ProductLists> GetListsAsync() override;
    QCoro::Task<QString> ShareListAsync(QList<std::shared_ptr<DataRecord17>> payload) override;
    QCoro::Task<std::shared_ptr<DataRecord16>> GetSharedListAsync(QString identifier) override;
    QCoro::Task<void> ClearAsync() override;

    // Whether a text is a list identifier as ShareListAsync makes them.
    static bool IsShareId(const QString& identifier);

private:
    // The stored lists; a stored value with an empty list or entry, or an
    // entry without a product, fails with StoredValueError.
    ProductLists ReadLists();
    void WriteLists(const ProductLists& lists);

    std::shared_ptr<SettingsStore> store_;
    std::shared_ptr<IApiClient> api_;
    std::shared_ptr<RequestContext> context_;
    // One for all instances: they share the one stored value.
    static std::mutex writeLock_;
};

}  // namespace brevinkart
