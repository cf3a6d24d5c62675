/*
 * Picks the idiom from the window's size, else the primary screen's available area, else settles
 * on Phone.
 */
#include "toolkit/device/WindowDeviceIdiom.h"

#include <QGuiApplication>
#include <QScreen>

namespace toolkit {

DeviceIdiom WindowDeviceIdiom::Idiom() const {
    if (window_) return IdiomForSize(window_->size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return IdiomForSize(screen->availableSize());
    return DeviceIdiom::Phone;
}

}  // namespace toolkit
