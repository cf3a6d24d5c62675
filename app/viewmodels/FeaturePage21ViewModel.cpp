/*
 * Fills the settings rows and carries out their two commands. The constructor starts a refresh,
 * which clears the rows and makes them anew: the region row first, then a switch row if it is
 * allowed. A tap opens the region page or flips the row, while storing the switch goes through
 * SwitchChangedAsync. Loading failures go to analytics; command failures go to RaiseError.
 */
#include "app/viewmodels/FeaturePage21ViewModel.h"

#include "app/shell/AnalyticsService.h"
#include "app/shell/CampaignBadgeSetting.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"

namespace brevinkart {

FeaturePage21ViewModel::FeaturePage21ViewModel(std::shared_ptr<CampaignBadgeSetting> switchSetting)
    : switchSetting_(std::move(switchSetting)),
      rowsModel_(new toolkit::ListModelAdapter(rows_, this)),
      rowTappedCommand_(new toolkit::Command(
          [this](const QVariant& parameter) {
              return RowTappedAsync(qobject_cast<SettingRow*>(parameter.value<QObject*>()));
          },
          this)),
      switchChangedCommand_(new toolkit::Command(
          [this](const QVariant& parameter) { return SwitchChangedAsync(parameter.toBool()); }, this)) {
    // The load awaits nothing and QCoro tasks start when called, so the rows are already there
    // when the constructor ends.
    toolkit::FireAndForget(RefreshAsync());
}

FeaturePage21ViewModel::~FeaturePage21ViewModel() = default;

bool FeaturePage21ViewModel::ShowsFeaturedCategory() const { return Location().ShowsFeaturedCategory(); }

QCoro::Task<void> FeaturePage21ViewModel::RefreshAsync() {
    auto loading = LoadRowsAsync();
    co_await std::move(loading);
}

void FeaturePage21ViewModel::ClearRows() {
    // Removes from the end, so three rows go as 2, 1, 0. The pointer is read before RemoveAt
    // because the row is still needed for its deletion.
    while (!rows_.IsEmpty()) {
        SettingRow* row = rows_[rows_.Count() - 1];
        rows_.RemoveAt(rows_.Count() - 1);
        // A view may still hold the row until it has handled the removal.
        row->deleteLater();
    }
}

QCoro::Task<void> FeaturePage21ViewModel::LoadRowsAsync() {
    if (IsBusy()) co_return;
    BusyScope scope(*this);
    try {
        ClearRows();
        // The view model is the parent, so rows still listed at the end are deleted with it.
        auto* region = new SettingRow(this);
        region->SetTitle(StringResources::SettingsRegionRowTitle());
        region->SetRowKind(SettingRow::NavigationRow);
        regionRow_ = region;
        rows_.Add(region);
        // Both the location and the setting must agree; otherwise the region row stands alone.
        if (Location().AllowsSwitchRow() && switchSetting_->IsSwitchRowAvailable()) {
            auto* switchRow = new SettingRow(this);
            switchRow->SetTitle(StringResources::SettingsSwitchRowTitle());
            switchRow->SetIsOn(switchSetting_->GetSwitchValue().Value);
            switchRow->SetRowKind(SettingRow::SwitchRow);
            switchRow_ = switchRow;
            rows_.Add(switchRow);
        }
    } catch (...) {
        Analytics().ReportError(std::current_exception());
    }
}

// The row comes as a QPointer, so one that was deleted reads as null and the tap does nothing,
// like a parameter that is no SettingRow.
QCoro::Task<void> FeaturePage21ViewModel::RowTappedAsync(QPointer<SettingRow> row) {
    if (!row) co_return;
    QPointer<FeaturePage21ViewModel> self(this);
    std::exception_ptr failure;
    try {
        if (row->RowKind() == SettingRow::NavigationRow) {
            const CreatedPage<RegionSelectionViewModel> page =
                ServiceResolver::Resolve<IPageFactory>()->CreateRegionSelectionPage();
            auto push = Navigation()->PushAsync(page.Page, true);
            co_await std::move(push);
        } else if (row->RowKind() == SettingRow::SwitchRow) {
            row->SetIsOn(!row->IsOn());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The view model may be gone once the push ends, so the error is raised only while it still
    // exists.
    if (failure && self) RaiseError({StringResources::ErrorMessageText(), failure, {}});
}

QCoro::Task<void> FeaturePage21ViewModel::SwitchChangedAsync(bool value) {
    QPointer<FeaturePage21ViewModel> self(this);
    // An own shared pointer keeps the setting alive until the write ends, even if the view model
    // goes first.
    const auto setting = switchSetting_;
    std::exception_ptr failure;
    try {
        auto storing = setting->SetSwitchValueAsync(value);
        co_await std::move(storing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self) RaiseError({StringResources::ErrorMessageText(), failure, {}});
}

}  // namespace brevinkart
