#pragma once

#include <QString>
#include <memory>

#include "core/services/LocationService.h"
#include "core/services/RequestContext.h"

namespace brevinkart {

// The request context of the running app: the language is the culture of the region the
// location service holds, read at each request so a region change applies to the next one;
// before a region is set, the current UI culture's, and the app's own region code when that
// culture has no name. The market is the one given.
class RegionRequestContext : public RequestContext {
public:
    // The web service's first market, used until the user's market is known.
    static constexpr const char* kDefaultMarket = "north";

    // A null location service or an empty market is refused with std::invalid_argument.
    explicit RegionRequestContext(std::shared_ptr<LocationService> location,
                                  QString market = QString::fromLatin1(kDefaultMarket));

    QString ContextA() const override;
    QString ContextB() const override { return market_; }

private:
    std::shared_ptr<LocationService> location_;
    QString market_;
};

}  // namespace brevinkart
