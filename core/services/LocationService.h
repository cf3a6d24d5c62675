#pragma once

#include <QLocale>
#include <QString>
#include <memory>
#include <optional>

#include "core/entities/GeoCoordinate.h"
#include "core/services/PhoneDialer.h"
#include "toolkit/data/Event.h"
#include "toolkit/device/IGeolocator.h"

namespace brevinkart {

// The arguments of PositionChanged; it carries nothing.
struct PositionChangedEventArgs {};

// The long-lived service that keeps the device's last known position, the
// current region (a culture) with the texts and feature flags that depend on
// it, the number format of amounts and the telephone dialler. Used from the
// UI thread; PositionChanged handlers run on the thread that sets Position.
class LocationService {
public:
    // The region code of this service's own market, beside the codes of the
    // region table.
    static constexpr const char* kOwnRegionCode = "en-GB";

    // `geolocator` answers the two geolocation readings; without one both are
    // false.
    explicit LocationService(std::shared_ptr<toolkit::IGeolocator> geolocator = nullptr);

    // The culture in which texts are looked up; its name is the region code.
    // Absent until the localisation applies one.
    const std::optional<QLocale>& Region() const { return region_; }
    void SetRegion(std::optional<QLocale> region) { region_ = std::move(region); }

    // The last known position, (0, 0) until one is set.
    GeoCoordinate Position() const { return position_; }
    // Stores the position and raises PositionChanged, also when it is the same
    // position again.
    void SetPosition(const GeoCoordinate& position);
    toolkit::Event<LocationService*, const PositionChangedEventArgs&>& PositionChanged() { return positionChanged_; }

    // The dialler; null on a device that cannot call.
    const std::shared_ptr<PhoneDialer>& Current() const { return current_; }
    void SetCurrent(std::shared_ptr<PhoneDialer> dialer) { current_ = std::move(dialer); }

    // The home market's text; std::invalid_argument while no region is set.
    QString DefaultRegionText() const;
    // The market text of the region (one of five); the first one for any other
    // region and while no region is set.
    QString RegionTextA() const;
    // The customer-service text of the region (one of five); the first one for
    // any other region and while no region is set.
    QString RegionTextB() const;
    QString FixedText() const;

    bool IsGeolocationAvailable() const;
    bool IsGeolocationEnabled() const;

    // The number format amounts are written in: the region's culture, or the
    // current UI culture while no region is set.
    QLocale NumberFormat() const;
    // Region-dependent features.
    bool ShowsFeaturedCategory() const;
    bool CanChooseRegion() const;
    bool HasOptionalAreaA() const;
    bool HasOptionalAreaB() const;
    bool AllowsSwitchRow() const;
    // Whether the region may still be chosen: false once the user dismissed the
    // region choice. CanChooseRegion reads it back.
    void SetRegionFlag(bool value) { regionChoiceOpen_ = value; }

private:
    struct RegionFeatures;
    QString RegionCode() const;
    const RegionFeatures& Features() const;

    std::shared_ptr<toolkit::IGeolocator> geolocator_;
    std::optional<QLocale> region_;
    GeoCoordinate position_;
    std::shared_ptr<PhoneDialer> current_;
    bool regionChoiceOpen_ = true;
    toolkit::Event<LocationService*, const PositionChangedEventArgs&> positionChanged_;
};

}  // namespace brevinkart
