/*
 * Checks how a price text is shown, depending on a stored flag and the region's number format.
 * Each parameterised case starts with a new settings database, stores the flag if it has one, sets
 * the region and only then makes the converter. A separate test covers input that is not text.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/shell/PriceConverter.h"
#include "core/entities/FlagValue.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/ListServiceC.h"
#include "core/services/LocationService.h"
#include "core/services/SettingsRecord.h"
#include "tests/support/TempFolder.h"
#include "toolkit/json/JsonSerializer.h"

using namespace brevinkart;

namespace {

struct PriceCase {
    // Also becomes the last part of the test's name, so it has to be unique and made of characters
    // GoogleTest accepts there.
    const char* name;
    std::optional<bool> storedFlag;  // nothing stored when absent
    const char* region;
    QString price;
    QString expected;
};

class PriceConverterTest : public ::testing::TestWithParam<PriceCase> {
protected:
    testsupport::TempFolder folder;
    std::shared_ptr<SettingsStore> store = std::make_shared<DataRepositoryA<SettingsRecord>>(
        std::make_shared<toolkit::sqlite::LockedConnection>(folder.FilePath(QStringLiteral("app.db"))),
        std::make_shared<toolkit::JsonSerializer>());
    std::shared_ptr<LocationService> location = std::make_shared<LocationService>();
};

TEST_P(PriceConverterTest, ShowsThePriceTheCustomerChose) {
    const PriceCase& c = GetParam();
    // Without a flag nothing is written, which tests a missing setting as its own case beside true
    // and false.
    if (c.storedFlag) store->SetValue(QLatin1String(ListServiceC::kFlagKey), FlagValue(*c.storedFlag));
    location->SetRegion(QLocale(QLatin1String(c.region)));
    EXPECT_EQ(PriceConverter(location, store).Convert(c.price), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PriceConverterTest,
    ::testing::Values(
        PriceCase{"EmptyTextWhateverTheFlag", false, "en-GB", QString(), QString()},
        PriceCase{"NoFlagStored", std::nullopt, "en-GB", QStringLiteral("10.00"), QStringLiteral("10.00")},
        PriceCase{"FullPricesChosen", true, "en-GB", QStringLiteral("10.00"), QStringLiteral("10.00")},
        PriceCase{"ReducedInEnglish", false, "en-GB", QStringLiteral("12.50"), QStringLiteral("10.00")},
        PriceCase{"ReducedInSwedish", false, "sv-SE", QStringLiteral("12,50"), QStringLiteral("10,00")},
        PriceCase{"MarkedStaysMarked", false, "en-GB", QStringLiteral("<s>25.00</s>"), QStringLiteral("<s>20.00</s>")},
        PriceCase{"NoNumberUnchanged", false, "en-GB", QStringLiteral("ask in store"), QStringLiteral("ask in store")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PriceConverterInput, ANonTextIsAnErrorNamingTheConverterAndNothingGivesNoText) {
    testsupport::TempFolder folder;
    PriceConverter converter(
        std::make_shared<LocationService>(),
        std::make_shared<DataRepositoryA<SettingsRecord>>(
            std::make_shared<toolkit::sqlite::LockedConnection>(folder.FilePath(QStringLiteral("a.db"))),
            std::make_shared<toolkit::JsonSerializer>()));
    try {
        converter.Convert(QVariant(12.5));
        // Reached only if nothing was thrown; FAIL also ends the test at this point.
        FAIL() << "a number was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("PriceConverter"), std::string::npos);
    }
    // No flag is stored here, so text held in a QVariant comes back unchanged.
    EXPECT_EQ(converter.Convert(QVariant(QStringLiteral("3.00"))), QStringLiteral("3.00"));
    // A binding that runs before its row has a price.
    EXPECT_TRUE(converter.Convert(QVariant()).isNull());
    // A variant holding a null pointer is not the same as an empty variant, yet both have to count
    // as no price and give a null string, not an error.
    EXPECT_TRUE(converter.Convert(QVariant::fromValue(nullptr)).isNull());
}

}  // namespace
