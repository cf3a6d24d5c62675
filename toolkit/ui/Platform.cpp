/*
 * Gives a platform code its name, or "Other" when it has none.
 */
#include "toolkit/ui/Platform.h"

namespace toolkit::ui {

QString PlatformName(TargetPlatform platform) {
    const QString name = toolkit::PlatformKindName(platform);
    return name.isEmpty() ? QStringLiteral("Other") : name;
}

}  // namespace toolkit::ui
