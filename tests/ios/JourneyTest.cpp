#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <string>

#include "app/pages/ProductListPage.h"
#include "app/pages/ProductSearchPage.h"
#include "app/pages/ProductTabbedPage.h"
#include "app/pages/StartPage.h"
#include "app/shell/StringResources.h"
#include "core/services/ServiceResolver.h"
#include "tests/ios/LaunchedApp.h"
#include "tests/support/SampleServiceProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using launchtest::LaunchedApp;

// Each journey launches the app, which a process does once: each has a suite, and so a process, of
// its own. A second start of the app is a second process: the parent test names the data folder, the
// service and the product it saved; run alone, the test has nothing to look at.
const char* const kDataVariable = "BREVINKART_JOURNEY_DATA";
const char* const kServiceVariable = "BREVINKART_JOURNEY_SERVICE";
const char* const kProductVariable = "BREVINKART_JOURNEY_PRODUCT";

bool ShowsNearestStore(LaunchedApp& app) {
    return LaunchedApp::WaitFor([&] { return LaunchedApp::Shows(app.Root(), QStringLiteral("Brevinkart Dalnas")); });
}

// Opens the menu (its button on a first page, a swipe from the left edge on a pushed one) and taps
// the entry titled `title`.
void OpenFromMenu(LaunchedApp& app, const QString& title) {
    if (QQuickItem* button = app.Find(QStringLiteral("menuButton")))
        app.Tap(button);
    else
        app.SwipeFromLeftEdge();
    ASSERT_TRUE(LaunchedApp::WaitFor([&] { return app.Root()->IsPresented(); }));
    QTest::qWait(300);  // the menu slides in
    app.Tap(app.FindText(title));
}

// The saved list page on top, once loaded, with `product` in a row: its quantity as shown.
QString ShownQuantityOf(LaunchedApp& app, const QString& product) {
    brevinkart::ProductListPage* list = nullptr;
    EXPECT_TRUE(LaunchedApp::WaitFor([&] {
        list = qobject_cast<brevinkart::ProductListPage*>(app.CurrentDetailPage());
        return list && LaunchedApp::Shows(list, product);
    })) << "the saved list does not show " << product.toStdString();
    if (!list) return {};
    QQuickItem* quantity = app.Find(QStringLiteral("QuantityEntry"));
    return quantity ? quantity->property("text").toString() : QString();
}

// Start page → a word searched → the first result opened → added to the list → the saved list from
// the menu; then the app quits and starts again on the same data.
TEST(JourneyThroughTheApp, AProductFoundAndSavedIsInTheListAfterARestart) {
    if (brevinkart::ServiceResolver::IsSet()) GTEST_SKIP() << "one launch per process; run this test alone";
    testsupport::SampleServiceProcess service;
    testsupport::TempFolder data;
    QString product;
    {
        LaunchedApp app(service.BaseUrl(), data.Path());
        ASSERT_TRUE(app.ChooseRegion(QStringLiteral("Sweden")));

        app.Tap(app.Find(QStringLiteral("SearchBox")));
        for (const char key : std::string("organic")) QTest::keyClick(&app.Window(), key);
        QTest::keyClick(&app.Window(), Qt::Key_Return);
        brevinkart::ProductSearchPage* results = nullptr;
        ASSERT_TRUE(LaunchedApp::WaitFor([&] {
            results = qobject_cast<brevinkart::ProductSearchPage*>(app.CurrentDetailPage());
            return results && results->ViewModel()->IsLoaded() && !results->ViewModel()->IsBusy() &&
                   results->ViewModel()->Products().Count() > 1 && app.Find(QStringLiteral("productRow"));
        })) << "no results for the word";
        QTest::qWait(400);  // the push slides in
        product = results->ViewModel()->Products()[0]->Name;
        app.Screenshot(QStringLiteral("journey-search-results"));

        QQuickItem* rows = app.Find(QStringLiteral("productRows"));
        ASSERT_NE(rows, nullptr);
        QQuickItem* first = nullptr;
        QMetaObject::invokeMethod(rows, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, first), Q_ARG(int, 0));
        app.Tap(first, QPointF(80, first->height() / 2));
        brevinkart::ProductTabbedPage* productPage = nullptr;
        QQuickItem* add = nullptr;
        ASSERT_TRUE(LaunchedApp::WaitFor([&] {
            productPage = qobject_cast<brevinkart::ProductTabbedPage*>(app.CurrentDetailPage());
            return productPage && (add = app.Find(QStringLiteral("AddButton")));
        })) << "the product page of " << product.toStdString() << " did not open";
        QTest::qWait(400);
        app.Screenshot(QStringLiteral("journey-product-page"));
        EXPECT_EQ(productPage->Title(), product);
        app.Tap(add);

        OpenFromMenu(app, brevinkart::StringResources::MenuEntry1Title());
        EXPECT_EQ(ShownQuantityOf(app, product), QStringLiteral("1"));
        app.Screenshot(QStringLiteral("journey-saved-list"));
    }

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kDataVariable), data.Path());
    environment.insert(QString::fromLatin1(kServiceVariable), service.BaseUrl().toString());
    environment.insert(QString::fromLatin1(kProductVariable), product);
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=JourneySecondStart.TheSavedListIsStillThere")});
    ASSERT_TRUE(second.waitForFinished(180000));
    const QString output = QString::fromLocal8Bit(second.readAll());
    EXPECT_EQ(second.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// The start after the journey above: the region is remembered and the list kept.
TEST(JourneySecondStart, TheSavedListIsStillThere) {
    if (!qEnvironmentVariableIsSet(kDataVariable)) GTEST_SKIP() << "the second start of the journey test above";
    ASSERT_FALSE(brevinkart::ServiceResolver::IsSet());
    LaunchedApp app(QUrl(qEnvironmentVariable(kServiceVariable)), qEnvironmentVariable(kDataVariable));
    ASSERT_TRUE(ShowsNearestStore(app));
    app.Screenshot(QStringLiteral("journey-second-start"));
    EXPECT_FALSE(app.Find(QStringLiteral("RegionList"))) << "the region was asked again";
    EXPECT_TRUE(app.Find(QStringLiteral("menuButton")));
    OpenFromMenu(app, brevinkart::StringResources::MenuEntry1Title());
    EXPECT_EQ(ShownQuantityOf(app, qEnvironmentVariable(kProductVariable)), QStringLiteral("1"));
}

// Started while the service is down, the start page says so and offers a retry; once the service is
// back the retry shows the nearest store.
TEST(JourneyWithTheServiceDown, TheStartPageOffersARetry) {
    if (brevinkart::ServiceResolver::IsSet()) GTEST_SKIP() << "one launch per process; run this test alone";
    auto service = std::make_unique<testsupport::SampleServiceProcess>();
    const int port = service->Port();
    const QUrl base = service->BaseUrl();
    service.reset();
    testsupport::TempFolder data;
    LaunchedApp app(base, data.Path());

    QQuickItem* retry = nullptr;
    ASSERT_TRUE(LaunchedApp::WaitFor(
        [&] {
            retry = app.Find(QStringLiteral("acceptButton"));
            return retry && retry->property("text").toString() == brevinkart::StringResources::RetryButtonText();
        },
        std::chrono::seconds(40)))
        << "no alert with a retry";
    app.Screenshot(QStringLiteral("journey-service-down"));

    service = std::make_unique<testsupport::SampleServiceProcess>(
        QStringList{QStringLiteral("--port"), QString::number(port)});
    ASSERT_EQ(service->Port(), port);
    app.Tap(retry);
    EXPECT_TRUE(ShowsNearestStore(app));
    EXPECT_TRUE(qobject_cast<brevinkart::StartPage*>(app.CurrentDetailPage()));
}

}  // namespace
