#include "ios/IosDisplayInfo.h"

#include <QScreen>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace brevinkart::ios {

namespace {

// Screens that do not know their physical size report no density; the
// logical density is the best remaining guess and keeps inches finite.
double Density(double physical, double logical) { return std::isfinite(physical) && physical > 0 ? physical : logical; }

}  // namespace

IosDisplayInfo::IosDisplayInfo(int height, int width, double xdpi, double ydpi, double scale)
    : height_(height), width_(width), xdpi_(xdpi), ydpi_(ydpi), scale_(scale) {
    if (!(xdpi > 0 && ydpi > 0 && scale > 0))
        throw std::invalid_argument("A display needs positive densities and a positive scale");
}

IosDisplayInfo IosDisplayInfo::FromScreen(const QScreen& screen) {
    const double scale = screen.devicePixelRatio();
    const QSize size = screen.size();
    int horizontal = int(std::lround(size.width() * scale));
    int vertical = int(std::lround(size.height() * scale));
    double xdpi = Density(screen.physicalDotsPerInchX(), screen.logicalDotsPerInchX()) * scale;
    double ydpi = Density(screen.physicalDotsPerInchY(), screen.logicalDotsPerInchY()) * scale;
    if (horizontal > vertical) {
        std::swap(horizontal, vertical);
        std::swap(xdpi, ydpi);
    }
    return IosDisplayInfo(vertical, horizontal, xdpi, ydpi, scale);
}

}  // namespace brevinkart::ios
