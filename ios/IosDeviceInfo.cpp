/*
 * Reads facts about the running machine from Qt and sysconf. Orientation and Display both go
 * through PrimaryScreen, so they throw when there is no screen; the language, time zone and memory
 * readings do not depend on one. Only the shared device object and the memory total are kept
 * between calls, in function statics.
 */
#include "ios/IosDeviceInfo.h"

#include <unistd.h>

#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QTimeZone>
#include <stdexcept>

#include "ios/IosDisplayInfo.h"

namespace brevinkart::ios {

namespace {

const QScreen& PrimaryScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) throw std::logic_error("There is no screen to describe");
    return *screen;
}

}  // namespace

std::shared_ptr<IosDeviceInfo> IosDeviceInfo::CurrentDevice() {
    // A function's static is made once even when several threads ask at the same time.
    static const auto device = std::make_shared<IosDeviceInfo>();
    return device;
}

QString IosDeviceInfo::LanguageCode() const {
    const QStringList preferred = QLocale::system().uiLanguages();
    return preferred.isEmpty() ? QLocale::system().bcp47Name() : preferred.first();
}

QString IosDeviceInfo::TimeZone() const { return QString::fromUtf8(QTimeZone::systemTimeZoneId()); }

double IosDeviceInfo::TimeZoneOffset() const {
    // offsetFromUtc gives seconds, with daylight saving at this moment included; dividing by
    // 3600.0 keeps part hours, so 19800 becomes 5.5.
    return QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::currentDateTimeUtc()) / 3600.0;
}

qint64 IosDeviceInfo::TotalMemory() {
    // Pages times page size in 64 bits: machines have more than 4 GiB.
    static const qint64 total = [] {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        // sysconf gives -1 for a value it cannot tell, which ends as 0 here. Both factors are
        // widened before the multiplication, since long may have only 32 bits.
        return pages > 0 && pageSize > 0 ? static_cast<qint64>(pages) * static_cast<qint64>(pageSize) : qint64(0);
    }();
    return total;
}

int IosDeviceInfo::OrientationCode(Qt::ScreenOrientation orientation) {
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

int IosDeviceInfo::Orientation() const {
    const QScreen& screen = PrimaryScreen();
    const Qt::ScreenOrientation orientation = screen.orientation();
    // PrimaryOrientation names no direction and would fall to the default case as 0, so the
    // screen's own primary orientation is used in its place.
    return OrientationCode(orientation == Qt::PrimaryOrientation ? screen.primaryOrientation() : orientation);
}

std::shared_ptr<const DisplayInfo> IosDeviceInfo::Display() const {
    return std::make_shared<IosDisplayInfo>(IosDisplayInfo::FromScreen(PrimaryScreen()));
}

}  // namespace brevinkart::ios
