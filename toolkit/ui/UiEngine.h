#pragma once

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace toolkit::ui {

// The QML engine that page chrome and view trees are created with: the
// running application's, or (for code that builds pages without an
// application, as tests do) one engine owned by the Qt application object.
QQmlEngine& UiEngine();

// Installs the engine UiEngine() returns; nullptr goes back to the fallback.
// The application object calls this; nothing else should.
void SetUiEngine(QQmlEngine* engine);

// Creates the Item of the QML file at `url` as a visual child of
// `parentItem` (set before its bindings run, so `anchors.fill: parent`
// works), with `properties` set first and `context` (or the engine's root
// context) as its context. The item's QObject parent is `parentItem`.
// Entries of `properties` named in `optional` are set only when the item
// declares them (a view tree declares what it uses of viewModel, page, view).
// Throws std::runtime_error with the QML errors when it cannot be created.
QQuickItem* CreateItem(const QUrl& url, QQuickItem* parentItem, const QVariantMap& properties = {},
                       QQmlContext* context = nullptr, const QStringList& optional = {});

}  // namespace toolkit::ui
