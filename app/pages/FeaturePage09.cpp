/*
 * Connects the rows and button of the saved lists view to the view model's select, delete and
 * new-list commands. Selecting runs straight through under the busy flag, while removal goes
 * through a coroutine that waits for the user's answer before it deletes.
 */
#include "app/pages/FeaturePage09.h"

#include <QPointer>

#include "app/shell/IconFiles.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/text/Format.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

FeaturePage09::FeaturePage09(QQuickItem* parent) : FeaturePage09Base(parent) {
    toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage09View.qml")),
        {toolkit::ui::Named(QStringLiteral("EntryList"), entryList_)});
    SetTitle(StringResources::FeaturePage09Title());
    SetBackButtonTitle(EmptyBackButtonTitle());
}

QUrl FeaturePage09::RowActionIcon() { return IconFiles::Url(IconFiles::RowActionIcon); }

void FeaturePage09::selectRow(const QVariant& item) {
    if (item.isNull() || !item.isValid()) return;
    SavedListsViewModel* viewModel = ViewModel();
    if (viewModel->IsBusy()) return;
    viewModel->SetIsBusy(true);
    // Clearing the index means no row stays marked, so the same row can be chosen again later.
    entryList_->setProperty("currentIndex", -1);
    entryList_->setEnabled(false);
    viewModel->SelectListCommand()->Execute(item.toString());
    entryList_->setEnabled(true);
    viewModel->SetIsBusy(false);
}

void FeaturePage09::removeRow(const QString& item) { toolkit::FireAndForget(ConfirmRemoveAsync(item)); }

void FeaturePage09::newList() { ViewModel()->NewListCommand()->Execute(); }

// The name is taken by value because the coroutine goes on after removeRow has returned and its
// reference may be gone.
QCoro::Task<void> FeaturePage09::ConfirmRemoveAsync(QString item) {
    QPointer<FeaturePage09> self(this);
    auto asking =
        DisplayAlert(toolkit::Format(StringResources::EntryConfirmFormat(), item), StringResources::EntryConfirmText(),
                     StringResources::AcceptButtonText(), StringResources::CancelButtonText());
    const bool accepted = co_await std::move(asking);
    // The page may be destroyed while the alert is open, so self is tested before the view model
    // is reached.
    if (self && accepted) ViewModel()->DeleteListCommand()->Execute(item);
}

}  // namespace brevinkart
