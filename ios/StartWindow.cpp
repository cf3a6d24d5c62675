#include "ios/StartWindow.h"

#include <QUrl>
#include <stdexcept>

namespace brevinkart::ios {

std::unique_ptr<QQmlApplicationEngine> LoadStartWindow() {
    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->load(QUrl(QStringLiteral("qrc:/ios/StartWindow.qml")));
    if (engine->rootObjects().isEmpty()) throw std::runtime_error("the start window could not be created");
    return engine;
}

}  // namespace brevinkart::ios
