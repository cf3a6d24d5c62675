#pragma once

#include <QObject>
#include <QString>

namespace brevinkart {

// A row of two texts: a label and its value.
struct KeyValueRow {
    Q_GADGET
    Q_PROPERTY(QString Key MEMBER Key)
    Q_PROPERTY(QString Value MEMBER Value)

public:
    QString Key;
    QString Value;

    friend bool operator==(const KeyValueRow&, const KeyValueRow&) = default;
};

}  // namespace brevinkart
