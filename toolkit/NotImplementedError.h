#pragma once

#include <stdexcept>
#include <string>

namespace toolkit {

// An operation that is declared but deliberately not supported.
class NotImplementedError : public std::logic_error {
public:
    explicit NotImplementedError(const std::string& operation) : std::logic_error(operation + " is not implemented") {}
};

}  // namespace toolkit
