#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>

#include "core/entities/DataRecord06.h"

namespace brevinkart {

using StoredItems = QList<std::shared_ptr<DataRecord06>>;

// The small list of items kept on the device, identified by Key, and the
// price-display flag that items of Type 2 switch: while such an item is
// stored, prices are shown reduced (the flag is false).
class IListServiceC {
public:
    static constexpr int SpecialType = 2;

    virtual ~IListServiceC() = default;

    // Replaces the item with the same Key (the item moves to the end) or
    // appends it. An item of Type 2 sets the flag to false.
    virtual QCoro::Task<void> SaveItemAsync(std::shared_ptr<DataRecord06> item) = 0;
    virtual QCoro::Task<StoredItems> GetItemsAsync() = 0;
    // 0 for no items, 1 for one, 2 for more.
    virtual QCoro::Task<int> GetItemCountKindAsync() = 0;
    // False when no item has that key. Removing the last item of Type 2 sets a
    // false flag back to true.
    virtual QCoro::Task<bool> RemoveItemAsync(QString key) = 0;
    // Registers an item with the web service and returns the reply's status;
    // an accepted item is stored. A non-success status fails with
    // ApiStatusException; an accepted reply without an item fails with
    // InvalidReplyException; neither stores anything.
    virtual QCoro::Task<int> RegisterItemAsync(QString itemNumber, QString code) = 0;
    // Whether an item of Type 2 is stored; reads the store synchronously.
    virtual bool HasSpecialItem() = 0;
    // Invert and set change the flag only once it exists.
    virtual QCoro::Task<void> ToggleFlagAsync() = 0;
    virtual QCoro::Task<void> SetFlagAsync(bool value) = 0;
    // The flag; true (prices as received) while none is stored.
    virtual QCoro::Task<bool> GetFlagAsync() = 0;
};

}  // namespace brevinkart
