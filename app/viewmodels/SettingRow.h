#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>

#include "core/services/BindableBase.h"

namespace brevinkart {

// One row of the settings page: its title, the switch value of a switch row
// and which kind of row it is. The switch writes IsOn back.
class SettingRow : public brevinkart::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("rows come from the settings view model")
    Q_PROPERTY(QString Title READ Title WRITE SetTitle NOTIFY TitleChanged)
    Q_PROPERTY(bool IsOn READ IsOn WRITE SetIsOn NOTIFY IsOnChanged)
    Q_PROPERTY(int RowKind READ RowKind WRITE SetRowKind NOTIFY RowKindChanged)

public:
    static constexpr int NavigationRow = 0;
    static constexpr int SwitchRow = 1;

    using BindableBase::BindableBase;

    QString Title() const { return title_; }
    void SetTitle(const QString& value) { SetProperty(title_, value, &SettingRow::TitleChanged); }
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value) { SetProperty(isOn_, value, &SettingRow::IsOnChanged); }
    int RowKind() const { return rowKind_; }
    void SetRowKind(int value) { SetProperty(rowKind_, value, &SettingRow::RowKindChanged); }

Q_SIGNALS:
    void TitleChanged();
    void IsOnChanged();
    void RowKindChanged();

private:
    QString title_;
    bool isOn_ = false;
    int rowKind_ = NavigationRow;
};

}  // namespace brevinkart
