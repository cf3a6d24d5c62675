#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <memory>

#include "core/services/ProductListEntry.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

using ProductListEntries = QList<std::shared_ptr<ProductListEntry>>;
// The saved product lists by name.
using ProductLists = QMap<QString, ProductListEntries>;

// One saved list as it is stored: all lists are kept together, as a list of
// these, under one settings key.
struct SavedProductList {
    Q_GADGET
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::ProductListEntry>> Entries MEMBER Entries)

public:
    QString Name;
    ProductListEntries Entries;
};

TOOLKIT_JSON_RECORD(SavedProductList)

}  // namespace brevinkart
