#pragma once

#include <QString>
#include <memory>

#include "toolkit/ui/map/MapTileSource.h"

namespace brevinkart::ios {

class IosImageFileCache;

// The deployment's street tiles for the maps: an XYZ tile address template
// and the attribution text its server requires, from the environment.
// Without a template the maps draw their own background, as before.
class MapTileSettings {
public:
    // BREVINKART_MAP_TILES: "https://tiles.example/{z}/{x}/{y}.png".
    static constexpr const char* kTemplateVariable = "BREVINKART_MAP_TILES";
    // BREVINKART_MAP_ATTRIBUTION: the text drawn in the map's corner.
    static constexpr const char* kAttributionVariable = "BREVINKART_MAP_ATTRIBUTION";

    // A source over `cache` (tiles fetched through the image downloads' shared
    // throttle and kept on disk), or null when no template is set. A template
    // that is set but unusable also gives null, with a warning naming why:
    // the maps then still work, without streets.
    static std::shared_ptr<const toolkit::ui::MapTileSource> FromEnvironment(std::shared_ptr<IosImageFileCache> cache);
    static std::shared_ptr<const toolkit::ui::MapTileSource> Create(const QString& addressTemplate,
                                                                   const QString& attribution,
                                                                   std::shared_ptr<IosImageFileCache> cache);
};

}  // namespace brevinkart::ios
