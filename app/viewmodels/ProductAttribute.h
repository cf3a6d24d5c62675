#pragma once

#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace brevinkart {

// One fact of a product's attribute list (weight, allergens, ...). Attributes of one Group that are
// multi-value form one row: their values in Order, each followed by the separator of its
// SeparatorKind (3: a comma, 1: a slash, other kinds: none).
struct ProductAttribute {
    Q_GADGET
    Q_PROPERTY(int Group MEMBER Group)
    Q_PROPERTY(QString Label MEMBER Label)
    Q_PROPERTY(QString Value MEMBER Value)
    Q_PROPERTY(QString Unit MEMBER Unit)
    Q_PROPERTY(bool IsMultiValue MEMBER IsMultiValue)
    Q_PROPERTY(int Order MEMBER Order)
    Q_PROPERTY(int SeparatorKind MEMBER SeparatorKind)

public:
    int Group = 0;
    QString Label;
    QString Value;
    QString Unit;
    bool IsMultiValue = false;
    int Order = 0;
    int SeparatorKind = 0;

    bool operator==(const ProductAttribute&) const = default;

    // The attributes of a product's section record ({"Attributes": [...]}), each as a QVariant
    // holding a ProductAttribute; empty when the record has none. Elements that are not objects
    // are skipped; missing keys keep the defaults.
    static QVariantList ListFromSectionRecord(const QJsonValue& record);
};

}  // namespace brevinkart

Q_DECLARE_METATYPE(brevinkart::ProductAttribute)
