#pragma once

#include <QObject>
#include <QString>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// One node of the category tree. Kind 3 opens the product list for QueryText; any other kind opens
// the next level.
struct CategoryEntry {
    Q_GADGET
    Q_PROPERTY(QString Info1 MEMBER Info1)
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(int Kind MEMBER Kind)
    Q_PROPERTY(int ParentId MEMBER ParentId)
    Q_PROPERTY(int FacetGroupId MEMBER FacetGroupId)
    Q_PROPERTY(QString Info2 MEMBER Info2)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString QueryText MEMBER QueryText)
    Q_PROPERTY(QString Info3 MEMBER Info3)
    Q_PROPERTY(int Level1Id MEMBER Level1Id)
    Q_PROPERTY(int Level2Id MEMBER Level2Id)

public:
    QString Info1;
    int Id = 0;
    int Kind = 0;
    int ParentId = 0;
    int FacetGroupId = 0;
    QString Info2;
    QString Name;
    QString QueryText;
    QString Info3;  // image file name shown with the entry
    // The ids of the first and second level of the path from the top down to the entry (the
    // entry's own Id where it is that level, 0 where the path is shorter).
    int Level1Id = 0;
    int Level2Id = 0;
};

TOOLKIT_JSON_RECORD(CategoryEntry)

}  // namespace brevinkart
