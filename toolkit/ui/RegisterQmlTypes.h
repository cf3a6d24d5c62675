#pragma once

#include <QString>
#include <QUrl>

class QQmlEngine;

namespace toolkit::ui {

// Where QML modules are served from in the resource system: the module
// Brevinkart.Toolkit.Ui is at qrc:/qt/qml/Brevinkart/Toolkit/Ui/.
inline constexpr const char* kQmlImportPath = "qrc:/qt/qml";

// The address of a file of a QML module: ModuleFileUrl("Brevinkart.Toolkit.Ui",
// "toast/ToastOverlay.qml").
QUrl ModuleFileUrl(const QString& uri, const QString& file);
// A file of this layer's module, Brevinkart.Toolkit.Ui.
inline QUrl ToolkitQmlUrl(const QString& file) { return ModuleFileUrl(QStringLiteral("Brevinkart.Toolkit.Ui"), file); }

// Registers the value types the toolkit's QML passes around. The QML types
// themselves join their modules through QML_ELEMENT and friends in their
// headers, and each program that links a module keeps its registration (see
// cmake/Layers.cmake). Safe to call more than once.
void RegisterQmlTypes();

// Everything an engine needs before it loads one of the app's QML files: the
// types registered and the modules' import path. Every engine the app or a
// test makes goes through it.
void PrepareQmlEngine(QQmlEngine& engine);

}  // namespace toolkit::ui
