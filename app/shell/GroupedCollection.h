#pragma once

#include <QVariant>

#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

// One group of a grouped list: the group's items and the Key its header shows. Key does not
// notify; set it before the group is shown.
template <typename T>
class GroupedCollection : public toolkit::ObservableCollection<T> {
public:
    explicit GroupedCollection(QVariant key) : Key(std::move(key)) {}

    QVariant Key;
};

}  // namespace brevinkart
