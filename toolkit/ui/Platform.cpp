#include "toolkit/ui/Platform.h"

namespace toolkit::ui {

QString PlatformName(TargetPlatform platform) {
    switch (platform) {
        case TargetPlatform::iOS:
            return QStringLiteral("iOS");
        case TargetPlatform::Android:
            return QStringLiteral("Android");
        case TargetPlatform::WinPhone:
            return QStringLiteral("WinPhone");
        case TargetPlatform::Other:
            break;
    }
    return QStringLiteral("Other");
}

}  // namespace toolkit::ui
