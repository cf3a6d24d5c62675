/*
 * Keeps the current map in one plain pointer that a leaving map clears only if it is still the
 * current one, so a late leaver does not unseat its successor.
 */
#include "app/shell/ui/UserLocationMap.h"

namespace brevinkart {

namespace {
UserLocationMap* current = nullptr;
}

UserLocationMap::~UserLocationMap() {
    if (current == this) current = nullptr;
}

UserLocationMap* UserLocationMap::Current() { return current; }

void UserLocationMap::BecomeCurrent() { current = this; }

void UserLocationMap::ResignCurrent() {
    if (current == this) current = nullptr;
}

}  // namespace brevinkart
