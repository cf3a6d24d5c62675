/*
 * Turns a product's section record into attribute values for QML. It relies on the forgiving
 * conversions of Qt's JSON classes, so malformed input gives fewer or default values instead of an
 * error.
 */
#include "app/viewmodels/ProductAttribute.h"

#include <QJsonArray>
#include <QJsonObject>

namespace brevinkart {

QVariantList ProductAttribute::ListFromSectionRecord(const QJsonValue& record) {
    QVariantList attributes;
    // A record that is not an object, or a list that is not an array, ends as an empty array, and
    // the loop does not run.
    const QJsonValue list = record.toObject().value(QStringLiteral("Attributes"));
    for (const QJsonValue& element : list.toArray()) {
        if (!element.isObject()) continue;
        const QJsonObject o = element.toObject();
        ProductAttribute attribute;
        // A number stored as a string, or one with a fraction, reads as 0 here.
        attribute.Group = o.value(QStringLiteral("Group")).toInt();
        attribute.Label = o.value(QStringLiteral("Label")).toString();
        attribute.Value = o.value(QStringLiteral("Value")).toString();
        attribute.Unit = o.value(QStringLiteral("Unit")).toString();
        attribute.IsMultiValue = o.value(QStringLiteral("IsMultiValue")).toBool();
        attribute.Order = o.value(QStringLiteral("Order")).toInt();
        attribute.SeparatorKind = o.value(QStringLiteral("SeparatorKind")).toInt();
        attributes.append(QVariant::fromValue(attribute));
    }
    return attributes;
}

}  // namespace brevinkart
