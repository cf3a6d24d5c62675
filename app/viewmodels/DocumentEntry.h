#pragma once

#include <QMetaType>
#include <QString>

namespace brevinkart {

// A document of a product: its title and the complete address it is downloaded from.
struct DocumentEntry {
    Q_GADGET
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(QString Address MEMBER Address)

public:
    QString Title;
    QString Address;

    bool operator==(const DocumentEntry&) const = default;
};

}  // namespace brevinkart

Q_DECLARE_METATYPE(brevinkart::DocumentEntry)
