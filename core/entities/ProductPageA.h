#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "core/entities/DataRecord34.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// One page of a product's questions and their answers (the questions section): the entries
// of the page and the token of the next page (null or empty on the last page).
struct ProductPageA {
    Q_GADGET
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::DataRecord34>> Items MEMBER Items)
    Q_PROPERTY(QString NextPageToken MEMBER NextPageToken)

public:
    QList<std::shared_ptr<DataRecord34>> Items;
    QString NextPageToken;
};

TOOLKIT_JSON_RECORD(ProductPageA)

}  // namespace brevinkart
