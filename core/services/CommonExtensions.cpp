/*
 * Implements the colour text, distance, angle and shortening helpers as stateless functions. The
 * distance goes from degrees to radians for the trigonometry, back to degrees of arc, then to
 * miles and kilometres.
 */
#include "core/services/CommonExtensions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brevinkart {

namespace {

QString HexByte(double component) {
    const int byte = static_cast<int>(component * 255.0);  // truncated toward zero
    // Pads to two digits so that the three joined parts make six: 10 becomes "0A".
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QString CommonExtensions::ColorToHex(const QColor& colour) {
    return HexByte(colour.redF()) + HexByte(colour.greenF()) + HexByte(colour.blueF());
}

double CommonExtensions::DistanceInKilometres(double latitude1, double longitude1, double latitude2,
                                              double longitude2) {
    const double theta = longitude1 - longitude2;
    double d = std::sin(DegreesToRadians(latitude1)) * std::sin(DegreesToRadians(latitude2)) +
               std::cos(DegreesToRadians(latitude1)) * std::cos(DegreesToRadians(latitude2)) *
                   std::cos(DegreesToRadians(theta));
    d = RadiansToDegrees(std::acos(std::clamp(d, -1.0, 1.0)));
    // One degree of arc counts as 60 x 1.1515 = 69.09 miles, which the next step turns into about
    // 111.19 km.
    const double miles = d * 60 * 1.1515;
    return miles * 1.609344;
}

double CommonExtensions::DegreesToRadians(double degrees) { return degrees * std::numbers::pi / 180; }

double CommonExtensions::RadiansToDegrees(double radians) { return radians / std::numbers::pi * 180; }

QString CommonExtensions::Truncate(const QString& text, qsizetype maxLength) {
    // Only a null text is refused; an empty one that is not null passes this test.
    if (text.isNull()) {
        throw std::invalid_argument("Truncate needs a text");
    }
    if (text.size() > maxLength) {
        // The suffix comes on top of maxLength: "abcdef" with a limit of 4 gives "abcd...", seven
        // characters.
        return text.left(maxLength) + TruncationSuffix;
    }
    return text;
}

}  // namespace brevinkart
