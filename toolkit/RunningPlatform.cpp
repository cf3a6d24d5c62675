/*
 * Gives a platform kind its text through a switch without a default label, so compilers can warn
 * when a new kind lacks a case.
 */
#include "toolkit/RunningPlatform.h"

namespace toolkit {

QString PlatformKindName(PlatformKind platform) {
    switch (platform) {
        case PlatformKind::iOS:
            return QStringLiteral("iOS");
        case PlatformKind::Android:
            return QStringLiteral("Android");
        case PlatformKind::WinPhone:
            return QStringLiteral("WinPhone");
        case PlatformKind::Other:
            break;
    }
    return {};
}

}  // namespace toolkit
