/*
 * Looks up display texts by key for C++ and QML. The QML singleton makes a short-lived extension
 * at each call, which asks the location service for the region and then the string table for the
 * text. Exceptions are turned into JavaScript errors at the QML boundary.
 */
#include "app/controls/LocalizedText.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <exception>

#include "app/shell/StringResources.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"

namespace brevinkart::controls {

LocalizedTextExtension::LocalizedTextExtension()
    : LocalizedTextExtension(ServiceResolver::Resolve<LocationService>()) {}

LocalizedTextExtension::LocalizedTextExtension(std::shared_ptr<LocationService> location)
    : location_(std::move(location)) {
    // Checked here because ProvideValue dereferences location_ without a test of its own.
    if (!location_) throw std::invalid_argument("LocalizedTextExtension needs the location service");
}

std::optional<QString> LocalizedTextExtension::ProvideValue() const {
    if (!Text) return std::nullopt;
    if (const auto& region = location_->Region()) return StringResources::ResourceManager().GetString(*Text, *region);
    return StringResources::Get(*Text);
}

LocalizedTextSingleton::LocalizedTextSingleton(std::shared_ptr<LocationService> location, QObject* parent)
    : QObject(parent), location_(std::move(location)) {}

LocalizedTextSingleton* LocalizedTextSingleton::create(QQmlEngine* engine, QJSEngine*) {
    return new LocalizedTextSingleton(nullptr, engine);
}

QVariant LocalizedTextSingleton::text(const QVariant& key) const {
    if (!key.isValid() || key.isNull()) return QVariant::fromValue(nullptr);
    std::optional<QString> value;
    try {
        LocalizedTextExtension extension(location_ ? location_ : ServiceResolver::Resolve<LocationService>());
        extension.Text = key.toString();
        value = extension.ProvideValue();
    } catch (const std::exception& error) {
        // throwError only marks the error as pending and C++ carries on, so a value must still be
        // returned.
        if (auto* engine = qjsEngine(this)) engine->throwError(QString::fromUtf8(error.what()));
        return QVariant::fromValue(nullptr);
    }
    // A null QString would reach QML as an empty string, so it is turned into a real null.
    if (!value || value->isNull()) return QVariant::fromValue(nullptr);
    return *value;
}

}  // namespace brevinkart::controls
