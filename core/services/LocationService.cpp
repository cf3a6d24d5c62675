/*
 * Derives texts and feature flags from the current region: their getters call Features(), which
 * looks up the region's culture name in a fixed table and falls back to a default row. The lookup
 * is repeated on each call, so a new region takes effect at the next reading, without an event.
 * The position is independent of this and does announce each setting.
 */
#include "core/services/LocationService.h"

#include <QList>
#include <stdexcept>

#include "core/services/SixRowLookup.h"
#include "toolkit/text/Culture.h"

namespace brevinkart {

namespace {

// The market texts and the customer-service texts of the regions.
const QString kMarketTexts[] = {QStringLiteral("SE"), QStringLiteral("DK"), QStringLiteral("GB"), QStringLiteral("FI"),
                                QStringLiteral("IS")};
// Ordered differently from kMarketTexts, so a row needs two indexes: the row of kOwnRegionCode
// takes 2 there ("GB") and 3 here.
const QString kServiceTexts[] = {QStringLiteral("+46 771 100 100"), QStringLiteral("+358 20 100 100"),
                                 QStringLiteral("+45 70 100 100"), QStringLiteral("+44 20 7946 0100"),
                                 QStringLiteral("+354 510 1000")};

}  // namespace

// Table rows fill these fields by position, so reordering them would silently change the meaning
// of every row. In the second row, "0, 1, true, true, false, true, false" sets MarketText 0,
// ServiceText 1 and, of the flags, ShowsFeaturedCategory, CanChooseRegion and HasOptionalAreaB.
struct LocationService::RegionFeatures {
    QString Code;
    int MarketText = 0;   // index into kMarketTexts
    int ServiceText = 0;  // index into kServiceTexts
    bool ShowsFeaturedCategory = false;
    bool CanChooseRegion = false;
    bool HasOptionalAreaA = false;
    bool HasOptionalAreaB = false;
    bool AllowsSwitchRow = false;
};

LocationService::LocationService(std::shared_ptr<toolkit::IGeolocator> geolocator)
    : geolocator_(std::move(geolocator)) {}

void LocationService::SetPosition(const GeoCoordinate& position) {
    // Stored before the event is raised, so handlers that call Position() get the new value.
    position_ = position;
    positionChanged_.Raise(this, PositionChangedEventArgs{});
}

QString LocationService::RegionCode() const { return region_ ? toolkit::CultureName(*region_) : QString(); }

// Regions are matched by their exact code, in this order; the first row also
// serves any region not listed and the time before a region is set.
const LocationService::RegionFeatures& LocationService::Features() const {
    // Built once, on the first call; being static, it also keeps the returned reference valid
    // after the call.
    static const QList<RegionFeatures> table = [] {
        const SixRowLookup lookup;
        const auto& rows = lookup.Rows();
        return QList<RegionFeatures>{
            {rows.at(0).Third, 0, 0, true, true, true, false, true},
            {rows.at(3).Third, 0, 1, true, true, false, true, false},
            {rows.at(4).Third, 1, 2, false, true, false, true, false},
            {QString::fromLatin1(kOwnRegionCode), 2, 3, false, true, false, false, false},
            {rows.at(2).Third, 3, 1, true, true, false, true, false},
            {rows.at(5).Third, 4, 4, false, false, false, false, false},
        };
    }();
    // Serves unlisted regions and the time before a region is set: both text indexes are 0, as in
    // the first row, but CanChooseRegion is the only flag that is on.
    static const RegionFeatures other{QString(), 0, 0, false, true, false, false, false};
    const QString code = RegionCode();
    if (!code.isNull()) {
        for (const RegionFeatures& features : table) {
            if (features.Code == code) return features;
        }
    }
    return other;
}

QString LocationService::DefaultRegionText() const {
    // The region only has to be set; which one it is does not change the text returned.
    if (!region_) throw std::invalid_argument("Region: no region is set");
    return SixRowLookup().Rows().at(0).Second;
}

// The array access is unchecked: indexes in the table must stay within 0 to 4, here and in
// RegionTextB.
QString LocationService::RegionTextA() const { return kMarketTexts[Features().MarketText]; }

QString LocationService::RegionTextB() const { return kServiceTexts[Features().ServiceText]; }

QString LocationService::FixedText() const { return QStringLiteral("https://www.brevinkart.example/"); }

bool LocationService::IsGeolocationAvailable() const { return geolocator_ && geolocator_->IsGeolocationAvailable(); }

bool LocationService::IsGeolocationEnabled() const { return geolocator_ && geolocator_->IsGeolocationEnabled(); }

QLocale LocationService::NumberFormat() const { return region_ ? *region_ : toolkit::CurrentUiCulture(); }

bool LocationService::ShowsFeaturedCategory() const { return Features().ShowsFeaturedCategory; }

// Both must agree: dismissing the choice closes it for every region, and an open choice does not
// help a region whose row forbids it.
bool LocationService::CanChooseRegion() const { return regionChoiceOpen_ && Features().CanChooseRegion; }

bool LocationService::HasOptionalAreaA() const { return Features().HasOptionalAreaA; }

bool LocationService::HasOptionalAreaB() const { return Features().HasOptionalAreaB; }

bool LocationService::AllowsSwitchRow() const { return Features().AllowsSwitchRow; }

}  // namespace brevinkart
