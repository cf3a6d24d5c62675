/*
 * Sends tracked hits to a collector running in a separate sample process, then reads back over
 * plain HTTP what arrived there. The base address has to be set before the collector address is
 * read, because the default collector is resolved against it. Tracking calls come first, one flush
 * delivers them, and the checks then look at the JSON the service returns instead of the tracker's
 * own state.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <memory>

#include "app/shell/AnalyticsEventCategory.h"
#include "core/services/ApiSettings.h"
#include "ios/services/AnalyticsSettings.h"
#include "ios/services/IosAnalyticsTracker.h"
#include "tests/support/FakeClock.h"
#include "tests/support/RunSync.h"
#include "tests/support/SampleServiceProcess.h"
#include "tests/support/TempFolder.h"
#include "toolkit/sqlite/LockedConnection.h"

namespace {

using brevinkart::AnalyticsEventCategory;
using brevinkart::ios::IosAnalyticsTracker;

// What the sample service says it received, read back with the key.
QJsonObject Received(const testsupport::SampleServiceProcess& service) {
    httplib::Client client("127.0.0.1", service.Port());
    const auto result = client.Get("/analytics", {{"X-Brevinkart-Key", "brevinkart-sample-key"}});
    // A failed request or another status gives an empty object, so the caller sees zero hits and
    // fails on the count.
    if (!result || result->status != 200) return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object();
}

TEST(AnalyticsIntegrationTest, TheSampleServiceKeepsTheHitsTheTrackerSends) {
    testsupport::SampleServiceProcess service;
    testsupport::TempFolder folder;
    brevinkart::ApiSettings::SetBaseAddress(service.BaseUrl());
    EXPECT_EQ(brevinkart::ios::AnalyticsSettings::CollectorAddress(), service.BaseUrl().resolved(QUrl("analytics")))
        << "the web service's own collector by default";

    IosAnalyticsTracker::Options options;
    options.Collector = brevinkart::ios::AnalyticsSettings::CollectorAddress();
    options.TrackingId = brevinkart::ios::AnalyticsSettings::AnalyticsTrackingId();
    options.Language = QStringLiteral("en-GB");
    // Three hits are tracked against a limit of two, so the oldest, StartPage, is given up.
    // MenuPage and the Show event remain, and the service is told of one dropped hit.
    options.MaxQueuedHits = 2;
    IosAnalyticsTracker tracker(
        std::make_shared<toolkit::sqlite::LockedConnection>(folder.FilePath(QStringLiteral("app.db"))),
        std::make_shared<QNetworkAccessManager>(), std::make_shared<testsupport::FakeClock>(), options);
    tracker.TrackScreen(QStringLiteral("StartPage"));
    tracker.TrackScreen(QStringLiteral("MenuPage"));
    tracker.TrackEvent(AnalyticsEventCategory::Card, QStringLiteral("Show"), QStringLiteral("club"), std::nullopt);
    EXPECT_TRUE(testsupport::RunSync(tracker.FlushAsync()));

    const QJsonObject received = Received(service);
    EXPECT_EQ(received[QStringLiteral("Dropped")].toInt(), 1);
    const QJsonArray hits = received[QStringLiteral("Hits")].toArray();
    // Asserted, not just expected, because the entries are read by index below.
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[0][QStringLiteral("Screen")].toString(), QStringLiteral("MenuPage"));
    // Category and language arrive in lower case: Card becomes card and en-GB becomes en-gb.
    EXPECT_EQ(hits[1][QStringLiteral("Category")].toString(), QStringLiteral("card"));
    EXPECT_EQ(hits[1][QStringLiteral("Language")].toString(), QStringLiteral("en-gb"));
    // An event tracked without a value leaves the field out altogether, instead of sending null or
    // zero.
    EXPECT_FALSE(hits[1].toObject().contains(QStringLiteral("Value")));

    // The collector takes only batches; reading back needs the key.
    httplib::Client client("127.0.0.1", service.Port());
    EXPECT_EQ(client.Post("/analytics", "{\"Hits\":5}", "application/json")->status, 400);
    EXPECT_EQ(client.Get("/analytics")->status, 401);
}

}  // namespace
