/*
 * An abstract store reached by string key and QVariant value, so that code using it need not know
 * which storage backs it.
 */
#pragma once

#include <QString>
#include <QVariant>

namespace brevinkart {

// The platform's key-value preferences.
class PreferencesRole {
public:
    virtual ~PreferencesRole() = default;
    virtual bool Contains(const QString& key) const = 0;
    virtual QVariant Value(const QString& key) const = 0;
    virtual void SetValue(const QString& key, const QVariant& value) = 0;
    virtual void Remove(const QString& key) = 0;
};

}  // namespace brevinkart
