/*
 * Draws the map's vector layers with QPainter: water, land and degree grid, scale bar,
 * attribution, pins, callout and the user's position. Screen points come from the viewport or from
 * the caller as a marker's tip, and pixels per degree from the projection's world size. The
 * callout is measured by one function and painted by another that starts from the measured
 * rectangle, so both rely on the same fonts and padding. Nothing is remembered between calls, and
 * each call paints over what is there, so the background, which fills the whole viewport, has to
 * come first.
 */
#include "toolkit/ui/map/MapPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>

#include "toolkit/ui/map/MapProjection.h"

namespace toolkit::ui::MapPainter {

namespace {

using namespace MapProjection;

// Palette: a warm land tone, a soft blue beyond the projection's edge, a
// blue-grey graticule that stays behind the pins.
const QColor kLand(0xF2, 0xEF, 0xE6);
const QColor kLandLight(0xF8, 0xF6, 0xF0);
const QColor kWater(0xAA, 0xD3, 0xDF);
// The fourth number is opacity out of 255. A major line on screen also covers a minor one, since a
// major step is five minor steps.
const QColor kGridMinor(0x6F, 0x8F, 0xAF, 28);
const QColor kGridMajor(0x5A, 0x7D, 0xA0, 70);
const QColor kGridLabel(0x5F, 0x73, 0x87, 200);
const QColor kCalloutText(0x1F, 0x29, 0x33);
const QColor kCalloutDetail(0x5C, 0x67, 0x73);
const QColor kUserBlue(0x1A, 0x73, 0xE8);

constexpr double kMinGridSpacing = 110.0;  // pixels between labelled lines
constexpr double kCalloutMargin = 8.0;
constexpr double kCalloutPaddingX = 12.0;
constexpr double kCalloutPaddingY = 8.0;
// Width kept free for the chevron to the right of the text. CalloutRect adds it and PaintCallout
// takes it off again.
constexpr double kCalloutChevron = 20.0;
constexpr double kCalloutPointer = 9.0;
constexpr double kCalloutMaxWidth = 260.0;

QFont LabelFont() {
    QFont font;
    font.setPixelSize(14);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont AddressFont() {
    QFont font;
    font.setPixelSize(12);
    return font;
}

QFont GridFont() {
    QFont font;
    font.setPixelSize(9);
    return font;
}

// The smallest of the round steps (in degrees) that keeps lines `minPixels` apart.
double GridStep(double pixelsPerDegree, double minPixels) {
    // Must stay in ascending order, because the first step that is wide enough wins. At 728 pixels
    // per degree and a minimum of 110, a step of 0.1 gives only 73 pixels, so 0.2 with 146 is
    // taken.
    static constexpr std::array<double, 19> kSteps{0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1,  0.2, 0.25,
                                                   0.5,    1.0,   2.0,   5.0,   10.0, 15.0, 30.0, 45.0, 90.0};
    for (double step : kSteps)
        if (step * pixelsPerDegree >= minPixels) return step;
    return kSteps.back();
}

int DecimalsFor(double step) {
    if (step >= 1.0) return 0;
    // Counts the digits needed after the point: 0.05 gives 1.3 and so 2. The tiny subtraction
    // keeps rounding noise in the logarithm of a power of ten, such as 0.01, from adding a digit.
    return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 1, 4);
}

QString LatitudeText(double latitude, int decimals) {
    // Adding up steps can leave the equator at a tiny non-zero value; it is snapped to zero so
    // that its label carries no N or S.
    const double rounded = std::abs(latitude) < 1e-9 ? 0.0 : latitude;
    return QStringLiteral("%1° %2")
        .arg(std::abs(rounded), 0, 'f', decimals)
        .arg(rounded > 0   ? QStringLiteral("N")
             : rounded < 0 ? QStringLiteral("S")
                           : QString());
}

QString LongitudeText(double longitude, int decimals) {
    // Brings a longitude from a repeated world back into [-180, 180): 190 leaves a remainder of 10
    // and becomes -170, shown as W. fmod keeps the sign of its input, so a negative remainder
    // needs one more turn.
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    wrapped -= 180.0;
    if (std::abs(wrapped) < 1e-9 || std::abs(std::abs(wrapped) - 180.0) < 1e-9)
        return QStringLiteral("%1°").arg(std::abs(wrapped), 0, 'f', decimals);
    return QStringLiteral("%1° %2")
        .arg(std::abs(wrapped), 0, 'f', decimals)
        .arg(wrapped > 0 ? QStringLiteral("E") : QStringLiteral("W"));
}

// Changes the painter's pen and font and sets no clip; PaintBackground saves and restores around
// the call and clips it to the land. In each direction the minor lines go first, so the major
// lines and labels lie on top of them.
void PaintGraticule(QPainter& painter, const MapViewport& viewport) {
    const QSizeF size = viewport.Size();
    const double worldSize = WorldSize(viewport.Zoom());
    const QPointF topLeft = viewport.WorldTopLeft();
    const Position centre = viewport.Center();
    // Parallels are spaced by the Mercator stretch at the centre; meridians evenly.
    const double pixelsPerDegree = worldSize / 360.0;
    // A degree of latitude takes 1/cos times the pixels of a degree of longitude, twice as many at
    // 60°, so parallels can need a finer step than meridians. The clamp keeps the cosine away from
    // zero.
    const double latitudeStretch =
        1.0 / std::cos(std::clamp(centre.Latitude, -kMaxLatitude, kMaxLatitude) * 3.14159265358979 / 180.0);
    const double step = GridStep(pixelsPerDegree, kMinGridSpacing);
    const double latitudeStep = GridStep(pixelsPerDegree * latitudeStretch, kMinGridSpacing);
    const QFontMetricsF metrics(GridFont());
    painter.setFont(GridFont());

    // Meridians (x may run past ±180°: the world repeats).
    const double leftLongitude = topLeft.x() * 360.0 - 180.0;
    const double rightLongitude = leftLongitude + size.width() / pixelsPerDegree;
    const double minorStep = step / 5.0;
    painter.setPen(QPen(kGridMinor, 1.0));
    // Starts at the multiple at or left of the edge, so lines stay at fixed longitudes while the
    // map is panned.
    for (double lon = std::floor(leftLongitude / minorStep) * minorStep; lon <= rightLongitude; lon += minorStep) {
        const double x = (lon - leftLongitude) * pixelsPerDegree;
        painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    }
    const int lonDecimals = DecimalsFor(step);
    for (double lon = std::floor(leftLongitude / step) * step; lon <= rightLongitude; lon += step) {
        // A whole pixel plus a half centres the one-pixel pen on a single pixel column instead of
        // spreading it over two.
        const double x = std::round((lon - leftLongitude) * pixelsPerDegree) + 0.5;
        painter.setPen(QPen(kGridMajor, 1.0));
        painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
        painter.setPen(kGridLabel);
        painter.drawText(QPointF(x + 3, metrics.ascent() + 3), LongitudeText(lon, lonDecimals));
    }

    // Parallels.
    const Position top = viewport.ToPosition({0, 0});
    const Position bottom = viewport.ToPosition({0, size.height()});
    const double latitudeMinorStep = latitudeStep / 5.0;
    painter.setPen(QPen(kGridMinor, 1.0));
    for (double lat = std::floor(bottom.Latitude / latitudeMinorStep) * latitudeMinorStep; lat <= top.Latitude;
         lat += latitudeMinorStep) {
        // Mercator spaces parallels unevenly, so each one is projected, where the meridians need
        // only a multiplication. Only y is used.
        const double y = viewport.ToScreen({lat, centre.Longitude}).y();
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    }
    const int latDecimals = DecimalsFor(latitudeStep);
    for (double lat = std::floor(bottom.Latitude / latitudeStep) * latitudeStep; lat <= top.Latitude;
         lat += latitudeStep) {
        // Multiples can fall outside the projection: with a 90 degree step, a bottom edge south of
        // the equator makes the loop start at -90.
        if (std::abs(lat) > kMaxLatitude) continue;
        const double y = std::round(viewport.ToScreen({lat, centre.Longitude}).y()) + 0.5;
        painter.setPen(QPen(kGridMajor, 1.0));
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
        painter.setPen(kGridLabel);
        painter.drawText(QPointF(4, y - 3), LatitudeText(lat, latDecimals));
    }
}

// The scale cancels out of the angle, so both sizes have the same shape. The rise must exceed the
// radius, or no tangent runs from the tip to the head.
QPainterPath MarkerPath(QPointF tip, double scale) {
    const double radius = kHeadRadius * scale;
    const double rise = kHeadRise * scale;
    const QPointF head(tip.x(), tip.y() - rise);
    // The sides of the marker run from the tip to where they touch the head.
    const double angle = std::acos(radius / rise) * 180.0 / 3.14159265358979;
    QPainterPath path;
    path.moveTo(tip);
    // Qt counts angles counterclockwise from three o'clock, so -90 is straight down. With radius
    // 11 and rise 27 the tangent points lie 66 degrees to either side of it: the arc starts at -24
    // and sweeps 228 over the top. arcTo draws the first side from the tip, and closing the path
    // draws the second.
    path.arcTo(QRectF(head.x() - radius, head.y() - radius, 2 * radius, 2 * radius), -90.0 + angle,
               360.0 - 2.0 * angle);
    path.closeSubpath();
    return path;
}

}  // namespace

QColor PinColor(Pin::PinType type) {
    switch (type) {
        case Pin::PinType::Place:
            return {0x1C, 0x6D, 0xD0};
        case Pin::PinType::SavedPin:
            return {0x2B, 0x8A, 0x3E};
        case Pin::PinType::SearchResult:
            return {0xE8, 0x59, 0x0C};
        case Pin::PinType::Generic:
            // Generic leaves the switch for the red below, which also serves a value outside the
            // enum.
            break;
    }
    return {0xE0, 0x31, 0x31};
}

QRectF MarkerRect(QPointF tip, bool selected) {
    const double scale = selected ? kSelectedScale : 1.0;
    // Reaches 4 units past the head and 3 pixels below the tip, so an unselected marker gets an
    // area 30 wide and 45 high.
    const double halfWidth = (kHeadRadius + 4.0) * scale;
    const double top = (kHeadRise + kHeadRadius + 4.0) * scale;
    return {tip.x() - halfWidth, tip.y() - top, 2.0 * halfWidth, top + 3.0};
}

QRectF CalloutRect(const Pin& pin, QPointF tip, const QRectF& bounds) {
    const QFontMetricsF label(LabelFont());
    const QFontMetricsF address(AddressFont());
    double textWidth = label.horizontalAdvance(pin.Label());
    if (!pin.Address().isEmpty()) textWidth = std::max(textWidth, address.horizontalAdvance(pin.Address()));
    const double maxWidth = std::min(kCalloutMaxWidth, bounds.width() - 2 * kCalloutMargin);
    // std::clamp needs a lower limit no greater than the upper one, hence the inner max for very
    // narrow maps. A text 100 wide gives 100 + 24 + 20 = 144; one too long for the limit is elided
    // when painted.
    const double width = std::clamp(textWidth + 2 * kCalloutPaddingX + kCalloutChevron, 80.0, std::max(80.0, maxWidth));
    double height = 2 * kCalloutPaddingY + label.height();
    if (!pin.Address().isEmpty()) height += 2.0 + address.height();

    // The box ends 45.6 + 4 + 9 = 58.6 pixels above the tip, which leaves the pointer's point 4
    // pixels above the selected head.
    const double bottom = tip.y() - (kHeadRise + kHeadRadius) * kSelectedScale - 4.0 - kCalloutPointer;
    double left = tip.x() - width / 2.0;
    // When the box is too wide for the bounds, the inner max keeps the limits in order and the
    // left margin wins.
    left = std::clamp(left, bounds.left() + kCalloutMargin,
                      std::max(bounds.left() + kCalloutMargin, bounds.right() - kCalloutMargin - width));
    return {left, bottom - height, width, height};
}

void PaintBackground(QPainter& painter, const MapViewport& viewport) {
    const QSizeF size = viewport.Size();
    const QRectF all(QPointF(0, 0), size);
    painter.fillRect(all, kWater);

    // Land between the projection's latitude limits, lit a little towards the middle.
    const double worldSize = WorldSize(viewport.Zoom());
    const QPointF topLeft = viewport.WorldTopLeft();
    // The top left corner is in world units and goes negative when the view reaches past the
    // northern limit. With a world of 512 pixels centred in a view 800 high it is -0.28125, so
    // land runs from 144 to 656.
    const double top = std::max(0.0, -topLeft.y() * worldSize);
    const double bottom = std::min(size.height(), (1.0 - topLeft.y()) * worldSize);
    const QRectF land(0, top, size.width(), bottom - top);
    QRadialGradient light(all.center(), std::hypot(size.width(), size.height()) / 1.6);
    light.setColorAt(0.0, kLandLight);
    light.setColorAt(1.0, kLand);
    painter.fillRect(land, light);

    // The clip keeps meridians, drawn over the full height, off the water; restoring removes it
    // for later layers.
    painter.save();
    painter.setClipRect(land);
    PaintGraticule(painter, viewport);
    painter.restore();
}

void PaintScaleBar(QPainter& painter, const MapViewport& viewport) {
    const QSizeF size = viewport.Size();
    const double metresPerPixel = MetresPerPixel(viewport.Center().Latitude, viewport.Zoom());
    // The longest round length (1, 2 or 5 times a power of ten) that fits in 90 pixels.
    const double maxMetres = metresPerPixel * 90.0;
    // At 30 metres per pixel 90 pixels cover 2700 m, so the power is 1000; 5000 is too long, 2000
    // fits, and the bar is 66.7 pixels long. The scale holds at the centre's latitude.
    const double power = std::pow(10.0, std::floor(std::log10(maxMetres)));
    double metres = power;
    for (double factor : {5.0, 2.0, 1.0})
        if (factor * power <= maxMetres) {
            metres = factor * power;
            break;
        }
    const double length = metres / metresPerPixel;
    const QString text =
        metres >= 1000.0 ? QStringLiteral("%1 km").arg(metres / 1000.0) : QStringLiteral("%1 m").arg(metres);

    QFont font;
    font.setPixelSize(10);
    const QFontMetricsF metrics(font);
    const double textWidth = metrics.horizontalAdvance(text);
    // The extra 22 pixels are 6 before the bar, 6 between bar and text, and 10 after the text.
    const QRectF box(10, size.height() - 28, length + textWidth + 22, 18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRoundedRect(box, 4, 4);
    const double y = box.center().y() + 3;
    const double x0 = box.left() + 6;
    painter.setPen(QPen(QColor(0x3C, 0x48, 0x54), 1.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(x0, y), QPointF(x0 + length, y));
    painter.drawLine(QPointF(x0, y - 4), QPointF(x0, y));
    painter.drawLine(QPointF(x0 + length, y - 4), QPointF(x0 + length, y));
    painter.setFont(font);
    painter.drawText(QPointF(x0 + length + 6, box.center().y() + metrics.ascent() / 2 - 1), text);
}

void PaintAttribution(QPainter& painter, const QString& text, const QRectF& bounds) {
    QFont font;
    font.setPixelSize(10);
    const QFontMetricsF metrics(font);
    // Kept clear of the scale bar on the left: a long text is shortened.
    const double room = std::max(40.0, bounds.width() * 0.6);
    // Shortened first and measured afterwards, so the box fits the text actually shown. The 8
    // pixels are its side padding.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, room - 8);
    const double width = metrics.horizontalAdvance(shown) + 8;
    const QRectF box(bounds.right() - width - 4, bounds.bottom() - 18 - 4, width, 18);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRoundedRect(box, 3, 3);
    painter.setFont(font);
    painter.setPen(QColor(0x3C, 0x48, 0x54));
    painter.drawText(box, Qt::AlignCenter, shown);
    painter.restore();
}

void PaintPin(QPainter& painter, const Pin& pin, QPointF tip, bool selected) {
    const double scale = selected ? kSelectedScale : 1.0;
    const QColor colour = PinColor(pin.Type());
    painter.save();
    // Shadow on the ground under the tip.
    painter.setPen(Qt::NoPen);
    QRadialGradient shadow(tip, 7.0 * scale);
    shadow.setColorAt(0.0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setBrush(shadow);
    painter.drawEllipse(tip, 8.0 * scale, 3.5 * scale);

    const QPainterPath body = MarkerPath(tip, scale);
    const QPointF head(tip.x(), tip.y() - kHeadRise * scale);
    // Runs from the top of the head to the tip, so the shading follows the marker's size.
    QLinearGradient fill(head - QPointF(0, kHeadRadius * scale), tip);
    fill.setColorAt(0.0, colour.lighter(118));
    fill.setColorAt(1.0, colour.darker(112));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(255, 255, 255, 230), 1.6));
    painter.drawPath(body);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(head, 4.2 * scale, 4.2 * scale);
    painter.restore();
}

void PaintCallout(QPainter& painter, const Pin& pin, QPointF tip, const QRectF& bounds) {
    const QRectF rect = CalloutRect(pin, tip, bounds);
    // Near the map's edge the box is shifted but the pointer still aims at the pin, stopping 14
    // pixels from the box's sides to stay off the rounded corners.
    const double pointerX = std::clamp(tip.x(), rect.left() + 14.0, rect.right() - 14.0);
    QPainterPath shape;
    shape.addRoundedRect(rect, 10, 10);
    QPainterPath pointer;
    // Starts one pixel inside the box so that the two shapes overlap and unite into one outline
    // without a seam.
    pointer.moveTo(pointerX - kCalloutPointer, rect.bottom() - 1);
    pointer.lineTo(pointerX, rect.bottom() + kCalloutPointer);
    pointer.lineTo(pointerX + kCalloutPointer, rect.bottom() - 1);
    pointer.closeSubpath();
    shape = shape.united(pointer);

    painter.save();
    painter.setPen(Qt::NoPen);
    // The offsets are 4.5, 3 and 1.5 pixels. The faint layers add up where they overlap, so the
    // shadow is darkest next to the box.
    for (int i = 3; i >= 1; --i) {  // a soft shadow, widest first
        painter.setBrush(QColor(0, 0, 0, 14));
        painter.drawPath(shape.translated(0, 1.5 * i));
    }
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0, 0, 0, 30), 1.0));
    painter.drawPath(shape);

    const QFont labelFont = LabelFont();
    const QFont addressFont = AddressFont();
    const QFontMetricsF label(labelFont);
    const QFontMetricsF address(addressFont);
    // Reverses the sum in CalloutRect, so a text that set the width fits without being elided.
    const double textWidth = rect.width() - 2 * kCalloutPaddingX - kCalloutChevron;
    double y = rect.top() + kCalloutPaddingY + label.ascent();
    painter.setFont(labelFont);
    painter.setPen(kCalloutText);
    painter.drawText(QPointF(rect.left() + kCalloutPaddingX, y),
                     label.elidedText(pin.Label(), Qt::ElideRight, textWidth));
    if (!pin.Address().isEmpty()) {
        // Moves from the label's baseline to the address's, with the same gap of 2 that
        // CalloutRect adds to the height.
        y += label.descent() + 2.0 + address.ascent();
        painter.setFont(addressFont);
        painter.setPen(kCalloutDetail);
        painter.drawText(QPointF(rect.left() + kCalloutPaddingX, y),
                         address.elidedText(pin.Address(), Qt::ElideRight, textWidth));
    }
    // The chevron says the callout leads somewhere.
    const QPointF c(rect.right() - kCalloutPaddingX - 3.0, rect.center().y());
    painter.setPen(QPen(PinColor(pin.Type()), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({c + QPointF(-4, -6), c, c + QPointF(-4, 6)}));
    painter.restore();
}

void PaintUserPosition(QPainter& painter, QPointF at) {
    painter.save();
    // Painted from the largest disc to the smallest: halo, shadow, white, blue. The white disc
    // shows as a ring 3 pixels wide around the blue one.
    painter.setPen(QPen(QColor(kUserBlue.red(), kUserBlue.green(), kUserBlue.blue(), 90), 1.0));
    painter.setBrush(QColor(kUserBlue.red(), kUserBlue.green(), kUserBlue.blue(), 38));
    painter.drawEllipse(at, 30.0, 30.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawEllipse(at + QPointF(0, 1.2), 10.0, 10.0);
    painter.setBrush(Qt::white);
    painter.drawEllipse(at, 9.5, 9.5);
    painter.setBrush(kUserBlue);
    painter.drawEllipse(at, 6.5, 6.5);
    painter.restore();
}

}  // namespace toolkit::ui::MapPainter
