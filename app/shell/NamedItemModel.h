#pragma once

#include <QString>

#include "core/services/BindableBase.h"

namespace brevinkart {

// A list row of a name, a flag and a number (role SettingsRow: Name, IsOn = Flag1,
// Number = Number1). Name notifies under the same name as StoreItem.Name, so one row template
// can show either.
class NamedItemModel : public BindableBase {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)
    Q_PROPERTY(bool Flag1 READ Flag1 WRITE SetFlag1 NOTIFY Flag1Changed)
    Q_PROPERTY(int Number1 READ Number1 WRITE SetNumber1 NOTIFY Number1Changed)

public:
    using BindableBase::BindableBase;

    QString Name() const { return name_; }
    void SetName(const QString& value) { SetProperty(name_, value, &NamedItemModel::NameChanged); }
    bool Flag1() const { return flag1_; }
    void SetFlag1(bool value) { SetProperty(flag1_, value, &NamedItemModel::Flag1Changed); }
    int Number1() const { return number1_; }
    void SetNumber1(int value) { SetProperty(number1_, value, &NamedItemModel::Number1Changed); }

Q_SIGNALS:
    void NameChanged();
    void Flag1Changed();
    void Number1Changed();

private:
    QString name_;
    bool flag1_ = false;
    int number1_ = 0;
};

}  // namespace brevinkart
