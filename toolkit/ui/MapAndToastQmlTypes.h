#pragma once

namespace toolkit::ui {

// QML modules of the map, toast and swipe types (import them in QML with
// these names, version 1.0):
//   Brevinkart.Toolkit.Map      MapView, Pin
//   Brevinkart.Toolkit.Toast    ToastOverlay, ToastNotifier, Toast
//   Brevinkart.Toolkit.Gesture  SwipeArea, SwipeGestures (singleton)
inline constexpr const char* kMapModule = "Brevinkart.Toolkit.Map";
inline constexpr const char* kToastModule = "Brevinkart.Toolkit.Toast";
inline constexpr const char* kGestureModule = "Brevinkart.Toolkit.Gesture";

// Registers the types once per process; later calls do nothing.
void RegisterMapAndToastQmlTypes();

}  // namespace toolkit::ui
