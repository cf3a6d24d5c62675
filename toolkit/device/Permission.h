#pragma once

namespace toolkit {

// Permissions the application asks for, by code.
enum class Permission { Camera = 2 };

// Answers of the permission service, by code.
enum class PermissionStatus { Denied = 0, Disabled = 1, Granted = 2, Restricted = 3, Unknown = 4 };

// What a caller does with a status: go ahead, wait (the user has not
// decided), or give up.
enum class PermissionOutcome { Granted, Unknown, Refused };

// Granted is granted and Unknown is unknown; every other code, including
// codes this build does not know, is a refusal.
constexpr PermissionOutcome ClassifyPermissionStatus(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::Granted:
            return PermissionOutcome::Granted;
        case PermissionStatus::Unknown:
            return PermissionOutcome::Unknown;
        default:
            return PermissionOutcome::Refused;
    }
}

}  // namespace toolkit
