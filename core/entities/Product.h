/*
 * Describes a product as a plain record whose fields are exposed as Qt properties, by which the
 * JSON layer can reach them by name. The struct computes and checks nothing: Price, OrdinaryPrice
 * and IsOffer are fields of their own, and changing PriceList does not update them. Nested records
 * are held by std::shared_ptr, so copying a Product copies the pointers, and both copies then
 * refer to the same price, rating and quantity objects. A new field needs a member and a matching
 * Q_PROPERTY, or the meta-object system does not see it.
 */
#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/entities/DataRecord12.h"
#include "core/entities/ProductPrice.h"
#include "core/entities/QuantityWithUnit.h"
#include "core/entities/RatingSummary.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// A product of the chain's range. Instances are shared: a view model that changes a field changes
// what every list showing the same instance displays. Fields the application does not interpret are
// kept as received (raw JSON for the nested ones) so they survive the object cache.
struct Product {
    // Nested types are spelled with their namespace because moc records a property's type name as
    // written.
    Q_GADGET
    Q_PROPERTY(QString Info1 MEMBER Info1)
    Q_PROPERTY(qint64 Id MEMBER Id)
    Q_PROPERTY(QString Subtitle MEMBER Subtitle)
    Q_PROPERTY(QString Info2 MEMBER Info2)
    Q_PROPERTY(QString Info3 MEMBER Info3)
    Q_PROPERTY(QString Info4 MEMBER Info4)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString Info5 MEMBER Info5)
    Q_PROPERTY(QString Info6 MEMBER Info6)
    Q_PROPERTY(QStringList ImagePaths MEMBER ImagePaths)
    Q_PROPERTY(QString Info8 MEMBER Info8)
    Q_PROPERTY(std::shared_ptr<brevinkart::QuantityWithUnit> UnitQuantity MEMBER UnitQuantity)
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::ProductPrice>> PriceList MEMBER PriceList)
    Q_PROPERTY(std::shared_ptr<brevinkart::ProductPrice> Price MEMBER Price)
    Q_PROPERTY(std::shared_ptr<brevinkart::ProductPrice> OrdinaryPrice MEMBER OrdinaryPrice)
    Q_PROPERTY(bool IsOffer MEMBER IsOffer)
    Q_PROPERTY(bool IsCampaign MEMBER IsCampaign)
    Q_PROPERTY(std::shared_ptr<brevinkart::RatingSummary> Rating MEMBER Rating)
    Q_PROPERTY(QString ImageSource MEMBER ImageSource)
    Q_PROPERTY(int RowIndex MEMBER RowIndex)
    Q_PROPERTY(QJsonValue Info9 MEMBER Info9)
    Q_PROPERTY(QJsonValue Info10 MEMBER Info10)
    Q_PROPERTY(bool Flag1 MEMBER Flag1)
    Q_PROPERTY(int Number1 MEMBER Number1)
    Q_PROPERTY(bool HasSectionA MEMBER HasSectionA)
    Q_PROPERTY(bool HasSectionB MEMBER HasSectionB)
    Q_PROPERTY(bool HasSectionC MEMBER HasSectionC)
    Q_PROPERTY(int Number2 MEMBER Number2)
    Q_PROPERTY(qint64 Number3 MEMBER Number3)
    Q_PROPERTY(bool Flag2 MEMBER Flag2)
    Q_PROPERTY(QJsonValue Info11 MEMBER Info11)
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::DataRecord12>> Labels MEMBER Labels)
    Q_PROPERTY(QJsonValue Info12 MEMBER Info12)
    Q_PROPERTY(QJsonValue Info13 MEMBER Info13)

public:
    QString Info1;
    // 64 bits wide, as is ProductId in the shared entries; do not narrow it to int.
    qint64 Id = 0;
    QString Subtitle;
    QString Info2;
    QString Info3;
    QString Info4;
    QString Name;
    QString Info5;
    QString Info6;
    QStringList ImagePaths;
    QString Info8;
    // Null until set, as are Price, OrdinaryPrice and Rating, so test each before use.
    std::shared_ptr<QuantityWithUnit> UnitQuantity;
    // PriceRules searches from the front, so reordering this list can change which price is found.
    QList<std::shared_ptr<ProductPrice>> PriceList;
    std::shared_ptr<ProductPrice> Price;
    std::shared_ptr<ProductPrice> OrdinaryPrice;
    bool IsOffer = false;
    bool IsCampaign = false;
    std::shared_ptr<RatingSummary> Rating;
    QString ImageSource;
    int RowIndex = 0;
    QJsonValue Info9 = QJsonValue::Null;
    QJsonValue Info10 = QJsonValue::Null;
    bool Flag1 = false;
    int Number1 = 0;
    bool HasSectionA = false;
    bool HasSectionB = false;
    bool HasSectionC = false;
    int Number2 = 0;
    qint64 Number3 = 0;
    bool Flag2 = false;
    QJsonValue Info11 = QJsonValue::Null;
    // Nothing here sorts the labels, so the lowest SortOrder has to be searched for, not taken
    // from the front.
    QList<std::shared_ptr<DataRecord12>> Labels;
    QJsonValue Info12 = QJsonValue::Null;
    QJsonValue Info13 = QJsonValue::Null;
};

TOOLKIT_JSON_RECORD(Product)

}  // namespace brevinkart
