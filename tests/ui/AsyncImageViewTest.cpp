/*
 * Drives the image view offscreen against a loopback server that answers with sample swatches, a
 * 404 or a late reply. A test scripts the server first and then sets the view's address, so the
 * request finds its answer; the picture travels through downloader and cache to the engine. The
 * outcome is read back through the view's loading and status properties, its overlay items and the
 * count of running downloads. Loads and fades advance in the event loop, so results are awaited
 * with a time limit, whereas what must hold at once is checked directly after the call.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QQuickItem>
#include <QTest>
#include <chrono>
#include <memory>

#include "ios/services/CachedImageProvider.h"
#include "ios/services/IosImageFileCache.h"
#include "ios/services/IosThrottledDownloader.h"
#include "tests/support/WarningLog.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using brevinkart::ios::CachedImageProvider;
using brevinkart::ios::IosImageFileCache;
using brevinkart::ios::IosThrottledDownloader;
using testsupport::ScriptedReply;
using testsupport::WaitUntil;

// The path is joined from adjacent string literals while compiling, so BREVINKART_SOURCE_DIR must
// itself be a string literal.
QUrl Fixture(const char* name) {
    return QUrl::fromLocalFile(QStringLiteral(BREVINKART_SOURCE_DIR "/tests/ui/fixtures/") + QLatin1String(name));
}

// The number is padded to two digits, so 3 reads swatch-03.png. A file that cannot be opened
// throws, which fails the test instead of serving an empty body that would look like a broken
// picture.
ScriptedReply Swatch(int n, std::chrono::milliseconds delay = 0ms) {
    QFile file(QStringLiteral(BREVINKART_SOURCE_DIR "/sample-service/data/images/products/swatch-%1.png")
                   .arg(n, 2, 10, QLatin1Char('0')));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no sample swatch");
    ScriptedReply reply;
    reply.Body = file.readAll().toStdString();
    reply.ContentType = "image/png";
    reply.Delay = delay;
    return reply;
}

// Looks at the view's own children and no deeper, so an overlay further down the tree is not
// counted as this view's.
QList<QQuickItem*> Overlays(QQuickItem* view) {
    return view->findChildren<QQuickItem*>(QStringLiteral("loadingOverlay"), Qt::FindDirectChildrenOnly);
}

// Image views in an offscreen window whose engine serves pictures from a cache over a loopback server.
class AsyncImageViewTest : public ::testing::Test {
protected:
    AsyncImageViewTest() {
        // Done in the constructor, before a test body loads its fixture, so the engine can already
        // serve pictures when the first address is set.
        CachedImageProvider::Install(harness_.Engine(), std::make_shared<IosImageFileCache>(
                                                            downloader_, std::make_shared<testsupport::FakeClock>(),
                                                            folder_.FilePath(QStringLiteral("images"))));
    }

    QQuickItem* LoadSingleView() {
        QQuickItem* root = harness_.Load(Fixture("SingleImageView.qml"));
        return root->findChild<QQuickItem*>(QStringLiteral("view"));
    }

    // Members are destroyed in reverse order: the harness with its engine and views goes first,
    // then the downloader, the network manager it points to, the server and the folder. The
    // downloader takes the manager's address, so network_ must also be declared before it.
    testsupport::TempFolder folder_;
    testsupport::LoopbackHttpServer server_;
    QNetworkAccessManager network_;
    std::shared_ptr<IosThrottledDownloader> downloader_ = std::make_shared<IosThrottledDownloader>(&network_);
    testsupport::QmlHarness harness_;
};

TEST_F(AsyncImageViewTest, ShowsOneReadableOverlayOverItsOwnBoundsThatFadesInAndOut) {
    QQuickItem* view = LoadSingleView();
    ASSERT_TRUE(view);
    EXPECT_TRUE(QMetaObject::invokeMethod(view, "hideLoading")) << "without an overlay it does nothing";
    EXPECT_TRUE(Overlays(view).isEmpty());

    // Called twice in a row, with no event loop between, so the second call meets an overlay that
    // is still fading in.
    QMetaObject::invokeMethod(view, "showLoading");
    QMetaObject::invokeMethod(view, "showLoading");
    ASSERT_EQ(Overlays(view).size(), 1) << "a second call shows no second overlay";
    QQuickItem* overlay = Overlays(view).front();
    EXPECT_TRUE(view->property("loading").toBool());

    // It covers the view itself, wherever the view sits in its parent.
    EXPECT_EQ(overlay->mapRectToItem(view, overlay->boundingRect()), QRectF(0, 0, 200, 150));

    auto* label = overlay->findChild<QQuickItem*>(QStringLiteral("loadingLabel"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("Loading picture"));
    const QColor text = label->property("color").value<QColor>();
    const QColor panel = overlay->property("color").value<QColor>();
    // Lightness runs from 0 to 1, so the two colours must lie more than half the scale apart,
    // whichever is the darker.
    EXPECT_GT(std::abs(text.lightnessF() - panel.lightnessF()), 0.5) << "the text stands out from its panel";

    // No events have run since showLoading, so the fade must still be below its end value of 0.75;
    // an overlay that appeared at full strength would fail here.
    EXPECT_LT(overlay->opacity(), 0.75);
    EXPECT_TRUE(WaitUntil([&] { return qFuzzyCompare(overlay->opacity(), 0.75); }, 1s));

    // The pointer turns null when the overlay is deleted, which the raw pointer would not show.
    // The loading flag must drop at once although the item lives on for its fade.
    QPointer<QQuickItem> fading(overlay);
    QMetaObject::invokeMethod(view, "hideLoading");
    EXPECT_FALSE(view->property("loading").toBool());
    EXPECT_TRUE(fading) << "it fades out before it goes";
    EXPECT_TRUE(WaitUntil([&] { return fading.isNull(); }, 1s));
}

TEST_F(AsyncImageViewTest, LoadsItsPictureThroughTheCacheAndDropsTheOverlay) {
    server_.Script("GET", "/swatch.png", Swatch(3));
    ScriptedReply missing;
    missing.Status = 404;
    server_.Script("GET", "/missing.png", missing);
    QQuickItem* view = LoadSingleView();

    view->setProperty("address", server_.Url("/swatch.png"));
    EXPECT_TRUE(view->property("loading").toBool());
    ASSERT_TRUE(WaitUntil([&] { return view->property("status").toInt() == 1; }));  // Image.Ready
    EXPECT_FALSE(view->property("loading").toBool());

    // A picture that cannot be had is drawn as nothing, without an error for the engine to print.
    testsupport::WarningLog warnings;
    view->setProperty("address", server_.Url("/missing.png"));
    ASSERT_TRUE(WaitUntil([&] { return !view->property("loading").toBool(); }));
    EXPECT_EQ(warnings.Text(), QString());
    // The status is 1 after the failed load too, so it cannot tell the two outcomes apart. The
    // empty source size below is what shows that the first picture did not stay.
    EXPECT_EQ(view->property("status").toInt(), 1);  // Image.Ready
    QQuickItem* image = view->findChild<QQuickItem*>(QStringLiteral("asyncImage"));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->property("sourceSize").toSize().isEmpty());
}

TEST_F(AsyncImageViewTest, AViewThatGoesCancelsItsDownload) {
    // The reply is held for 5 s while the wait below gives up after 2 s, so the count can fall to
    // 0 in time only if the download is cancelled.
    server_.Script("GET", "/slow.png", Swatch(4, 5s));
    QQuickItem* view = LoadSingleView();
    view->setProperty("address", server_.Url("/slow.png"));
    // The download must be seen running first; otherwise a count of 0 after the delete would prove
    // nothing.
    ASSERT_TRUE(WaitUntil([&] { return IosThrottledDownloader::RunningDownloads() == 1; }));
    delete view;
    EXPECT_TRUE(WaitUntil([] { return IosThrottledDownloader::RunningDownloads() == 0; }, 2s))
        << "the slot is free long before the slow reply would have come";
    testsupport::SpinEventLoop(50ms);  // the cancelled load ends
}

TEST_F(AsyncImageViewTest, ScreenshotOfAGridWithOnePictureStillLoading) {
    QVariantList addresses;
    for (int i = 0; i < 9; ++i) {
        const std::string path = "/swatch-" + std::to_string(i) + ".png";
        // Picture 4, the middle one of nine, is held for 30 s and the other eight are answered at
        // once, which leaves exactly one view loading for the screenshot.
        server_.Script("GET", path, Swatch(i, i == 4 ? 30s : 0ms));
        addresses << server_.Url(path);
    }
    QQuickItem* root = harness_.Load(Fixture("CachedImageGrid.qml"));
    root->setProperty("addresses", addresses);
    QList<QQuickItem*> views;  // a repeater's items are the grid's visual children only
    // The name check keeps just the image views, because a repeater is itself a child item of the
    // grid.
    for (QQuickItem* item : root->findChild<QQuickItem*>(QStringLiteral("grid"))->childItems())
        if (item->objectName() == QLatin1String("asyncImageView")) views << item;
    ASSERT_EQ(views.size(), 9);
    auto ready = [&] {
        int count = 0;
        for (QQuickItem* view : views) count += view->property("status").toInt() == 1 ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(WaitUntil([&] { return ready() == 8; }));
    QQuickItem* loading = nullptr;
    for (QQuickItem* view : views)
        if (view->property("loading").toBool()) loading = view;
    ASSERT_TRUE(loading);
    ASSERT_EQ(Overlays(loading).size(), 1);
    QQuickItem* overlay = Overlays(loading).front();
    // Waits for the fade to end, so the screenshot shows the overlay at its final strength and not
    // at some point in between.
    ASSERT_TRUE(WaitUntil([&] { return qFuzzyCompare(overlay->opacity(), 0.75); }, 2s));

    const QImage shot = harness_.GrabToPng(QStringLiteral("cached-image-grid"));
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(shot));
    root->setProperty("addresses", QVariantList());  // the views go, and cancel the slow download
    EXPECT_TRUE(WaitUntil([] { return IosThrottledDownloader::RunningDownloads() == 0; }, 2s));
    // Lets the cancelled load finish while the engine and the cache still exist.
    testsupport::SpinEventLoop(50ms);
}

}  // namespace
