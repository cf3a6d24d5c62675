#include "app/shell/RegionRequestContext.h"

#include <stdexcept>

#include "toolkit/text/Culture.h"

namespace brevinkart {

RegionRequestContext::RegionRequestContext(std::shared_ptr<LocationService> location, QString market)
    : location_(std::move(location)), market_(std::move(market)) {
    if (!location_) throw std::invalid_argument("RegionRequestContext needs the location service");
    if (market_.isEmpty()) throw std::invalid_argument("RegionRequestContext needs a market");
}

QString RegionRequestContext::ContextA() const {
    const auto& region = location_->Region();
    QString name = toolkit::CultureName(region ? *region : toolkit::CurrentUiCulture());
    // The invariant culture has no name, and the web service refuses an empty language.
    if (name.isEmpty()) name = QString::fromLatin1(LocationService::kOwnRegionCode);
    return name;
}

}  // namespace brevinkart
