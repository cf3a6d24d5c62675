#include "app/pages/FeaturePage28.h"

#include <QPointer>

#include "app/pages/RegionIcons.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

FeaturePage28::FeaturePage28(QQuickItem* parent) : FeaturePage28Base(parent) {
    toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage28.qml")),
        {toolkit::ui::Named(QStringLiteral("RegionList"), regionList_)});
    SetPadding(QMarginsF(5, 30, 5, 0));
    // A choice that fails keeps the region in use and this page, which shows the error; only a
    // choice that succeeds answers the start page's question.
    ViewModel()->SetKeepsRegionOnFailedRefresh(true);
    ViewModel()->SetEndsRegionQuestion(true);
}

QString FeaturePage28::HeaderText() { return StringResources::AppTitle(); }

void FeaturePage28::selectRegion(int index) {
    const auto& entries = ViewModel()->Entries();
    std::optional<RegionEntry> entry;
    if (index >= 0 && index < entries.Count()) entry = entries[index];
    toolkit::FireAndForget(OnRegionSelected(std::move(entry)));
}

QUrl FeaturePage28::iconUrl(const QString& fileName) const { return RegionIconUrl(fileName); }

QString FeaturePage28::codeText(const QString& culture) const { return RegionCodeText(culture); }

QCoro::Task<void> FeaturePage28::OnRegionSelected(std::optional<RegionEntry> entry) {
    RegionSelectionViewModel& viewModel = *ViewModel();
    if (!entry || viewModel.IsBusy()) co_return;
    regionList_->setProperty("currentIndex", -1);
    if (entry->Culture == viewModel.CurrentRegion()) co_return;
    lastChoice_ = entry;

    QPointer<FeaturePage28> self(this);
    regionList_->setEnabled(false);
    viewModel.SetIsBusy(true);
    // The choice runs on while the flags are put back at once. It is awaited
    // before the page closes: a closed page takes its view model with it, and
    // the choice would then never rebuild the navigation.
    auto choice = viewModel.SelectRegionAsync(QVariant::fromValue(*entry));
    regionList_->setEnabled(true);
    viewModel.SetIsBusy(false);
    const bool chosen = co_await std::move(choice);
    // A failed choice keeps the page, its error alert and the question open.
    if (!chosen) co_return;

    // The choice may have replaced the main page, and this page with it.
    if (!self || !self->IsAppeared()) co_return;
    toolkit::ui::NavigationProxy& navigation = self->Navigation();
    if (!navigation.ModalStack().contains(self.data())) co_return;
    auto close = navigation.PopModalAsync();
    co_await std::move(close);
}

void FeaturePage28::OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
    FeaturePage28Base::OnViewModelError(sender, args);
    QPointer<FeaturePage28> self(this);
    PostRetryAlert(
        *this, args,
        [self]() -> QCoro::Task<void> {
            if (!self || !self->lastChoice_) co_return;
            auto again = self->OnRegionSelected(self->lastChoice_);
            co_await std::move(again);
        },
        // Dismissed: the region in use stays, and the question stays open on this page.
        nullptr);
}

}  // namespace brevinkart
