/*
 * Answers the application version Qt holds at the time of the call.
 */
#include "ios/ApplicationVersionInfo.h"

#include <QCoreApplication>

namespace brevinkart::ios {

QString ApplicationVersionInfo::GetClientInfo() const { return QCoreApplication::applicationVersion(); }

}  // namespace brevinkart::ios
