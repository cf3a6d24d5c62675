#include "app/pages/FeaturePage12.h"

#include <exception>

#include "app/pages/ViewSignals.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

FeaturePage12::FeaturePage12() {
    QQuickItem* tree = toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage12View.qml")),
        {toolkit::ui::Named(QStringLiteral("InfoRoot"), infoRoot_)});
    OnViewSignal(*tree, "restartTapped", [this](const QVariant&) { Restart(); });
}

void FeaturePage12::Restart() {
    // A failure (no root page to show) goes to the unhandled-error handler,
    // as any failure of a button's work does.
    try {
        ServiceResolver::Resolve<IPageFactory>()->ShowNewRootPage();
    } catch (...) {
        toolkit::ReportUnhandledError(std::current_exception());
    }
}

}  // namespace brevinkart
