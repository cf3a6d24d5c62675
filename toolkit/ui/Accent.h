#pragma once

#include <QColor>
#include <QString>

namespace toolkit::ui {

// The key of the application resource that holds the accent colour of the
// toolkit's own chrome: the navigation bar of a page that sets none, the
// selected tab, the current carousel dot and the buttons of alerts. The
// application puts its theme's colour there before it builds its pages.
inline const QString AccentColorKey = QStringLiteral("AccentColor");

// The colour under AccentColorKey in the running application's resources; the
// toolkit's default when there is no application or the key is not set.
// Chrome takes it when it is made: a later change recolours new pages only.
QColor AccentColor();

}  // namespace toolkit::ui
