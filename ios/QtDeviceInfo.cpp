/*
 * Describes the primary screen by looking it up anew for each question and turning Qt's values
 * into the app's own types. Both queries go through PrimaryScreen, which throws when there is no
 * screen.
 */
#include "ios/QtDeviceInfo.h"

#include <QGuiApplication>
#include <QScreen>
#include <stdexcept>

#include "ios/QtDisplayInfo.h"

namespace brevinkart::ios {

namespace {

const QScreen& PrimaryScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) throw std::logic_error("There is no screen to describe");
    return *screen;
}

}  // namespace

int QtDeviceInfo::OrientationCode(Qt::ScreenOrientation orientation) {
    switch (orientation) {
        case Qt::PortraitOrientation:
        case Qt::InvertedPortraitOrientation:
            return PortraitBit;
        case Qt::LandscapeOrientation:
        case Qt::InvertedLandscapeOrientation:
            return LandscapeBit;
        default:
            return 0;
    }
}

int QtDeviceInfo::Orientation() const {
    const QScreen& screen = PrimaryScreen();
    const Qt::ScreenOrientation orientation = screen.orientation();
    // Qt::PrimaryOrientation names no direction and would give 0, so the screen's own primary
    // orientation stands in: a landscape screen then gives LandscapeBit.
    return OrientationCode(orientation == Qt::PrimaryOrientation ? screen.primaryOrientation() : orientation);
}

std::shared_ptr<const DisplayInfo> QtDeviceInfo::Display() const {
    return std::make_shared<QtDisplayInfo>(QtDisplayInfo::FromScreen(PrimaryScreen()));
}

}  // namespace brevinkart::ios
