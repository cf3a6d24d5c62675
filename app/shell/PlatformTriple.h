#pragma once

namespace brevinkart {

// A value given per platform (iOS, Android, Windows Phone), as the theme tables write them. The
// app runs as its iOS build everywhere (also on the desktop and in tests), so Current() is the
// iOS value; the other two are kept so the tables stay complete.
template <typename T>
struct PlatformTriple {
    T iOS;
    T Android;
    T WinPhone;

    const T& Current() const { return iOS; }
};

}  // namespace brevinkart
