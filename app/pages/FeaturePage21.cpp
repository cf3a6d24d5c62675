#include "app/pages/FeaturePage21.h"

#include <QPointer>

#include "app/shell/StringResources.h"
#include "app/viewmodels/SettingRow.h"
#include "toolkit/async/Device.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

FeaturePage21::FeaturePage21(QQuickItem* parent) : FeaturePage21Base(parent) {
    toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage21.qml")),
        {toolkit::ui::Named(QStringLiteral("SettingsList"), settingsList_)});
    SetTitle(StringResources::FeaturePage21Title());
}

void FeaturePage21::selectRow(int index) {
    settingsList_->setProperty("currentIndex", index);
    // Handled once the list is done with the tap, as the list's own selection handling would.
    QPointer<FeaturePage21> self(this);
    toolkit::Device::BeginInvokeOnMainThread([self, index] {
        if (self) self->OnItemSelected(index);
    });
}

bool FeaturePage21::showsSwitch(QObject* row) const {
    const auto* setting = qobject_cast<SettingRow*>(row);
    return setting && setting->RowKind() == SettingRow::SwitchRow;
}

void FeaturePage21::switchChanged(QObject* row, bool value) {
    if (!showsSwitch(row)) return;
    ViewModel()->SwitchChangedCommand()->Execute(value);
}

void FeaturePage21::OnItemSelected(int index) {
    FeaturePage21ViewModel& viewModel = *ViewModel();
    const auto& rows = viewModel.Rows();
    if (index < 0 || index >= rows.Count()) return;
    if (viewModel.IsBusy()) return;
    SettingRow* row = rows[index];
    settingsList_->setEnabled(false);
    settingsList_->setProperty("currentIndex", -1);
    viewModel.RowTappedCommand()->Execute(QVariant::fromValue<QObject*>(row));
    settingsList_->setEnabled(true);
    // The busy flag stays with the command: it holds it until the region page is pushed, and
    // clearing it here would let a second tap of a double tap push a second region page.
}

void FeaturePage21::OnAppearing() {
    FeaturePage21Base::OnAppearing();
    if (ViewModel()->ShouldRemovePage()) Navigation().RemovePage(this);
}

}  // namespace brevinkart
