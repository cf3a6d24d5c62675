#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <memory>

#include "core/entities/FlexibleDoubleConverter.h"
#include "core/entities/Product.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// One page of a product search, with the facets and price bounds of the whole search.
struct SearchResult {
    Q_GADGET
    Q_CLASSINFO("JsonConverter:MaxPrice", "FlexibleDouble")
    Q_CLASSINFO("JsonConverter:MinPrice", "FlexibleDouble")
    Q_PROPERTY(qint64 TotalCount MEMBER TotalCount)
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::Product>> Items MEMBER Items)
    Q_PROPERTY(QJsonValue Facets MEMBER Facets)
    Q_PROPERTY(double MaxPrice MEMBER MaxPrice)
    Q_PROPERTY(double MinPrice MEMBER MinPrice)

public:
    qint64 TotalCount = 0;
    QList<std::shared_ptr<Product>> Items;
    // Key text -> list of {value text, hit count}; kept in the reply's own shape.
    QJsonValue Facets = QJsonValue::Null;
    double MaxPrice = 0.0;
    double MinPrice = 0.0;
};

TOOLKIT_JSON_RECORD(SearchResult)

}  // namespace brevinkart
