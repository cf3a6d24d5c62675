#pragma once

namespace brevinkart {

// The new value of the activity flag, handed to ApiActivityChanged handlers.
struct ApiActivityEventArgs {
    explicit ApiActivityEventArgs(bool isActive) : IsActive(isActive) {}
    bool IsActive = false;
};

}  // namespace brevinkart
