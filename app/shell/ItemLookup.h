#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>
#include <optional>

#include "core/services/ICachedListServiceA.h"

namespace brevinkart {

// Look-ups over the first cached list for code that only needs its items.
class ItemLookup {
public:
    // A null list service is refused with std::invalid_argument.
    explicit ItemLookup(std::shared_ptr<ICachedListServiceA> list);

    // The list as the service holds it now; absent until it is loaded.
    std::optional<QList<std::shared_ptr<DataRecord04>>> GetAll() const;
    // The first item whose Id is the number; null when none is (or nothing is loaded).
    std::shared_ptr<DataRecord04> FindByNumber(int number) const;
    QCoro::Task<void> Refresh(bool force);

private:
    std::shared_ptr<ICachedListServiceA> list_;
};

}  // namespace brevinkart
