#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QUrl>

#include "app/shell/CachedImageAddress.h"
#include "app/shell/ThemeColors.h"

namespace brevinkart {

// What the loading overlay and the asynchronous image view take from C++.
// QML: `AsyncImageSupport.source(address)` is the image source through the
// host's image cache; `panelColor` and `textColor` are the overlay's colours,
// the text dark on the light panel so it stays readable.
class AsyncImageSupport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor panelColor READ PanelColor CONSTANT)
    Q_PROPERTY(QColor textColor READ TextColor CONSTANT)

public:
    explicit AsyncImageSupport(QObject* parent = nullptr) : QObject(parent) {}

    static QColor PanelColor() { return ThemeColors::ThemeColor11; }
    static QColor TextColor() { return ThemeColors::ThemeColor09; }

    Q_INVOKABLE QUrl source(const QUrl& address) const { return CachedImageSource(address); }
};

}  // namespace brevinkart
