#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace brevinkart {

// The operations the shell's small services use of platform services: the analytics tracker and
// the platform's key-value preferences.

// The analytics tracker's event hit: a category code, an action, a label and an optional value.
class LogServiceRole {
public:
    virtual ~LogServiceRole() = default;
    virtual void TrackEvent(int category, const QString& action, const QString& label, std::optional<qint64> value) = 0;
};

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
