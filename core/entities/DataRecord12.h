#pragma once

#include <QObject>
#include <QString>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// A short descriptive label of a product; the cell shows the one with the lowest SortOrder.
struct DataRecord12 {
    Q_GADGET
    Q_PROPERTY(QString Text1 MEMBER Text1)
    Q_PROPERTY(QString Text2 MEMBER Text2)
    Q_PROPERTY(QString Text3 MEMBER Text3)
    Q_PROPERTY(int SortOrder MEMBER SortOrder)

public:
    QString Text1;
    QString Text2;
    QString Text3;
    int SortOrder = 0;
};

TOOLKIT_JSON_RECORD(DataRecord12)

}  // namespace brevinkart
