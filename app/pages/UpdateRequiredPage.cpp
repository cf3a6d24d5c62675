/*
 * Builds the page's whole content during construction, from UpdateRequiredPage.qml in the
 * Brevinkart.Pages module, and adds no behaviour of its own.
 */
#include "app/pages/UpdateRequiredPage.h"

#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

UpdateRequiredPage::UpdateRequiredPage(QQuickItem* parent) : UpdateRequiredPageBase(parent) {
    toolkit::ui::BuildViewTree(*this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"),
                                                                 QStringLiteral("UpdateRequiredPage.qml")));
}

}  // namespace brevinkart
