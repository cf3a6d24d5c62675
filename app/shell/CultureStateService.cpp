/*
 * Each setter overwrites its own member and notifies nobody, so readers must ask again.
 */
#include "app/shell/CultureStateService.h"

namespace brevinkart {

void CultureStateService::CultureChanged(const QLocale& culture) { culture_ = culture; }

void CultureStateService::SetFallbackUsed(bool used) { fallbackUsed_ = used; }

}  // namespace brevinkart
