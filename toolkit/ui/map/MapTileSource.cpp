/*
 * Checks a tile address template once, at construction, and then fills in zoom, column and row for
 * each tile asked for. The default source is shared by the whole process and stays null until one
 * is set.
 */
#include "toolkit/ui/map/MapTileSource.h"

#include <stdexcept>
#include <utility>

namespace toolkit::ui {

namespace {

std::shared_ptr<const MapTileSource>& DefaultSource() {
    static std::shared_ptr<const MapTileSource> source;
    return source;
}

QString Fill(QString text, int z, int x, int y) {
    return text.replace(QStringLiteral("{z}"), QString::number(z))
        .replace(QStringLiteral("{x}"), QString::number(x))
        .replace(QStringLiteral("{y}"), QString::number(y));
}

}  // namespace

MapTileSource::MapTileSource(QString addressTemplate, QString attribution, Loader loader)
    : addressTemplate_(std::move(addressTemplate)), attribution_(std::move(attribution)), loader_(std::move(loader)) {
    if (!loader_) throw std::invalid_argument("MapTileSource: no tile loader");
    for (const char* part : {"{z}", "{x}", "{y}"})
        if (!addressTemplate_.contains(QLatin1String(part)))
            throw std::invalid_argument(std::string("MapTileSource: the tile address template lacks ") + part);
    // The check runs on a filled-in sample, tile 0 of zoom 0, because the template still has
    // braces where numbers belong.
    const QUrl sample(Fill(addressTemplate_, 0, 0, 0), QUrl::StrictMode);
    const QString scheme = sample.scheme().toLower();
    if (!sample.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        sample.host().isEmpty())
        throw std::invalid_argument("MapTileSource: the tile address template is no absolute http(s) address");
}

QUrl MapTileSource::TileAddress(int z, int x, int y) const {
    if (z < 0 || z > kMaxTileZoom) throw std::out_of_range("MapTileSource: zoom level out of range");
    // Zoom 3 has 8 tiles per side, numbered 0 to 7. The zoom is checked first because a shift by a
    // negative count is undefined.
    const int tiles = 1 << z;
    if (x < 0 || x >= tiles || y < 0 || y >= tiles) throw std::out_of_range("MapTileSource: tile outside the world");
    return QUrl(Fill(addressTemplate_, z, x, y), QUrl::StrictMode);
}

// Returns a shared copy, so a caller's source stays alive after the default is replaced.
std::shared_ptr<const MapTileSource> DefaultMapTileSource() { return DefaultSource(); }

void SetDefaultMapTileSource(std::shared_ptr<const MapTileSource> source) { DefaultSource() = std::move(source); }

}  // namespace toolkit::ui
