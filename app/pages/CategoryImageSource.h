#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QUrl>

namespace brevinkart {

// Where the category pages find the picture of an entry: a web address
// through the image cache, a file name among the application's own pictures,
// any other relative name among the web service's images (through the cache).
// A name that is none of these gives no picture (the row then shows none and
// keeps no space for it), rather than a failed load.
// QML: `source: CategoryImageSource.of(entry.Info3)`.
class CategoryImageSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static QUrl Of(const QString& text);
    Q_INVOKABLE QUrl of(const QString& text) const { return Of(text); }
};

}  // namespace brevinkart
