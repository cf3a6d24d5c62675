#pragma once

#include <stdexcept>
#include <string>

namespace toolkit {

// Why no position came back.
class GeolocationException : public std::runtime_error {
public:
    enum class Reason {
        Unavailable,   // no position source on this device
        AccessDenied,  // the user or the system refused access
        TimedOut,      // no fix within the time-out
        Failed,        // the source reported another failure
    };

    GeolocationException(Reason reason, const std::string& message) : std::runtime_error(message), reason_(reason) {}

    Reason GetReason() const { return reason_; }

private:
    Reason reason_;
};

}  // namespace toolkit
