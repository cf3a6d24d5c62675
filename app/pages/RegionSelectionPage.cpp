/*
 * Turns a tapped row into a confirmed change of region. The view calls selectRegion, which looks
 * up the entry and starts OnItemSelected; that drops taps that change nothing, asks for
 * confirmation and passes the entry to the view model's command. The entry is kept in lastChoice_,
 * from which the retry alert runs the same command again.
 */
#include "app/pages/RegionSelectionPage.h"

#include <QPointer>

#include "app/pages/RegionIcons.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

RegionSelectionPage::RegionSelectionPage(QQuickItem* parent) : RegionSelectionPageBase(parent) {
    toolkit::ui::BuildViewTree(
        *this,
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("RegionSelectionPage.qml")),
        {toolkit::ui::Named(QStringLiteral("RegionList"), regionList_)});
    // A choice that fails keeps the region in use, so this page stays to offer a retry.
    ViewModel()->SetKeepsRegionOnFailedRefresh(true);
}

void RegionSelectionPage::selectRegion(int index) {
    const auto& entries = ViewModel()->Entries();
    std::optional<RegionEntry> entry;
    // An index out of range, such as -1 for no row, leaves the entry empty, and OnItemSelected
    // then returns at once.
    if (index >= 0 && index < entries.Count()) entry = entries[index];
    toolkit::FireAndForget(OnItemSelected(std::move(entry)));
}

QUrl RegionSelectionPage::iconUrl(const QString& fileName) const { return RegionIconUrl(fileName); }

QString RegionSelectionPage::codeText(const QString& culture) const { return RegionCodeText(culture); }

QCoro::Task<void> RegionSelectionPage::OnItemSelected(std::optional<RegionEntry> entry) {
    RegionSelectionViewModel& viewModel = *ViewModel();
    if (!entry || viewModel.IsBusy()) co_return;
    // Clears the list's selection even when the tapped region is the one in use.
    regionList_->setProperty("currentIndex", -1);
    if (entry->Culture == viewModel.CurrentRegion()) co_return;

    QPointer<RegionSelectionPage> self(this);
    // Keeps a second tap from opening another confirmation while this one waits for its answer.
    regionList_->setEnabled(false);
    auto confirm = DisplayAlert(StringResources::RegionChangeConfirmTitle(), QString(),
                                StringResources::AcceptButtonText(), StringResources::CancelButtonText());
    const bool accepted = co_await std::move(confirm);
    // The page may have been destroyed while the alert was open, so its members and the view model
    // are used only after this check.
    if (!self) co_return;
    if (accepted) {
        viewModel.SetIsBusy(true);
        // Stored before the command runs, so that an error raised during it already finds the
        // choice to retry.
        lastChoice_ = entry;
        viewModel.SelectRegionCommand()->Execute(QVariant::fromValue(*entry));
    }
    regionList_->setEnabled(true);
    viewModel.SetIsBusy(false);
}

void RegionSelectionPage::OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
    RegionSelectionPageBase::OnViewModelError(sender, args);
    QPointer<RegionSelectionPage> self(this);
    PostRetryAlert(
        *this, args,
        [self]() -> QCoro::Task<void> {
            // An error that comes before any confirmed choice has nothing to repeat.
            if (!self || !self->lastChoice_) co_return;
            self->ViewModel()->SelectRegionCommand()->Execute(QVariant::fromValue(*self->lastChoice_));
            co_return;
        },
        // Dismissed: the region in use stays, and so does this page.
        nullptr);
}

}  // namespace brevinkart
