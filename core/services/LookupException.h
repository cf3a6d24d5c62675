#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace brevinkart {

// A look-up by key that found nothing. Item and Source are for the thrower to fill as it likes.
class LookupException : public std::runtime_error {
public:
    LookupException();
    LookupException(QMetaType type, const QVariant& key);

    // The message format: the key goes into %1, the type's name into %2.
    static QString MessageFormat();

    QVariant Item;
    QVariant Source;
};

}  // namespace brevinkart
