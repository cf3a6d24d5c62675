/*
 * Prepares a QML engine before loading any QML into it, then hands ownership to the caller.
 */
#include "ios/StartWindow.h"

#include <QUrl>
#include <stdexcept>

#include "toolkit/ui/RegisterQmlTypes.h"

namespace brevinkart::ios {

std::unique_ptr<QQmlApplicationEngine> LoadStartWindow() {
    auto engine = std::make_unique<QQmlApplicationEngine>();
    toolkit::ui::PrepareQmlEngine(*engine);
    engine->load(toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Host"), QStringLiteral("StartWindow.qml")));
    // A failed load only leaves the root list empty, so it becomes an exception here.
    if (engine->rootObjects().isEmpty()) throw std::runtime_error("the start window could not be created");
    return engine;
}

}  // namespace brevinkart::ios
