#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

namespace toolkit::ui {

// A set of property values for elements of one type, applied in the order
// they were added: `Style("QQuickText").Set("color", ...).Set("font", ...)`.
class Style : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("styles are made in C++")
    Q_PROPERTY(QString targetType READ TargetType CONSTANT)

public:
    // `targetType` is the element's C++ class name (QQuickText for a Text,
    // QQuickLabel for a Label); the style applies to that type and types
    // declared in QML on top of it.
    explicit Style(const QString& targetType, QObject* parent = nullptr);

    QString TargetType() const { return targetType_; }
    Style& Set(const QString& property, const QVariant& value);
    const QList<QPair<QString, QVariant>>& Setters() const { return setters_; }

    // Whether the style is meant for `element`'s type.
    bool AppliesTo(const QObject& element) const;

    // Writes every setter into `element`. Throws std::invalid_argument naming
    // the property when the element has no such property or refuses the value.
    Q_INVOKABLE void applyTo(QObject* element) const;

private:
    QString targetType_;
    QList<QPair<QString, QVariant>> setters_;
};

}  // namespace toolkit::ui
