#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/entities/FlexibleDoubleConverter.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// One product search or product list request. Only Query, PageIndex, PageSize, IsCategoryRoot and
// IncludeAll travel to the web service; the rest is state of the searching screen.
struct SearchRequest {
    Q_GADGET
    Q_CLASSINFO("JsonConverter:MaxPrice", "FlexibleDouble")
    Q_CLASSINFO("JsonConverter:MinPrice", "FlexibleDouble")
    Q_PROPERTY(QString Query MEMBER Query)
    Q_PROPERTY(int PageIndex MEMBER PageIndex)
    Q_PROPERTY(int PageSize MEMBER PageSize)
    Q_PROPERTY(int LoadMoreThreshold MEMBER LoadMoreThreshold)
    Q_PROPERTY(int StoreId MEMBER StoreId)
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(int SearchType MEMBER SearchType)
    Q_PROPERTY(bool IsCategoryRoot MEMBER IsCategoryRoot)
    Q_PROPERTY(int CategoryId MEMBER CategoryId)
    Q_PROPERTY(double MaxPrice MEMBER MaxPrice)
    Q_PROPERTY(double MinPrice MEMBER MinPrice)
    Q_PROPERTY(bool IncludeAll MEMBER IncludeAll)
    Q_PROPERTY(QStringList Filters MEMBER Filters)

public:
    QString Query = QStringLiteral("");  // empty, not null: it is escaped into the search path as is
    int PageIndex = 0;
    int PageSize = 30;
    int LoadMoreThreshold = 20;
    int StoreId = -1;
    QString Title;
    int SearchType = 0;
    bool IsCategoryRoot = false;
    int CategoryId = 0;
    double MaxPrice = 0.0;
    double MinPrice = 0.0;
    bool IncludeAll = true;
    QStringList Filters;  // never null; a value, so it exists from construction on
};

TOOLKIT_JSON_RECORD(SearchRequest)

}  // namespace brevinkart
