#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace brevinkart {
class LocationService;
}

namespace brevinkart::controls {

// A localized text by its key, in the region the location service reports (looked up anew at
// each call, so a region chosen later applies to the next look-up). Without a region the string
// table's own culture applies. A key missing from the table gives the table's null text.
class LocalizedTextExtension {
public:
    LocalizedTextExtension();  // the location service from the service resolver
    explicit LocalizedTextExtension(std::shared_ptr<LocationService> location);

    // The key; unset at first.
    std::optional<QString> Text;

    // None when no key is set, otherwise the text of the key.
    std::optional<QString> ProvideValue() const;

private:
    std::shared_ptr<LocationService> location_;
};

// QML: `text: LocalizedText.text("SearchPlaceholder")`. A null or missing key gives null.
// Without a location service of its own it looks the service up at each call, so an engine made
// before the container is installed still works once it is; a failed look-up is a QML error.
class LocalizedTextSingleton : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LocalizedText)
    QML_SINGLETON

public:
    explicit LocalizedTextSingleton(std::shared_ptr<LocationService> location = nullptr, QObject* parent = nullptr);
    static LocalizedTextSingleton* create(QQmlEngine* engine, QJSEngine*);

    Q_INVOKABLE QVariant text(const QVariant& key) const;

private:
    std::shared_ptr<LocationService> location_;
};

}  // namespace brevinkart::controls
