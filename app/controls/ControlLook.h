#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QUrl>

namespace brevinkart::controls {

// The theme values the controls' QML draws with, so that no QML file holds a colour of the
// theme: `ControlLook.separatorColor`, `ControlLook.searchIcon`.
class ControlLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Separators of the list look, full width.
    Q_PROPERTY(QColor separatorColor READ SeparatorColor CONSTANT)
    // The search field's background: the colour of the product badges' text.
    Q_PROPERTY(QColor searchFieldColor READ SearchFieldColor CONSTANT)
    // The bar around the search field.
    Q_PROPERTY(QColor searchBarColor READ SearchBarColor CONSTANT)
    Q_PROPERTY(QColor textColor READ TextColor CONSTANT)
    Q_PROPERTY(QColor secondaryTextColor READ SecondaryTextColor CONSTANT)
    Q_PROPERTY(QColor accentColor READ AccentColor CONSTANT)
    Q_PROPERTY(QColor rowColor READ RowColor CONSTANT)
    // The theme's primary colour: slider thumbs and bars.
    Q_PROPERTY(QColor primaryColor READ PrimaryColor CONSTANT)
    Q_PROPERTY(QUrl searchIcon READ SearchIcon CONSTANT)
    Q_PROPERTY(QUrl clearIcon READ ClearIcon CONSTANT)

public:
    using QObject::QObject;

    static QColor SeparatorColor();
    static QColor SearchFieldColor();
    static QColor SearchBarColor();
    static QColor TextColor();
    static QColor SecondaryTextColor();
    static QColor AccentColor();
    static QColor RowColor();
    static QColor PrimaryColor();
    static QUrl SearchIcon();
    static QUrl ClearIcon();
};

}  // namespace brevinkart::controls
