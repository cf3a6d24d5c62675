#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <memory>

#include "app/viewmodels/BaseViewModel.h"
#include "app/viewmodels/SettingRow.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

class CampaignBadgeSetting;

// The settings page: a row that opens the region choice and, where the region
// and the deployment allow it, a switch row for the campaign badges. A tapped
// row is told apart by its RowKind. Tapping the switch row flips the row's
// switch; the stored value changes only through SwitchChangedCommand.
//
// UI thread. Made by the container for its page; the rows are loaded as it
// is made.
class FeaturePage21ViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QAbstractItemModel* rows READ RowsModel CONSTANT)
    Q_PROPERTY(bool showsFeaturedCategory READ ShowsFeaturedCategory CONSTANT)
    Q_PROPERTY(bool shouldRemovePage READ ShouldRemovePage CONSTANT)
    Q_PROPERTY(toolkit::Command* rowTappedCommand READ RowTappedCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* switchChangedCommand READ SwitchChangedCommand CONSTANT)

public:
    explicit FeaturePage21ViewModel(std::shared_ptr<CampaignBadgeSetting> switchSetting);
    ~FeaturePage21ViewModel() override;

    const toolkit::ObservableCollection<SettingRow*>& Rows() const { return rows_; }
    QAbstractItemModel* RowsModel() const { return rowsModel_; }
    bool ShowsFeaturedCategory() const;
    // The page never leaves the stack by itself.
    bool ShouldRemovePage() const { return false; }

    // Parameter: the tapped SettingRow.
    toolkit::Command* RowTappedCommand() const { return rowTappedCommand_; }
    // Parameter: the switch's new value; stores it.
    toolkit::Command* SwitchChangedCommand() const { return switchChangedCommand_; }

    QCoro::Task<void> RefreshAsync();
    // Replaces the rows; nothing while busy. A failure is reported to
    // analytics and leaves the rows made so far.
    QCoro::Task<void> LoadRowsAsync();

    // The bodies of the two commands; a failure is raised through Error.
    QCoro::Task<void> RowTappedAsync(QPointer<SettingRow> row);
    QCoro::Task<void> SwitchChangedAsync(bool value);

private:
    void ClearRows();

    std::shared_ptr<CampaignBadgeSetting> switchSetting_;
    toolkit::ObservableCollection<SettingRow*> rows_;
    toolkit::ListModelAdapter* rowsModel_;
    QPointer<SettingRow> regionRow_;
    QPointer<SettingRow> switchRow_;
    toolkit::Command* rowTappedCommand_;
    toolkit::Command* switchChangedCommand_;
};

}  // namespace brevinkart
