#pragma once

#include <QString>

#include "core/services/BindableBase.h"

namespace brevinkart {

// A list row of a name, a text and a text id. Name and Id notify under the same names as
// StoreItem.Name and StoreItem.Id, so one row template can show either.
class NamedValueItemModel : public BindableBase {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)
    Q_PROPERTY(QString Info1 READ Info1 WRITE SetInfo1 NOTIFY Info1Changed)
    Q_PROPERTY(QString Id READ Id WRITE SetId NOTIFY IdChanged)

public:
    using BindableBase::BindableBase;

    QString Name() const { return name_; }
    void SetName(const QString& value) { SetProperty(name_, value, &NamedValueItemModel::NameChanged); }
    QString Info1() const { return info1_; }
    void SetInfo1(const QString& value) { SetProperty(info1_, value, &NamedValueItemModel::Info1Changed); }
    QString Id() const { return id_; }
    void SetId(const QString& value) { SetProperty(id_, value, &NamedValueItemModel::IdChanged); }

Q_SIGNALS:
    void NameChanged();
    void Info1Changed();
    void IdChanged();

private:
    QString name_;
    QString info1_;
    QString id_;
};

}  // namespace brevinkart
