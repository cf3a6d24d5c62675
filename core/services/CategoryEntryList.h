#pragma once

#include <optional>

#include "core/entities/CategoryEntry.h"

namespace brevinkart {

// The category entries in the order of the web service's list, read by position. Read-only:
// whoever owns the list loads it; readers see what it holds at the moment they ask.
// UI thread.
class CategoryEntryList {
public:
    virtual ~CategoryEntryList() = default;

    virtual int Count() const = 0;
    // The entry at `index` (from 0); none outside 0..Count()-1.
    virtual std::optional<CategoryEntry> EntryAt(int index) const = 0;
};

}  // namespace brevinkart
