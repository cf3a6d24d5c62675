/*
 * Forwards to a shared list service and keeps no items itself, so each look-up asks the service
 * again.
 */
#include "app/shell/ItemLookup.h"

#include <stdexcept>

namespace brevinkart {

ItemLookup::ItemLookup(std::shared_ptr<ICachedListServiceA> list) : list_(std::move(list)) {
    if (!list_) throw std::invalid_argument("ItemLookup needs a list service");
}

std::optional<QList<std::shared_ptr<DataRecord04>>> ItemLookup::GetAll() const { return list_->Items(); }

std::shared_ptr<DataRecord04> ItemLookup::FindByNumber(int number) const {
    const auto items = list_->Items();
    if (!items) return nullptr;
    for (const auto& item : *items) {
        // Null entries are skipped; with duplicate Ids the earliest in list order wins.
        if (item && item->Id == number) return item;
    }
    return nullptr;
}

QCoro::Task<void> ItemLookup::Refresh(bool force) { return list_->LoadAsync(force); }

}  // namespace brevinkart
