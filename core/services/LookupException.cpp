/*
 * Builds the message of a failed look-up, either a fixed sentence or one naming the key and type.
 */
#include "core/services/LookupException.h"

namespace brevinkart {

QString LookupException::MessageFormat() { return QStringLiteral("Nothing was found under the key %1 for %2."); }

LookupException::LookupException() : std::runtime_error("Nothing was found.") {}

// Both values go into one arg() call, so a key that contains "%2" is not filled in again. An
// invalid type gives an empty name.
LookupException::LookupException(QMetaType type, const QVariant& key)
    : std::runtime_error(MessageFormat()
                             .arg(key.toString(), type.isValid() ? QString::fromUtf8(type.name()) : QString())
                             .toStdString()) {}

}  // namespace brevinkart
