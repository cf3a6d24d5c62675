#pragma once

namespace brevinkart {

// What a page that can be a tab of the tabbed product page offers it: a hook the tabbed page
// calls on the tab that has just become the current one (after the tabs were built, never while
// they are being added). A section tab loads its content there once; the default does nothing.
// UI thread.
class ActivatableTab {
public:
    virtual ~ActivatableTab() = default;
    virtual void OnTabActivated() {}
};

}  // namespace brevinkart
