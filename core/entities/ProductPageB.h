#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "core/entities/DataRecord38.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// One page of a product's reviews with their ratings (the reviews section): the entries of
// the page and the token of the next page (null or empty on the last page).
struct ProductPageB {
    Q_GADGET
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::DataRecord38>> Items MEMBER Items)
    Q_PROPERTY(QString NextPageToken MEMBER NextPageToken)

public:
    QList<std::shared_ptr<DataRecord38>> Items;
    QString NextPageToken;
};

TOOLKIT_JSON_RECORD(ProductPageB)

}  // namespace brevinkart
