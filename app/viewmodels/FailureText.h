#pragma once

#include <QString>
#include <exception>

namespace brevinkart {

// The kinds of failure a view model tells apart. A failure wrapped with std::nested_exception is
// classified by the innermost failure it carries.
enum class FailureKind {
    NoConnection,    // NoConnectionException: the device is offline
    ServiceStatus,   // ApiStatusException: the web service answered with a failure status
    Transport,       // ApiTransportException: no answer (refused, host not found, time-out)
    InvalidReply,    // InvalidReplyException: an answer without the parts the app needs
    UnreadableJson,  // toolkit::JsonError: a text that is not the expected JSON
    StoredValue,     // StoredValueError: a stored value that can no longer be read
    Other,           // anything else, an unknown type and no failure at all
};

// The innermost failure of a chain of std::nested_exception wrappers (the failure itself when it
// wraps nothing). Null stays null.
std::exception_ptr InnermostFailure(std::exception_ptr failure);

FailureKind ClassifyFailure(std::exception_ptr failure);

// The localized text a view model shows for the failure: the offline text for NoConnection, the
// generic error text for every other kind.
QString FailureText(std::exception_ptr failure);

}  // namespace brevinkart
