#pragma once

namespace brevinkart {

// What a page that can be a tab of the product page offers the tabbed page: the tabbed page
// calls OnTabActivated on the tab that has just become the current one (never while it is
// still adding its tabs). A section tab loads its content on its first activation and does
// nothing on later ones; its appearing runs the same load, so whichever comes first loads and
// the other finds the work done or under way.
//
// The tabbed page hands a section its product before the tab is added: SetDetails on the
// section's view model with the loader's details model (the media tab: SetDetailValue with the
// video addresses). UI thread.
class ActivatableTab {
public:
    virtual ~ActivatableTab() = default;
    virtual void OnTabActivated() {}
};

}  // namespace brevinkart
