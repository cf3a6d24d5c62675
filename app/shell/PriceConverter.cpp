/*
 * Rewrites a price text to 80 % of its amount when the stored price-display flag is false. The
 * overloads narrow step by step: the variant one checks the type, the text one reads the setting,
 * and the last one strips the marks, parses, multiplies and formats. Parsing and formatting use
 * the same regional number format.
 */
#include "app/shell/PriceConverter.h"

#include <QLocale>
#include <stdexcept>

#include "core/entities/FlagValue.h"
#include "core/services/ListServiceC.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SettingsStore.h"

namespace brevinkart {

namespace {
constexpr double kReducedPriceFactor = 0.8;
}

PriceConverter::PriceConverter()
    : PriceConverter(ServiceResolver::Resolve<LocationService>(), ServiceResolver::Resolve<SettingsStore>()) {}

PriceConverter::PriceConverter(std::shared_ptr<LocationService> location, std::shared_ptr<SettingsStore> settings)
    : location_(std::move(location)), settings_(std::move(settings)) {}

QString PriceConverter::Convert(const QVariant& value) const {
    // A binding can run before its source has a price: no price, no text.
    if (!value.isValid() || value.metaType() == QMetaType::fromType<std::nullptr_t>()) return QString();
    if (value.metaType() != QMetaType::fromType<QString>()) {
        throw std::invalid_argument(std::string("PriceConverter: expected a price text, got ") +
                                    (value.isValid() ? value.typeName() : "nothing"));
    }
    return Convert(value.toString());
}

QString PriceConverter::Convert(const QString& price) const {
    // Checked before the setting is read, which spares empty texts a storage read.
    if (price.isEmpty()) return price;
    return Convert(price, ShowsReducedPrices());
}

QString PriceConverter::Convert(const QString& price, bool showsReducedPrices) const {
    if (price.isEmpty()) return price;
    const QString opening = QLatin1String(kOpeningMark);
    const QString closing = QLatin1String(kClosingMark);
    // Only the opening mark counts. A text with just a closing mark keeps it, fails to parse and
    // comes back unchanged.
    const bool marked = price.contains(opening);
    QString amountText = price;
    if (marked) amountText.remove(opening).remove(closing);

    if (!showsReducedPrices) return price;

    const QLocale format = location_->NumberFormat();
    bool ok = false;
    // With a point as decimal sign, "<s>10.00</s>" is read as 10.00, becomes 8.00 and returns as
    // "<s>8.00</s>".
    const double amount = format.toDouble(amountText.trimmed(), &ok);
    if (!ok) return price;
    const QString reduced = format.toString(amount * kReducedPriceFactor, 'f', 2);
    return marked ? opening + reduced + closing : reduced;
}

bool PriceConverter::ShowsReducedPrices() const {
    const QString key = QLatin1String(ListServiceC::kFlagKey);
    // A flag that was never stored means ordinary prices; reduced ones need a stored false, hence
    // the negation below.
    if (!settings_->Exists(key)) return false;
    return !settings_->GetValue(key, FlagValue(true)).Value;
}

}  // namespace brevinkart
