#pragma once

#include <QString>

namespace toolkit {

// The platforms the app knows, by the codes that per-platform values use.
enum class PlatformKind { Other = 0, iOS = 1, Android = 2, WinPhone = 3 };

// The platform this build runs as: the app is an iOS app, also where it runs
// on a desktop for development and tests. The one place that says so.
constexpr PlatformKind RunningPlatform() { return PlatformKind::iOS; }

// "iOS", "Android" or "WinPhone"; empty for Other and any other value.
QString PlatformKindName(PlatformKind platform);

// Picks the running platform's value of a per-platform triple (the iOS one
// for a platform without a value of its own).
template <typename T>
const T& ForRunningPlatform(const T& iOS, const T& android, const T& winPhone) {
    switch (RunningPlatform()) {
        case PlatformKind::Android:
            return android;
        case PlatformKind::WinPhone:
            return winPhone;
        case PlatformKind::iOS:
        case PlatformKind::Other:
            break;
    }
    return iOS;
}

}  // namespace toolkit
