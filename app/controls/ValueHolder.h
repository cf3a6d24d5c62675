/*
 * Keeps one variant value for a QML binding and signals only when its value or its type really
 * changes.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariant>

namespace brevinkart::controls {

// Holds one value for a binding to read and write.
class ValueHolder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant heldValue READ HeldValue WRITE SetHeldValue NOTIFY HeldValueChanged)

public:
    using QObject::QObject;

    QVariant HeldValue() const { return heldValue_; }
    void SetHeldValue(const QVariant& value) {
        // Numeric variants of different types can compare equal, such as int 1 and double 1.0, so
        // the type is compared too.
        if (value == heldValue_ && value.metaType() == heldValue_.metaType()) return;
        heldValue_ = value;
        Q_EMIT HeldValueChanged();
    }

Q_SIGNALS:
    void HeldValueChanged();

private:
    QVariant heldValue_;
};

}  // namespace brevinkart::controls
