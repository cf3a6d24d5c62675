#pragma once

#include <QMetaType>
#include <QString>

namespace brevinkart {

// One row of a key-value table: a caption and its value, both shown as text.
struct KeyValueRow {
    Q_GADGET
    Q_PROPERTY(QString Key MEMBER Key)
    Q_PROPERTY(QString Value MEMBER Value)

public:
    QString Key;
    QString Value;

    bool operator==(const KeyValueRow&) const = default;
};

}  // namespace brevinkart

Q_DECLARE_METATYPE(brevinkart::KeyValueRow)
