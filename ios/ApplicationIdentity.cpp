#include "ios/ApplicationIdentity.h"

#include <QGuiApplication>

namespace brevinkart::ios {

void ApplyApplicationIdentity() {
    // Without an organisation Qt files the settings under "Unknown Organization".
    QGuiApplication::setOrganizationName(QStringLiteral("Brevinkart"));
    QGuiApplication::setApplicationName(QStringLiteral("Brevinkart"));
    QGuiApplication::setApplicationVersion(QStringLiteral(BREVINKART_APP_VERSION));
}

}  // namespace brevinkart::ios
