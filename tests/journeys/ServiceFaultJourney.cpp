#include <gtest/gtest.h>

#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/JourneyTexts.h"

namespace service_fault_journey {

using journeys::En;
using journeys::JourneyApp;
using journeys::ServiceSwitch;

// Started while the service is down, the app says so and offers a retry; once the service is back
// the retry brings the start page with the nearest store.
TEST(ServiceFaultJourney, StoppedBeforeTheStartThenBack) {
    journeys::Journey journey;
    JourneyApp::Options options;
    options.ServiceMode = ServiceSwitch::Mode::Refuse;
    journey.Leg(
        [&](JourneyApp& app) {
            ASSERT_TRUE(app.WaitForText(En("RetryButtonText"), std::chrono::seconds(40)))
                << app.DrawnTexts().join(" | ").toStdString();
            app.Screenshot(QStringLiteral("journey-service-down"));
            app.Service().SetMode(ServiceSwitch::Mode::Pass);
            ASSERT_TRUE(app.TapText(En("RetryButtonText")));
            ASSERT_TRUE(app.WaitForText(QStringLiteral("Sweden"))) << app.DrawnTexts().join(" | ").toStdString();
            ASSERT_TRUE(journeys::StartIn(app, QStringLiteral("Sweden")));
        },
        options);
}

}  // namespace service_fault_journey
