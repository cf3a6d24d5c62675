#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

namespace brevinkart {

// A row of two texts, shown by the key-value grids (a store's opening hours,
// contact rows, a product's attributes).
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

Q_DECLARE_METATYPE(brevinkart::KeyValueRow)
