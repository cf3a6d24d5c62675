#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include "app/shell/ServiceRoles.h"

namespace testsupport {

// Platform preferences kept in memory.
class MemoryPreferences : public brevinkart::PreferencesRole {
public:
    QMap<QString, QVariant> values;
    bool Contains(const QString& key) const override { return values.contains(key); }
    QVariant Value(const QString& key) const override { return values.value(key); }
    void SetValue(const QString& key, const QVariant& value) override { values.insert(key, value); }
    void Remove(const QString& key) override { values.remove(key); }
};

}  // namespace testsupport
