#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "toolkit/ui/map/MapViewport.h"
#include "toolkit/ui/map/Pin.h"

namespace toolkit::ui::MapPainter {

// Where a pin's parts are drawn, relative to the screen point of its
// position (the marker's tip). MapView hit-tests with the same rectangles it
// draws, so a tap lands where the user sees the pin.
inline constexpr double kHeadRadius = 11.0;
inline constexpr double kHeadRise = 27.0;  // tip to head centre
inline constexpr double kSelectedScale = 1.2;

// The tappable area of a pin's marker.
QRectF MarkerRect(QPointF tip, bool selected);
// The callout above a selected pin, kept inside `bounds` sideways.
QRectF CalloutRect(const Pin& pin, QPointF tip, const QRectF& bounds);

// Land, the parallels and meridians with their degree labels, and the world's
// edge beyond the projection's latitude limit.
void PaintBackground(QPainter& painter, const MapViewport& viewport);
void PaintScaleBar(QPainter& painter, const MapViewport& viewport);
// The tile source's attribution in the bottom right corner, on a light box.
void PaintAttribution(QPainter& painter, const QString& text, const QRectF& bounds);
void PaintPin(QPainter& painter, const Pin& pin, QPointF tip, bool selected);
void PaintCallout(QPainter& painter, const Pin& pin, QPointF tip, const QRectF& bounds);
void PaintUserPosition(QPainter& painter, QPointF at);

QColor PinColor(Pin::PinType type);

}  // namespace toolkit::ui::MapPainter
