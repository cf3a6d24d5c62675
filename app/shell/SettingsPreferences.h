#pragma once

#include <QSettings>
#include <memory>
#include <mutex>

#include "app/shell/ServiceRoles.h"

namespace brevinkart {

// The platform's preferences over QSettings (the application's own settings file), opened on
// first use.
class SettingsPreferences : public PreferencesRole {
public:
    bool Contains(const QString& key) const override;
    QVariant Value(const QString& key) const override;
    void SetValue(const QString& key, const QVariant& value) override;
    void Remove(const QString& key) override;

private:
    QSettings& Settings() const;

    mutable std::once_flag opened_;
    mutable std::unique_ptr<QSettings> settings_;
};

}  // namespace brevinkart
