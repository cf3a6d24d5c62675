/*
 * Shows a map item that turns mouse, wheel and touch input into viewport changes and taps on pins.
 * Each change of view goes through ViewChanged, which schedules a frame, and paint then stacks
 * background, tiles, pins, user position, callout and attribution. Tiles a frame lacks are queued
 * to RequestTile on the UI thread; FetchTile stores the picture in tiles_ and schedules another
 * frame. pins_ shares ownership of the pins, while Pin::map_ and selectedPin_ are bare pointers,
 * so code that takes pins off the map must reset both.
 */
#include "toolkit/ui/map/MapView.h"

#include <QGuiApplication>
#include <QLineF>
#include <QPainter>
#include <QPointer>
#include <QStyleHints>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "toolkit/async/FireAndForget.h"
#include "toolkit/data/PropertySetter.h"
#include "toolkit/ui/map/MapPainter.h"
#include "toolkit/ui/map/MapProjection.h"

namespace toolkit::ui {

namespace {
// One notch of a mouse wheel zooms by half a level.
constexpr double kZoomStepsPerNotch = 0.5;
// Qt reports wheel turns in eighths of a degree, and a common notch is 15 degrees: 15 * 8 = 120.
constexpr double kWheelDeltaPerNotch = 120.0;

double DragDistance() { return QGuiApplication::styleHints()->startDragDistance(); }

// Tiles kept in memory: a phone screen shows about a dozen, so this holds the
// view and the last few places and levels it showed.
constexpr int kHeldTiles = 96;
// A tile that failed is asked for again after this pause, not at every frame.
constexpr qint64 kTileRetryMs = 15000;

// Packs y into bits 0 to 24, x into bits 25 to 49 and z above them. At level 19 x and y stay below
// 2^19, so the fields cannot overlap. Both must be non-negative, as the sign bits of a negative
// number would spill into the other fields.
quint64 TileKey(int z, int x, int y) {
    return (static_cast<quint64>(z) << 50) | (static_cast<quint64>(x) << 25) | static_cast<quint64>(y);
}
}  // namespace

MapView::MapView(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setAntialiasing(true);
    setFillColor(QColor(0xAA, 0xD3, 0xDF));
    // Tiles are inserted with QCache's default cost of 1, so the maximum cost is a number of
    // tiles.
    tiles_.setMaxCost(kHeldTiles);
    tileClock_.start();
    tileSource_ = DefaultMapTileSource();
}

MapView::~MapView() {
    // Pins held elsewhere outlive the map: they stand on no map now.
    for (const auto& pin : pins_) pin->map_ = nullptr;
}

void MapView::SetIsShowingUser(bool value) {
    if (toolkit::SetProperty(this, isShowingUser_, value, &MapView::IsShowingUserChanged)) update();
}

void MapView::SetUserPosition(Position position) {
    // An empty optional never equals a position, so the first position set always gets through.
    if (userPosition_ == position) return;
    userPosition_ = position;
    if (isShowingUser_) update();
}

void MapView::ClearUserPosition() {
    if (!userPosition_) return;
    userPosition_.reset();
    if (isShowingUser_) update();
}

void MapView::SetTileSource(std::shared_ptr<const MapTileSource> source) {
    // Compares the objects, not their contents: a new source with the same address template still
    // drops the tiles held.
    if (tileSource_ == source) return;
    tileSource_ = std::move(source);
    tiles_.clear();
    pendingTiles_.clear();  // answers for the old source are dropped when they come
    failedTiles_.clear();
    update();
}

void MapView::PaintTiles(QPainter& painter) {
    const double zoom = viewport_.Zoom();
    // Takes the nearest whole level: zoom 13.4 uses level 13 and 13.5 uses 14. Past the deepest
    // level the same tiles are stretched further.
    const int z = std::clamp(static_cast<int>(std::floor(zoom + 0.5)), 0, MapTileSource::kMaxTileZoom);
    const int count = 1 << z;
    const double worldSize = MapProjection::WorldSize(zoom);
    const double tileSize = worldSize / count;
    const QPointF topLeft = viewport_.WorldTopLeft();
    const QPointF bottomRight = viewport_.WorldBottomRight();
    // Columns are not limited to the world, so the first may be negative: with 4 columns and a
    // left edge at -0.1, floor(-0.4) gives -1.
    const int firstX = static_cast<int>(std::floor(topLeft.x() * count));
    // With ceil minus 1, a right edge exactly on a tile border does not bring in the next column:
    // 0.5 * 4 = 2 gives column 1.
    const int lastX = static_cast<int>(std::ceil(bottomRight.x() * count)) - 1;
    // Rows are cut off at the world's edges, since it does not repeat north and south.
    const int firstY = std::max(0, static_cast<int>(std::floor(topLeft.y() * count)));
    const int lastY = std::min(count - 1, static_cast<int>(std::ceil(bottomRight.y() * count)) - 1);

    struct Missing {
        quint64 key;
        int x, y;
    };
    std::vector<Missing> missing;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            // The % operator keeps the sign, hence the second step: column -1 of 4 gives -1, then
            // 3. Only the key is wrapped; the target keeps the raw column, so every copy of the
            // world is drawn in its own place from one held picture.
            const int wrappedX = ((x % count) + count) % count;  // the world repeats east and west
            const quint64 key = TileKey(z, wrappedX, y);
            // Pixel edges rounded outwards, so neighbouring tiles leave no hairline between them.
            const QRectF target(std::floor((x / double(count) - topLeft.x()) * worldSize),
                                std::floor((y / double(count) - topLeft.y()) * worldSize), std::ceil(tileSize) + 1,
                                std::ceil(tileSize) + 1);
            // The lookup also marks the tile as recently used, so tiles on screen are the last to
            // be evicted.
            if (const QImage* tile = tiles_.object(key))
                painter.drawImage(target, *tile);
            else if (!pendingTiles_.contains(key))
                missing.push_back({key, wrappedX, y});
        }
    }
    painter.restore();
    // Painting may run on the render thread (the UI thread waits meanwhile):
    // the fetches start on the UI thread, where the downloads live.
    if (!missing.empty())
        QMetaObject::invokeMethod(
            this,
            [this, z, missing = std::move(missing)] {
                // The view is the call's context object, so the call is dropped if the view is
                // destroyed first. The list may repeat tiles, from a second copy of the world or
                // an earlier frame; RequestTile sorts those out.
                for (const Missing& tile : missing) RequestTile(tile.key, z, tile.x, tile.y);
            },
            Qt::QueuedConnection);
}

void MapView::RequestTile(quint64 key, int z, int x, int y) {
    if (!tileSource_ || pendingTiles_.contains(key) || tiles_.contains(key)) return;
    const auto failed = failedTiles_.constFind(key);
    // A tile that failed at 2000 ms is refused until 17000 ms; the first frame painted after that
    // asks for it again.
    if (failed != failedTiles_.constEnd() && tileClock_.elapsed() - failed.value() < kTileRetryMs) return;
    // Marked before the fetch starts, because a loader may answer at once and FetchTile then
    // removes the key straight away. Marked afterwards, the key would stay pending.
    pendingTiles_.insert(key, true);
    toolkit::FireAndForget(FetchTile(key, tileSource_->TileAddress(z, x, y), tileSource_));
}

// The address and source are taken by value because the coroutine outlives the call that started
// it; the shared source keeps its loader alive while the fetch is suspended.
QCoro::Task<void> MapView::FetchTile(quint64 key, QUrl address, std::shared_ptr<const MapTileSource> source) {
    QPointer<MapView> self(this);
    QImage image;
    bool failed = false;
    try {
        image = co_await source->Load(address);
    } catch (...) {
        failed = true;  // the background shows where the tile would be
    }
    // The view may have been destroyed during the wait, so self is tested before any member is
    // touched. After a change of source the same key may belong to a new request, so the
    // bookkeeping is left alone.
    if (!self || self->tileSource_ != source) co_return;
    pendingTiles_.remove(key);
    if (failed || image.isNull()) {
        failedTiles_.insert(key, tileClock_.elapsed());
        co_return;
    }
    failedTiles_.remove(key);
    // The cache takes ownership of the image and may evict the least recently used tiles to make
    // room.
    tiles_.insert(key, new QImage(std::move(image)));
    update();
    Q_EMIT TileLoaded();
}

void MapView::MoveToRegion(const MapSpan& region) {
    const Position center = region.Center();
    // Checked before the first write, so a rejected region changes neither the fitted region nor
    // the viewport.
    if (!std::isfinite(center.Latitude) || !std::isfinite(center.Longitude) ||
        !std::isfinite(region.LatitudeDegrees()) || !std::isfinite(region.LongitudeDegrees()))
        throw std::invalid_argument("MapView::MoveToRegion: the region is not a finite position and span");
    fittedRegion_ = region;
    viewport_.FitSpan(region);
    ViewChanged();
}

void MapView::AddPin(std::shared_ptr<Pin> pin) {
    if (!pin) throw std::invalid_argument("MapView::AddPin: the pin is null");
    if (Adopt(std::move(pin))) update();
}

void MapView::AddPins(std::vector<std::shared_ptr<Pin>> pins) {
    // The whole batch is checked before any pin is adopted, which makes a null pin fail without a
    // partial result.
    if (std::any_of(pins.begin(), pins.end(), [](const auto& pin) { return !pin; }))
        throw std::invalid_argument("MapView::AddPins: a pin is null");
    pins_.reserve(pins_.size() + pins.size());
    bool added = false;
    // Adopt must stand left of the ||: the other way round, the first pin added would
    // short-circuit the calls for the rest.
    for (auto& pin : pins) added = Adopt(std::move(pin)) || added;
    if (added) update();
}

bool MapView::Adopt(std::shared_ptr<Pin>&& pin) {
    // The pin knows the map it stands on, so finding one already here takes
    // no search through the others.
    if (pin->map_ == this) return false;
    // Must run while map_ still names the other map, since RemovePin ignores a pin that is not its
    // own. The pin survives because the caller's pointer still holds it.
    if (pin->map_) pin->map_->RemovePin(pin.get());
    pin->map_ = this;
    pins_.push_back(std::move(pin));
    return true;
}

void MapView::RemovePin(const Pin* pin) {
    if (!pin || pin->map_ != this) return;
    const auto found = std::find_if(pins_.begin(), pins_.end(), [&](const auto& p) { return p.get() == pin; });
    if (found == pins_.end()) return;
    // Off the map before anyone hears of it; held until then.
    const std::shared_ptr<Pin> taken = std::move(*found);
    pins_.erase(found);
    taken->map_ = nullptr;
    if (selectedPin_ == pin) SelectPin(nullptr);
    update();
}

void MapView::ClearPins() {
    // Comes first because clearing pins_ may destroy the pin that selectedPin_ points at.
    SelectPin(nullptr);
    for (const auto& pin : pins_) pin->map_ = nullptr;
    pins_.clear();
    update();
}

// The pointer is stored without ownership, so the pin must be one that pins_ holds, or null to
// close the callout.
void MapView::SelectPin(Pin* pin) {
    if (selectedPin_ == pin) return;
    selectedPin_ = pin;
    update();
    Q_EMIT SelectedPinChanged();
}

void MapView::TapAt(QPointF point) {
    if (selectedPin_) {
        // The open callout is tested before the markers because it is drawn over them.
        const QRectF callout =
            MapPainter::CalloutRect(*selectedPin_, ToScreen(selectedPin_->Position()), boundingRect());
        if (callout.contains(point)) {
            // Handlers may remove the pin or the whole map: keep the pin alive
            // and stop if the map went away.
            const auto keep =
                std::find_if(pins_.begin(), pins_.end(), [&](const auto& p) { return p.get() == selectedPin_; });
            std::shared_ptr<Pin> pin = keep != pins_.end() ? *keep : nullptr;
            if (pin) pin->SendClicked();  // Clicked, then PinClicked
            // The callout stays open, and no member is read after the handlers have run.
            return;
        }
    }
    const std::vector<Pin*> ordered = PinsInDrawingOrder();
    // Goes from the topmost pin down, so where markers overlap the one the user sees gets the tap.
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        Pin* pin = *it;
        if (MapPainter::MarkerRect(ToScreen(pin->Position()), pin == selectedPin_).contains(point)) {
            SelectPin(pin);
            return;
        }
    }
    SelectPin(nullptr);
}

std::vector<Pin*> MapView::PinsInDrawingOrder() const {
    std::vector<Pin*> ordered;
    ordered.reserve(pins_.size());
    for (const auto& pin : pins_) ordered.push_back(pin.get());
    // A stable sort keeps pins of equal height in the order they were added. With pins at y 120
    // and 80 and the selected one at 40, the order is 80, 120, 40.
    std::stable_sort(ordered.begin(), ordered.end(), [this](Pin* a, Pin* b) {
        if ((a == selectedPin_) != (b == selectedPin_)) return b == selectedPin_;
        return ToScreen(a->Position()).y() < ToScreen(b->Position()).y();
    });
    return ordered;
}

void MapView::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    MapPainter::PaintBackground(*painter, viewport_);
    if (tileSource_) PaintTiles(*painter);

    const QRectF bounds = boundingRect();
    // In a 400 by 300 view, tips from x -40 to 440 and y -10 to 360 are drawn. The margin is
    // widest below, where a marker whose tip is off screen still reaches up into view.
    const QRectF visible = bounds.adjusted(-40, -10, 40, 60);  // a marker reaches above and beside its tip
    for (Pin* pin : PinsInDrawingOrder()) {
        const QPointF tip = ToScreen(pin->Position());
        if (visible.contains(tip)) MapPainter::PaintPin(*painter, *pin, tip, pin == selectedPin_);
    }
    if (isShowingUser_ && userPosition_) MapPainter::PaintUserPosition(*painter, ToScreen(*userPosition_));
    if (selectedPin_) MapPainter::PaintCallout(*painter, *selectedPin_, ToScreen(selectedPin_->Position()), bounds);
    MapPainter::PaintScaleBar(*painter, viewport_);
    // Drawn last, so that no pin or callout covers the attribution.
    if (tileSource_ && !tileSource_->Attribution().isEmpty())
        MapPainter::PaintAttribution(*painter, tileSource_->Attribution(), bounds);
}

void MapView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size()) return;
    // SetSize only stores the size; one of the two calls below must follow to bring the centre
    // back within its limits.
    viewport_.SetSize(newGeometry.size());
    if (fittedRegion_)
        viewport_.FitSpan(*fittedRegion_);
    else
        viewport_.SetCenter(viewport_.Center());  // re-clamp for the new height
    ViewChanged();
}

void MapView::ViewMovedByUser() {
    // Forgotten before the signal goes out, so a handler that calls MoveToRegion keeps the region
    // it sets.
    fittedRegion_.reset();
    ViewChanged();
}

void MapView::ViewChanged() {
    update();
    Q_EMIT VisibleRegionChanged();
}

void MapView::ResetGesture() {
    pressed_ = false;
    dragging_ = false;
    pinching_ = false;
    lastPinchDistance_ = 0.0;
}

void MapView::mousePressEvent(QMouseEvent* event) {
    ResetGesture();
    pressed_ = true;
    pressPoint_ = lastPoint_ = event->position();
    event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    const QPointF point = event->position();
    // Measured from the press point rather than the last one, so a slow drag of many small moves
    // still counts.
    if (!dragging_ && QLineF(pressPoint_, point).length() >= DragDistance()) {
        dragging_ = true;
        // Keeps a surrounding Flickable from taking over the drag.
        setKeepMouseGrab(true);
    }
    if (dragging_) {
        // Pans only by the latest step, so the map does not jump when the drag begins: moves to 6
        // and then 11 with a threshold of 10 pan by 5.
        viewport_.PanBy(point - lastPoint_);
        ViewMovedByUser();
    }
    lastPoint_ = point;
    event->accept();
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    // Read before ResetGesture clears both flags.
    const bool wasTap = pressed_ && !dragging_;
    ResetGesture();
    setKeepMouseGrab(false);
    event->accept();
    // Comes last because click handlers may end the map.
    if (wasTap) TapAt(event->position());
}

// The grab can be lost without a release; the reset keeps the unfinished press from counting as a
// tap or drag later.
void MapView::mouseUngrabEvent() {
    ResetGesture();
    setKeepMouseGrab(false);
}

void MapView::wheelEvent(QWheelEvent* event) {
    // A delta of 120 is one notch, or half a level; finer devices send smaller deltas and zoom by
    // fractions of that.
    const double notches = event->angleDelta().y() / kWheelDeltaPerNotch;
    if (notches == 0.0) {
        // A purely horizontal scroll is left for the items beneath or around the map.
        event->ignore();
        return;
    }
    viewport_.ZoomBy(notches * kZoomStepsPerNotch, event->position());
    ViewMovedByUser();
    event->accept();
}

void MapView::touchEvent(QTouchEvent* event) {
    const auto& points = event->points();
    if (event->type() == QEvent::TouchCancel) {
        ResetGesture();
        setKeepTouchGrab(false);
        event->accept();
        return;
    }
    if (event->type() == QEvent::TouchBegin) {
        ResetGesture();
        pressed_ = true;
        if (!points.isEmpty()) pressPoint_ = lastPoint_ = points.first().position();
    }

    // Points still on the screen decide between panning and pinching.
    QList<QPointF> down;
    for (const auto& point : points)
        if (point.state() != QEventPoint::Released) down.append(point.position());

    if (down.size() >= 2) {
        const QPointF middle = (down[0] + down[1]) / 2.0;
        const double distance = QLineF(down[0], down[1]).length();
        // The first event with two fingers only records their distance and middle, as there is
        // nothing to compare with yet. The tests for zero keep the logarithm finite.
        if (pinching_ && lastPinchDistance_ > 0.0 && distance > 0.0) {
            viewport_.PanBy(middle - lastPoint_);
            // Fingers moving from 100 to 200 pixels apart give log2(2) = 1 level in; from 200 to
            // 100 gives one level out. The pan comes first, so the place between the fingers is
            // already under the new middle when it becomes the anchor.
            viewport_.ZoomBy(std::log2(distance / lastPinchDistance_), middle);
            ViewMovedByUser();
        }
        pinching_ = true;
        dragging_ = true;  // a pinch is never a tap
        setKeepTouchGrab(true);
        lastPinchDistance_ = distance;
        lastPoint_ = middle;
    } else if (down.size() == 1) {
        const QPointF point = down.first();
        if (pinching_) {
            // A finger was lifted from a pinch: go on panning from the other one.
            pinching_ = false;
            lastPoint_ = point;
        }
        // After a pinch dragging_ is already set, so the remaining finger pans without crossing
        // the threshold again.
        if (!dragging_ && QLineF(pressPoint_, point).length() >= DragDistance()) {
            dragging_ = true;
            setKeepTouchGrab(true);
        }
        if (dragging_) {
            viewport_.PanBy(point - lastPoint_);
            ViewMovedByUser();
        }
        lastPoint_ = point;
    }

    if (event->type() == QEvent::TouchEnd) {
        const bool wasTap = pressed_ && !dragging_;
        const QPointF at = points.isEmpty() ? lastPoint_ : points.first().position();
        ResetGesture();
        setKeepTouchGrab(false);
        event->accept();
        // As with the mouse, the state is reset and the event accepted first, since handlers may
        // end the map.
        if (wasTap) TapAt(at);
        return;
    }
    event->accept();
}

void MapView::touchUngrabEvent() {
    ResetGesture();
    setKeepTouchGrab(false);
}

}  // namespace toolkit::ui
