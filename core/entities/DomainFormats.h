#pragma once

#include <QDateTime>
#include <QString>

namespace brevinkart {

// Formats shared by the records.
class DomainFormats {
public:
    // The one date format of dated records' DateText.
    static QString DateText(const QDateTime& date);
};

}  // namespace brevinkart
