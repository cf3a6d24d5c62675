/*
 * Makes the map, toast and swipe types known to QML under three module names, all at version 1.0.
 * It has to run before an engine loads QML that imports them.
 */
#include "toolkit/ui/MapAndToastQmlTypes.h"

#include <QQmlEngine>
#include <QUrl>
#include <mutex>

#include "toolkit/ui/gesture/SwipeClassifier.h"
#include "toolkit/ui/map/MapView.h"
#include "toolkit/ui/map/Pin.h"
#include "toolkit/ui/toast/Toast.h"
#include "toolkit/ui/toast/ToastNotifier.h"

namespace toolkit::ui {

void RegisterMapAndToastQmlTypes() {
    // call_once also makes a second thread wait until the first has finished registering.
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<Position>();
        qmlRegisterType<MapView>(kMapModule, 1, 0, "MapView");
        // QML can name an uncreatable type and use its properties, but trying to instantiate one
        // there reports the given text.
        qmlRegisterUncreatableType<Pin>(kMapModule, 1, 0, "Pin", QStringLiteral("pins are made in C++"));

        qmlRegisterType(QUrl(QStringLiteral("qrc:/toolkit/ui/toast/ToastOverlay.qml")), kToastModule, 1, 0,
                        "ToastOverlay");
        qmlRegisterUncreatableType<ToastNotifier>(kToastModule, 1, 0, "ToastNotifier",
                                                  QStringLiteral("the notifier comes from the container"));
        qmlRegisterUncreatableType<Toast>(kToastModule, 1, 0, "Toast", QStringLiteral("toasts come from Notify"));

        // The lambda runs once per engine, which then owns the object.
        qmlRegisterSingletonType<SwipeGestures>(kGestureModule, 1, 0, "SwipeGestures",
                                                [](QQmlEngine*, QJSEngine*) -> QObject* { return new SwipeGestures; });
        qmlRegisterType(QUrl(QStringLiteral("qrc:/toolkit/ui/gesture/SwipeArea.qml")), kGestureModule, 1, 0,
                        "SwipeArea");
    });
}

}  // namespace toolkit::ui
