/*
 * Builds the list of kinds and passes a tapped entry from the view's signal to whatever view model
 * is the binding context at that moment. The page keeps no choice of its own.
 */
#include "app/pages/FeaturePage33.h"

#include "app/pages/CardPagesLook.h"
#include "app/pages/ViewSignals.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "app/viewmodels/FormKindChoiceViewModel.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

FeaturePage33::FeaturePage33() {
    SetBackgroundColor(CardPagesLook::PageColor());
    SetTitle(StringResources::MessageFormHeading());
    QQuickItem* tree = toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage33View.qml")),
        {toolkit::ui::Named(QStringLiteral("KindList"), kindList_)});
    OnViewSignal(*tree, "entryTapped", [this](const QVariant& entry) { SelectEntry(entry); });
    SetBackButtonTitle(EmptyBackButtonTitle());
}

void FeaturePage33::SelectEntry(const QVariant& entry) {
    // The cast gives null when no view model of this type is bound; the entry is then dropped, yet
    // the list's selection is still cleared.
    if (auto* choice = qobject_cast<FormKindChoiceViewModel*>(BindingContext())) choice->SetSelectedEntry(entry);
    kindList_->setProperty("currentIndex", -1);
}

}  // namespace brevinkart
