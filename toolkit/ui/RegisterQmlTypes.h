#pragma once

namespace toolkit::ui {

// Makes the page kinds, ToolbarItem and the Resources, Platform and
// NamedValues singletons known to QML as `import Toolkit.Ui`. Safe to call
// more than once; the application object calls it.
void RegisterQmlTypes();

}  // namespace toolkit::ui
