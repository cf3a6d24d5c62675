#include "app/pages/FeaturePage08.h"

#include "app/shell/StringResources.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

// Unlike the other sections, it keeps the default back-button title.
FeaturePage08::FeaturePage08(QQuickItem* parent) : FeaturePage08Base(parent) {
    toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage08View.qml")));
    SetTitle(StringResources::FeaturePage08Title());
}

}  // namespace brevinkart
