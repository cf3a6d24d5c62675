#pragma once

#include <QJsonValue>
#include <QObject>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// Exchanged with the web service; Number1 is one of 1 to 4 and nothing else.
struct DataRecord07 {
    Q_GADGET
    Q_PROPERTY(int Number1 READ GetNumber1 WRITE SetNumber1)
    Q_PROPERTY(QJsonValue Info1 MEMBER Info1)

public:
    QJsonValue Info1 = QJsonValue::Null;

    int GetNumber1() const { return number1_; }
    // Refuses values outside 1 to 4 with std::out_of_range and keeps the old value.
    void SetNumber1(int value);

private:
    int number1_ = 0;
};

TOOLKIT_JSON_RECORD(DataRecord07)

}  // namespace brevinkart
