#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace toolkit {

// The role of a serializer that turns objects into text and back, for stores
// that keep whole objects as text (the object cache). The text format is the
// implementation's; only the same implementation reads it back.
class ITextSerializer {
public:
    virtual ~ITextSerializer() = default;

    // Throws when the value cannot be written.
    virtual QString Serialize(const QVariant& value) const = 0;
    // Returns a QVariant holding a `type`; throws when `text` cannot be read
    // as one.
    virtual QVariant Deserialize(const QString& text, QMetaType type) const = 0;

    template <class T>
    QString Serialize(const T& value) const {
        return Serialize(QVariant::fromValue(value));
    }
    template <class T>
    T Deserialize(const QString& text) const {
        return Deserialize(text, QMetaType::fromType<T>()).template value<T>();
    }
};

}  // namespace toolkit
