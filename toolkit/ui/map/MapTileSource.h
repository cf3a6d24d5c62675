#pragma once

#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace toolkit::ui {

// Where a MapView takes its street tiles from: a raster tile server's XYZ
// address template ("https://tiles.example/{z}/{x}/{y}.png"), the
// attribution text the server's terms require on the map, and the loader
// that fetches one tile's picture. The host fetches through its image cache,
// so tiles share the throttle of every other image download and are kept on
// disk.
//
// Immutable; the loader runs on the UI thread.
class MapTileSource {
public:
    // The picture of one tile address; fails when it cannot be had.
    using Loader = std::function<QCoro::Task<QImage>(QUrl address)>;

    // The deepest zoom level tile servers serve.
    static constexpr int kMaxTileZoom = 19;

    // Throws std::invalid_argument naming the problem when the template is no
    // absolute http(s) address holding each of {z}, {x} and {y}, or the
    // loader is empty.
    MapTileSource(QString addressTemplate, QString attribution, Loader loader);

    const QString& AddressTemplate() const { return addressTemplate_; }
    const QString& Attribution() const { return attribution_; }

    // The address of tile (x, y) at zoom `z`, the numbers put in as decimal
    // digits. Throws std::out_of_range for a tile outside the world at `z`.
    QUrl TileAddress(int z, int x, int y) const;

    QCoro::Task<QImage> Load(QUrl address) const { return loader_(std::move(address)); }

private:
    QString addressTemplate_;
    QString attribution_;
    Loader loader_;
};

// The source of every MapView made from now on (a view keeps the source it
// was made with until given another). Null, the default, draws the map's own
// background without streets. Set by the host at start-up; UI thread.
std::shared_ptr<const MapTileSource> DefaultMapTileSource();
void SetDefaultMapTileSource(std::shared_ptr<const MapTileSource> source);

}  // namespace toolkit::ui
