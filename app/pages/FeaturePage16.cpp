/*
 * Builds the facts page; appearing and tab activation both end in Load, which has the view model
 * build the rows.
 */
#include "app/pages/FeaturePage16.h"

#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

FeaturePage16::FeaturePage16(QQuickItem* parent) : FeaturePage16Base(parent) {
    toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage16View.qml")));
    SetTitle(StringResources::FeaturePage16Title());
    SetBackButtonTitle(EmptyBackButtonTitle());
}

// May be called repeatedly: once IsLoaded is true, a further call leaves the rows alone.
void FeaturePage16::Load() {
    if (!ViewModel()->IsLoaded()) ViewModel()->BuildRows();
}

}  // namespace brevinkart
