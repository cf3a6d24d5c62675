#pragma once

#include <QQmlApplicationEngine>
#include <memory>

namespace brevinkart::ios {

// Phone-sized window the app opens in (points, as on a 4.7-inch phone).
inline constexpr int kWindowWidth = 375;
inline constexpr int kWindowHeight = 667;

// Creates the QML engine and shows the app's first window.
// Throws std::runtime_error when the window cannot be created.
std::unique_ptr<QQmlApplicationEngine> LoadStartWindow();

}  // namespace brevinkart::ios
