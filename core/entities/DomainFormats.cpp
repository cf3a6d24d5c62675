/*
 * Writes day and month with two digits; an invalid date gives an empty text.
 */
#include "core/entities/DomainFormats.h"

namespace brevinkart {

namespace {
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
}

QString DomainFormats::DateText(const QDateTime& date) { return date.toString(kDateFormat); }

}  // namespace brevinkart
