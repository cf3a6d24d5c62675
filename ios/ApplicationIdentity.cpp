#include "ios/ApplicationIdentity.h"

#include <QGuiApplication>

namespace brevinkart::ios {

void ApplyApplicationIdentity() {
    QGuiApplication::setApplicationName(QStringLiteral("Brevinkart"));
    QGuiApplication::setApplicationVersion(QStringLiteral(BREVINKART_APP_VERSION));
}

}  // namespace brevinkart::ios
