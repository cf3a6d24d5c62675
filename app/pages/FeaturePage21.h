#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/FeaturePage21ViewModel.h"

namespace brevinkart {

class FeaturePage21Base : public brevinkart::ViewModelPage<brevinkart::FeaturePage21ViewModel> {
    Q_OBJECT

public:
    using ViewModelPage::ViewModelPage;
};

// The settings: the rows of the view model, the region row (which opens the
// region choice) and, where available, a row with a switch. A tapped row goes
// to the view model and keeps no selection; a tap while the view model is
// busy is ignored. Every change of the switch's value, by the customer or
// because a row tap flipped it, is handed to the view model once; drawing a
// row hands nothing.
//
// Failures are only reported. Owner and thread: the root page's detail
// navigation; UI thread.
class FeaturePage21 : public FeaturePage21Base {
    Q_OBJECT

public:
    explicit FeaturePage21(QQuickItem* parent = nullptr);

    QQuickItem* SettingsList() const { return settingsList_; }

    // The list's row at `index` was tapped: it is selected, and the selection
    // is handled once the list has finished with the tap.
    Q_INVOKABLE void selectRow(int index);
    // Whether `row` is drawn with the switch: the row of the switch kind.
    Q_INVOKABLE bool showsSwitch(QObject* row) const;
    // The switch of `row` now shows `value`; rows of other kinds hand nothing on.
    Q_INVOKABLE void switchChanged(QObject* row, bool value);

    // The selection handler: none, or a busy view model, changes nothing;
    // otherwise the selection is cleared and the row goes to the view model.
    void OnItemSelected(int index);

protected:
    void OnAppearing() override;

private:
    QQuickItem* settingsList_ = nullptr;
};

}  // namespace brevinkart
