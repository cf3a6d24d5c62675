/*
 * Stores property writes by name and replays them on an element through Qt's meta-object system.
 * AppliesTo compares class names, while applyTo does not consult it, so picking a matching element
 * is up to the caller.
 */
#include "toolkit/ui/Style.h"

#include <QMetaProperty>
#include <cstring>
#include <stdexcept>

namespace toolkit::ui {

namespace {

// The C++ type behind an element: types declared in QML add a generated
// meta-object on top of it, whose class name carries a _QML marker.
const QMetaObject* NativeType(const QMetaObject* type) {
    while (type && std::strstr(type->className(), "_QML")) type = type->superClass();
    // For example, QQuickText_QML_3 is skipped and its base QQuickText is returned.
    return type;
}

}  // namespace

Style::Style(const QString& targetType, QObject* parent) : QObject(parent), targetType_(targetType) {}

Style& Style::Set(const QString& property, const QVariant& value) {
    // A property set twice keeps both entries, and the later one wins when they are applied.
    setters_.append({property, value});
    return *this;
}

bool Style::AppliesTo(const QObject& element) const {
    const QMetaObject* type = NativeType(element.metaObject());
    // The names must be equal: a C++ subclass of the target type does not match.
    return type && targetType_ == QLatin1String(type->className());
}

void Style::applyTo(QObject* element) const {
    if (!element) throw std::invalid_argument("a style was applied to no element");
    // Values are written one by one, so a throw leaves the earlier ones in place.
    for (const auto& [property, value] : setters_) {
        const int index = element->metaObject()->indexOfProperty(property.toLatin1().constData());
        if (index < 0)
            throw std::invalid_argument("style for " + targetType_.toStdString() + ": " +
                                        element->metaObject()->className() + " has no property '" +
                                        property.toStdString() + "'");
        if (!element->metaObject()->property(index).write(element, value))
            throw std::invalid_argument("style for " + targetType_.toStdString() + ": property '" +
                                        property.toStdString() + "' does not take " + value.typeName());
    }
}

}  // namespace toolkit::ui
