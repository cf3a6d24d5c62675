/*
 * Checks that a request context takes its language from the region in the shared location service,
 * then from a named UI culture, then from en-GB, and that it returns the market it was built with.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/shell/RegionRequestContext.h"
#include "core/services/LocationService.h"
#include "toolkit/text/Culture.h"

namespace {

using brevinkart::LocationService;
using brevinkart::RegionRequestContext;

class RegionRequestContextTest : public ::testing::Test {
protected:
    void TearDown() override { toolkit::SetCurrentUiCulture(savedCulture_); }

    std::shared_ptr<LocationService> location = std::make_shared<LocationService>();

private:
    // Read while the fixture is constructed, so it holds the culture from before the test body
    // sets its own.
    QLocale savedCulture_ = toolkit::CurrentUiCulture();
};

TEST_F(RegionRequestContextTest, LanguageFollowsTheRegionThenTheUiCulture) {
    struct Case {
        const char* name;
        std::optional<QLocale> region;
        QLocale uiCulture;
        const char* language;
    };
    const Case cases[] = {
        {"region set", QLocale(QStringLiteral("sv_SE")), QLocale(QStringLiteral("en_US")), "sv-SE"},
        {"no region: the UI culture", std::nullopt, QLocale(QStringLiteral("fi_FI")), "fi-FI"},
        {"no region, nameless culture: the app's own", std::nullopt, QLocale::c(), "en-GB"},
    };
    // Built once, before the rows change anything: the same object must answer sv-SE, then fi-FI,
    // then en-GB, so a language fixed at construction would fail.
    const RegionRequestContext context(location);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        location->SetRegion(c.region);
        toolkit::SetCurrentUiCulture(c.uiCulture);
        EXPECT_EQ(context.ContextA(), QString::fromLatin1(c.language));
    }
}

TEST_F(RegionRequestContextTest, MarketIsTheOneGiven) {
    EXPECT_EQ(RegionRequestContext(location).ContextB(), QStringLiteral("north"));
    EXPECT_EQ(RegionRequestContext(location, QStringLiteral("south")).ContextB(), QStringLiteral("south"));
    // A null market is refused, not replaced by the default north.
    EXPECT_THROW(RegionRequestContext(location, QString()), std::invalid_argument);
    EXPECT_THROW(RegionRequestContext(nullptr), std::invalid_argument);
}

}  // namespace
