/*
 * Builds the addresses of module files and readies QML engines: the value types are registered
 * once per process, the import path and image provider for each engine.
 */
#include "toolkit/ui/RegisterQmlTypes.h"

#include <QQmlEngine>
#include <mutex>

#include "toolkit/ui/TintedImageProvider.h"
#include "toolkit/ui/map/Position.h"

namespace toolkit::ui {

QUrl ModuleFileUrl(const QString& uri, const QString& file) {
    return QUrl(QString::fromLatin1(kQmlImportPath) + QLatin1Char('/') +
                QString(uri).replace(QLatin1Char('.'), QLatin1Char('/')) + QLatin1Char('/') + file);
}

void RegisterQmlTypes() {
    static std::once_flag once;
    std::call_once(once, [] { qRegisterMetaType<Position>(); });
}

void PrepareQmlEngine(QQmlEngine& engine) {
    RegisterQmlTypes();
    engine.addImportPath(QString::fromLatin1(kQmlImportPath));
    // The engine takes ownership of the provider, so preparing the same engine twice keeps the
    // first one.
    if (!engine.imageProvider(TintedImageProvider::Id))
        engine.addImageProvider(TintedImageProvider::Id, new TintedImageProvider);
}

}  // namespace toolkit::ui
