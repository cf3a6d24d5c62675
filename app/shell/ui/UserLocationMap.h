#pragma once

namespace brevinkart {

// A map that can show the device's position: the store map page. The
// application switches it off when it goes to the background and back on (as
// the customer's setting says) when it returns. The map on screen is Current:
// it becomes so when it appears and resigns when it leaves or goes.
class UserLocationMap {
public:
    virtual ~UserLocationMap();

    virtual void ShowUserLocation() = 0;
    virtual void HideUserLocation() = 0;

    // The newest map, or null when none exists. UI thread only.
    static UserLocationMap* Current();

protected:
    void BecomeCurrent();
    // No longer Current (nothing when another map is).
    void ResignCurrent();
};

}  // namespace brevinkart
