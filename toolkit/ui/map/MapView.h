#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCache>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QQuickPaintedItem>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/ui/map/MapSpan.h"
#include "toolkit/ui/map/MapTileSource.h"
#include "toolkit/ui/map/MapViewport.h"
#include "toolkit/ui/map/Pin.h"
#include "toolkit/ui/map/Position.h"

namespace toolkit::ui {

// A map: a drawn background with parallels and meridians, pins with
// callouts and the user's position, panned and zoomed with mouse, wheel and
// touch. With a tile source (MapTileSource) the streets are drawn over the
// background from raster tiles of the zoom level nearest the view's, with
// the source's attribution in the bottom right corner; a tile not there yet
// (or not to be had) leaves the background showing. Without one there is no
// map data on the device, so the map shows where things are relative to each
// other, not streets.
class MapView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isShowingUser READ IsShowingUser WRITE SetIsShowingUser NOTIFY IsShowingUserChanged)
    Q_PROPERTY(toolkit::ui::Pin* selectedPin READ SelectedPin NOTIFY SelectedPinChanged)
    Q_PROPERTY(double zoom READ Zoom NOTIFY VisibleRegionChanged)

public:
    explicit MapView(QQuickItem* parent = nullptr);
    ~MapView() override;

    bool IsShowingUser() const { return isShowingUser_; }
    void SetIsShowingUser(bool value);

    // Where the device is; drawn while IsShowingUser is on.
    std::optional<Position> UserPosition() const { return userPosition_; }
    void SetUserPosition(Position position);
    void ClearUserPosition();

    // Shows `region` as large as it fits. Until the user pans or zooms, the
    // region is fitted again when the map changes size (a map laid out after
    // it was moved still shows the region asked for). A region with a
    // coordinate or span that is not a finite number fails with
    // std::invalid_argument and leaves the map as it was.
    void MoveToRegion(const MapSpan& region);
    MapSpan VisibleRegion() const { return viewport_.VisibleRegion(); }
    double Zoom() const { return viewport_.Zoom(); }
    const MapViewport& Viewport() const { return viewport_; }
    QPointF ToScreen(toolkit::ui::Position position) const { return viewport_.ToScreen(position); }
    Q_INVOKABLE QPointF toScreen(toolkit::ui::Position position) const { return ToScreen(position); }

    const std::vector<std::shared_ptr<Pin>>& Pins() const { return pins_; }
    // Puts pins on the map, after the ones it has, and draws them with the
    // next frame. A pin the map has already (or twice in one batch) is put on
    // once; a pin on another map leaves that map. A null pin fails with
    // std::invalid_argument, and then none of the batch is added.
    void AddPin(std::shared_ptr<Pin> pin);
    void AddPins(std::vector<std::shared_ptr<Pin>> pins);
    void RemovePin(const Pin* pin);
    void ClearPins();

    // The pin whose callout is open, or null.
    Pin* SelectedPin() const { return selectedPin_; }
    void SelectPin(Pin* pin);

    // What a tap at `point` does: opens a pin's callout, raises PinClicked
    // from an open callout, or closes the callout on empty map.
    void TapAt(QPointF point);

    // The tile source; null draws no tiles. A new view takes
    // DefaultMapTileSource(). Another source drops the tiles held.
    const std::shared_ptr<const MapTileSource>& TileSource() const { return tileSource_; }
    void SetTileSource(std::shared_ptr<const MapTileSource> source);
    // Tiles held in memory, ready to draw.
    int HeldTileCount() const { return static_cast<int>(tiles_.count()); }
    // Tiles asked for and not answered yet.
    int PendingTileCount() const { return static_cast<int>(pendingTiles_.count()); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void IsShowingUserChanged();
    void SelectedPinChanged();
    void VisibleRegionChanged();
    void PinClicked(toolkit::ui::Pin* pin);
    // A tile arrived and is drawn with the next frame.
    void TileLoaded();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void wheelEvent(QWheelEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;

private:
    // Pins in drawing order: southern pins over northern ones, the selected
    // one over all.
    std::vector<Pin*> PinsInDrawingOrder() const;
    // Puts one pin, known not null, on this map; false if it stands here already.
    bool Adopt(std::shared_ptr<Pin>&& pin);
    void ViewMovedByUser();
    void ViewChanged();
    void ResetGesture();
    // Draws the tiles held for the view and asks for the missing ones.
    void PaintTiles(QPainter& painter);
    void RequestTile(quint64 key, int z, int x, int y);
    QCoro::Task<void> FetchTile(quint64 key, QUrl address, std::shared_ptr<const MapTileSource> source);

    MapViewport viewport_;
    std::optional<MapSpan> fittedRegion_;  // the region to keep fitting until the user moves the map
    std::vector<std::shared_ptr<Pin>> pins_;
    Pin* selectedPin_ = nullptr;
    bool isShowingUser_ = false;
    std::optional<Position> userPosition_;

    std::shared_ptr<const MapTileSource> tileSource_;
    QCache<quint64, QImage> tiles_;          // by tile key, a bounded number
    QHash<quint64, bool> pendingTiles_;      // asked for, not answered yet
    QHash<quint64, qint64> failedTiles_;     // when they failed (tileClock_), asked again after a pause
    QElapsedTimer tileClock_;

    // Gesture state shared by mouse and touch.
    QPointF pressPoint_;
    QPointF lastPoint_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool pinching_ = false;
    double lastPinchDistance_ = 0.0;
};

}  // namespace toolkit::ui
