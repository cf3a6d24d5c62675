/*
 * Builds the map's tile source from two environment variables, with the image file cache as its
 * fetcher. FromEnvironment reads and trims the settings, then leaves the building to Create, whose
 * std::invalid_argument it turns into a warning and null.
 */
#include "ios/services/MapTileSettings.h"

#include <QLoggingCategory>
#include <stdexcept>

#include "ios/services/IosImageFileCache.h"

namespace brevinkart::ios {

namespace {
Q_LOGGING_CATEGORY(lcMapTiles, "brevinkart.ios.maptiles")
}

std::shared_ptr<const toolkit::ui::MapTileSource> MapTileSettings::FromEnvironment(
    std::shared_ptr<IosImageFileCache> cache) {
    const QString addressTemplate = qEnvironmentVariable(kTemplateVariable).trimmed();
    // A template of blanks only counts as unset and gives no warning.
    if (addressTemplate.isEmpty()) return nullptr;
    try {
        return Create(addressTemplate, qEnvironmentVariable(kAttributionVariable).trimmed(), std::move(cache));
    } catch (const std::invalid_argument& error) {
        qCWarning(lcMapTiles) << kTemplateVariable << "is not used:" << error.what();
        return nullptr;
    }
}

std::shared_ptr<const toolkit::ui::MapTileSource> MapTileSettings::Create(const QString& addressTemplate,
                                                                         const QString& attribution,
                                                                         std::shared_ptr<IosImageFileCache> cache) {
    // Checked here so that a missing cache fails at setup, not at the first tile.
    if (!cache) throw std::invalid_argument("MapTileSettings: no image cache");
    // The lambda shares ownership of the cache and passes no cancellation, so a tile load cannot
    // be cancelled through it.
    return std::make_shared<const toolkit::ui::MapTileSource>(
        addressTemplate, attribution,
        [cache = std::move(cache)](QUrl address) -> QCoro::Task<QImage> { return cache->GetImageAsync(address); });
}

}  // namespace brevinkart::ios
