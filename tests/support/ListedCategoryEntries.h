#pragma once

#include <optional>
#include <vector>

#include "core/services/CategoryEntryList.h"

namespace testsupport {

// The category entries a test sets, by position; none at first, so that category paths show
// nothing.
class ListedCategoryEntries : public brevinkart::CategoryEntryList {
public:
    std::vector<brevinkart::CategoryEntry> Entries;
    int Count() const override { return static_cast<int>(Entries.size()); }
    std::optional<brevinkart::CategoryEntry> EntryAt(int index) const override {
        if (index < 0 || index >= Count()) return std::nullopt;
        return Entries[index];
    }
};

}  // namespace testsupport
