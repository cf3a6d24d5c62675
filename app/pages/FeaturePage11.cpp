/*
 * Builds the information page from its QML file and connects the view's continueTapped signal to
 * the view model's command, which opens the next page.
 */
#include "app/pages/FeaturePage11.h"

#include "app/pages/ViewSignals.h"
#include "app/shell/ui/PageRoutines.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

FeaturePage11::FeaturePage11() {
    QQuickItem* tree = toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage11View.qml")),
        {toolkit::ui::Named(QStringLiteral("InfoScrollView"), infoScrollView_),
         toolkit::ui::Named(QStringLiteral("InfoHeadingLabel"), infoHeadingLabel_)});
    // The signal's argument is ignored, since the command needs no input.
    OnViewSignal(*tree, "continueTapped", [this](const QVariant&) { ViewModel()->OpenPageKind1Command()->Execute(); });
    SetBackButtonTitle(EmptyBackButtonTitle());
}

}  // namespace brevinkart
