#include <gtest/gtest.h>

#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/JourneyTexts.h"

namespace scan_journey {

using journeys::JourneyApp;
using journeys::Sv;

// The barcode on the sample range's "Apples Organic" (product 4100000008), and a well-formed
// barcode that no product of the range carries.
const QString kApplesOrganicCode = QStringLiteral("7371000002480");
const QString kUnknownCode = QStringLiteral("7300000000004");

// The scanner from the start page's shortcut, with `code` held up to the camera.
::testing::AssertionResult ScanFromStart(JourneyApp& app, const QString& code) {
    app.HoldBeforeCamera(code);
    return app.TapText(Sv("MenuEntry5Title"));
}

// The camera stands in for the machine's (a test machine has none): it sees the barcode the
// journey holds up, as a customer holds a product to the phone.
TEST(ScanJourney, ACodeWithOneProductOpensItAndAnUnknownCodeOffersANewScan) {
    journeys::Journey journey;
    JourneyApp::Options camera;
    camera.PictureCamera = true;
    journey.Leg(
        [&](JourneyApp& app) {
            ASSERT_TRUE(journeys::StartIn(app, QStringLiteral("Sweden")));

            // A code with one product: its product page, straight away.
            ASSERT_TRUE(ScanFromStart(app, kApplesOrganicCode));
            ASSERT_TRUE(JourneyApp::WaitFor([&] { return app.BarTitle() == QStringLiteral("Apples Organic"); }))
                << "on " << app.VisiblePage().toStdString() << " titled " << app.BarTitle().toStdString();
            EXPECT_EQ(app.FindItem(QStringLiteral("scannerTopText")), nullptr) << "the scanner closed";
            app.Screenshot(QStringLiteral("journey-scan-product"));

            // An unknown code: the no-results panel says so, and its button scans again.
            ASSERT_TRUE(app.OpenFromMenu(Sv("MenuEntry4Title")));
            ASSERT_TRUE(app.WaitForPage(QStringLiteral("StartPage")));
            ASSERT_TRUE(ScanFromStart(app, kUnknownCode));
            ASSERT_TRUE(app.WaitForTextContaining(Sv("NoResultsCodeText")));
            EXPECT_TRUE(app.WaitForText(Sv("NoResultsCodeHint")));
            EXPECT_EQ(app.VisiblePage(), QStringLiteral("ProductSearchPage"));
            app.Screenshot(QStringLiteral("journey-scan-unknown"));

            app.HoldBeforeCamera(kApplesOrganicCode);
            ASSERT_TRUE(app.TapText(Sv("NoResultsButtonText")));
            EXPECT_TRUE(JourneyApp::WaitFor([&] { return app.BarTitle() == QStringLiteral("Apples Organic"); }))
                << "the new scan found nothing; on " << app.VisiblePage().toStdString();
            EXPECT_FALSE(app.Shows(Sv("NoResultsCodeHint"))) << "the no-results page went back";
        },
        camera);
}

}  // namespace scan_journey
