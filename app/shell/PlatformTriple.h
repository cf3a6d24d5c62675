#pragma once

#include "toolkit/RunningPlatform.h"

namespace brevinkart {

// A value given per platform (iOS, Android, Windows Phone), as the theme tables write them.
// Current() is the running platform's value (toolkit/RunningPlatform.h): the app runs as its iOS
// build everywhere, also on the desktop and in tests; the other two keep the tables complete.
template <typename T>
struct PlatformTriple {
    T iOS;
    T Android;
    T WinPhone;

    const T& Current() const { return toolkit::ForRunningPlatform(iOS, Android, WinPhone); }
};

}  // namespace brevinkart
