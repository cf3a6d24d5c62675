#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>

#include "core/entities/DataRecord16.h"
#include "core/entities/DataRecord17.h"
#include "core/services/SavedProductList.h"

namespace brevinkart {

// The user's named product lists, kept on the device, and list sharing
// through the web service. Entries of a list are told apart by Product->Id.
class IProductListService {
public:
    virtual ~IProductListService() = default;

    // Adds the entry to the named list (created when missing): a new product
    // gets quantity 1 unless one is given; for a product already listed a
    // given quantity replaces the old one, no quantity adds one. A null entry
    // only creates the list.
    virtual QCoro::Task<void> AddOrIncrementAsync(std::shared_ptr<ProductListEntry> entry, QString listName) = 0;
    // Removes the entry's product from the list; std::out_of_range when there
    // is no list of that name.
    virtual QCoro::Task<void> RemoveAsync(std::shared_ptr<ProductListEntry> entry, QString listName) = 0;
    virtual QCoro::Task<void> DeleteListAsync(QString listName) = 0;
    virtual QCoro::Task<bool> ContainsAsync(QString listName) = 0;
    // The named list; empty (never failing) for an empty or unknown name.
    virtual QCoro::Task<ProductListEntries> GetListAsync(QString listName) = 0;
    virtual QCoro::Task<ProductLists> GetListsAsync() = 0;
    // Posts the entries under a new identifier and returns it.
    virtual QCoro::Task<QString> ShareListAsync(QList<std::shared_ptr<DataRecord17>> payload) = 0;
    // The shared list of that identifier; null when the web service has none.
    // An identifier that is not of the form ShareListAsync makes fails with
    // std::invalid_argument before anything is sent.
    virtual QCoro::Task<std::shared_ptr<DataRecord16>> GetSharedListAsync(QString identifier) = 0;
    // Removes all lists; std::out_of_range when none are stored.
    virtual QCoro::Task<void> ClearAsync() = 0;
};

}  // namespace brevinkart
