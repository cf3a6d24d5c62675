/*
 * Every operation goes through one accessor, which creates the QSettings object on first use and
 * then returns that same object.
 */
#include "app/shell/SettingsPreferences.h"

namespace brevinkart {

QSettings& SettingsPreferences::Settings() const {
    // Concurrent first callers wait here until one of them has built the object.
    std::call_once(opened_, [this] { settings_ = std::make_unique<QSettings>(); });
    return *settings_;
}

bool SettingsPreferences::Contains(const QString& key) const { return Settings().contains(key); }

QVariant SettingsPreferences::Value(const QString& key) const { return Settings().value(key); }

void SettingsPreferences::SetValue(const QString& key, const QVariant& value) { Settings().setValue(key, value); }

void SettingsPreferences::Remove(const QString& key) { Settings().remove(key); }

}  // namespace brevinkart
