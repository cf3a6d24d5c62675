#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QUrl>

namespace brevinkart::controls {

// Where the picture views find a picture named by a text: a web address (http, https) through the
// host's image cache, any other text as a picture of the application's own resources.
// QML: `Image { source: PictureSource.of(text) }`.
class PictureSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // An empty text gives an empty source (no picture).
    static QUrl Of(const QString& text);
    Q_INVOKABLE QUrl of(const QString& text) const { return Of(text); }
};

}  // namespace brevinkart::controls
