/*
 * Every operation goes straight to one public map, which a test can fill or inspect directly.
 */
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include "app/shell/ServiceRoles.h"

namespace testsupport {

// Platform preferences kept in memory.
class MemoryPreferences : public brevinkart::PreferencesRole {
public:
    QMap<QString, QVariant> Values;
    bool Contains(const QString& key) const override { return Values.contains(key); }
    // A missing key yields an invalid QVariant; Contains tells it from a stored invalid one.
    QVariant Value(const QString& key) const override { return Values.value(key); }
    void SetValue(const QString& key, const QVariant& value) override { Values.insert(key, value); }
    // Removing an absent key does nothing.
    void Remove(const QString& key) override { Values.remove(key); }
};

}  // namespace testsupport
