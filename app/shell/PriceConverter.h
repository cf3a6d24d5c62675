#pragma once

#include <QString>
#include <QVariant>
#include <memory>

namespace brevinkart {

class LocationService;
class SettingsStore;

// Turns a price text into the price shown. While the customer has chosen the
// member price display (a stored price-display flag that is false), prices are
// shown at 80 % in the number format of the region; otherwise unchanged. A
// price written between the two marks keeps its marks around the new amount.
//
// Used by the saved-list view models directly and by the price labels of the
// product pages through the application resources. Reads the setting on the
// calling thread without waiting on anything.
class PriceConverter {
public:
    static constexpr const char* kOpeningMark = "<s>";
    static constexpr const char* kClosingMark = "</s>";

    // Both services come from the service resolver.
    PriceConverter();
    PriceConverter(std::shared_ptr<LocationService> location, std::shared_ptr<SettingsStore> settings);

    // `value` must hold a text or nothing (a null text comes back); anything
    // else is std::invalid_argument naming this converter. A text that is no
    // number once its marks are removed is returned unchanged.
    QString Convert(const QVariant& value) const;
    QString Convert(const QString& price) const;
    // The same with the setting already read (ShowsReducedPrices), for code
    // that converts many prices at once and reads the setting once for all.
    QString Convert(const QString& price, bool showsReducedPrices) const;

    // Reads the stored price-display setting (one storage read).
    bool ShowsReducedPrices() const;

private:
    std::shared_ptr<LocationService> location_;
    std::shared_ptr<SettingsStore> settings_;
};

}  // namespace brevinkart
