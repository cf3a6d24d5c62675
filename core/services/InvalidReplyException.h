#pragma once

#include <QString>
#include <stdexcept>

namespace brevinkart {

// The web service answered with something the app cannot use: no record
// where one was needed, or a record with a required part missing (a list
// with an empty element, an accepted item without its data). Nothing is
// stored from such a reply.
class InvalidReplyException : public std::invalid_argument {
public:
    explicit InvalidReplyException(const QString& what) : std::invalid_argument(what.toStdString()) {}
};

}  // namespace brevinkart
