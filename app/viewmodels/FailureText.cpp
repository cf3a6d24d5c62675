/*
 * Turns a caught exception into the text shown to the user. FailureText asks ClassifyFailure for
 * the kind, which first has InnermostFailure strip the wrappers, so the root cause decides and not
 * the layer that reported it.
 */
#include "app/viewmodels/FailureText.h"

#include "app/shell/StringResources.h"
#include "app/viewmodels/NoConnectionException.h"
#include "core/services/ApiExceptions.h"
#include "core/services/InvalidReplyException.h"
#include "core/services/StoredValue.h"
#include "toolkit/json/JsonError.h"

namespace brevinkart {

std::exception_ptr InnermostFailure(std::exception_ptr failure) {
    while (failure) {
        // An exception_ptr shows its type only by being thrown again, so each pass rethrows and
        // peels off one wrapper.
        try {
            std::rethrow_exception(failure);
        } catch (const std::nested_exception& wrapper) {
            // A wrapper made outside a handler carries no failure: it is the innermost one.
            std::exception_ptr inner = wrapper.nested_ptr();
            if (!inner) return failure;
            failure = std::move(inner);
        } catch (...) {
            return failure;
        }
    }
    return failure;
}

// An InvalidReplyException thrown with std::throw_with_nested while a JsonError is being handled
// counts as UnreadableJson, not InvalidReply.
FailureKind ClassifyFailure(std::exception_ptr failure) {
    failure = InnermostFailure(std::move(failure));
    if (!failure) return FailureKind::Other;
    try {
        std::rethrow_exception(failure);
    } catch (const NoConnectionException&) {
        return FailureKind::NoConnection;
    } catch (const ApiStatusException&) {
        return FailureKind::ServiceStatus;
    } catch (const ApiTransportException&) {
        return FailureKind::Transport;
    } catch (const InvalidReplyException&) {
        return FailureKind::InvalidReply;
    } catch (const toolkit::JsonError&) {
        return FailureKind::UnreadableJson;
    } catch (const StoredValueError&) {
        return FailureKind::StoredValue;
    } catch (...) {
        return FailureKind::Other;
    }
}

QString FailureText(std::exception_ptr failure) {
    switch (ClassifyFailure(std::move(failure))) {
        case FailureKind::NoConnection:
            return StringResources::NoConnectionText();
        // The kinds are listed without a default, so a compiler that checks enum switches can
        // point here when a kind is added.
        case FailureKind::ServiceStatus:
        case FailureKind::Transport:
        case FailureKind::InvalidReply:
        case FailureKind::UnreadableJson:
        case FailureKind::StoredValue:
        case FailureKind::Other:
            break;
    }
    return StringResources::ErrorMessageText();
}

}  // namespace brevinkart
