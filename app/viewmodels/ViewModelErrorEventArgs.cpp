/*
 * Unwraps the stored failure to its root cause by calling InnermostFailure.
 */
#include "app/viewmodels/ViewModelErrorEventArgs.h"

#include "app/viewmodels/FailureText.h"

namespace brevinkart {

std::exception_ptr ViewModelErrorEventArgs::Innermost() const { return InnermostFailure(Exception); }

}  // namespace brevinkart
