/*
 * Feeds generated barcode pictures to the scanner as if a camera had taken them, and checks the
 * text that comes out and the page shown meanwhile. CodeImage draws a picture, ImageFrameSource
 * offers it again and again, and the service under test decodes the frames until its task ends
 * with a result or a cancellation. The fixture gives a service two functions, one that makes a
 * frame source and one that names the item the page goes into, and finds parts of the page by
 * objectName. FrameLog is shared between the sources and the test, so it can be read after a
 * source is gone.
 */
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <gtest/gtest.h>

#include <QMutex>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/shell/AppConstants.h"
#include "ios/BarcodeDecoder.h"
#include "ios/IosBarcodeScanService.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "toolkit/messaging/MessagingCenter.h"
#include "toolkit/ui/Application.h"

namespace {

using brevinkart::ScanService;
using brevinkart::ios::BarcodeScanner;
using brevinkart::ios::DecodeBarcode;
using brevinkart::ios::FrameSource;
using brevinkart::ios::IosBarcodeScanService;
using brevinkart::ios::ScanCancelledError;
using brevinkart::ios::ScanResult;
using testsupport::RunSync;
using testsupport::WaitUntil;

// A code drawn by the encoder, black on white with a quiet zone, as a camera would see it.
QImage CodeImage(ZXing::BarcodeFormat format, const std::string& text, int width, int height) {
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(format).setMargin(10).encode(text, width, height);
    // The size comes from the matrix, not from the arguments, so the loops cover exactly the
    // pixels the encoder produced.
    QImage image(matrix.width(), matrix.height(), QImage::Format_RGB32);
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            image.setPixel(x, y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

// The last digit is the check digit: with weights 1 and 3 in turn the first twelve add up to 83,
// and 7 brings that to 90. Another last digit would make the code invalid.
QImage Ean13() { return CodeImage(ZXing::BarcodeFormat::EAN13, "5901234123457", 400, 160); }
QImage Code128() { return CodeImage(ZXing::BarcodeFormat::Code128, "BREVINKART-42", 400, 160); }
QImage Qr(const std::string& text) { return CodeImage(ZXing::BarcodeFormat::QRCode, text, 300, 300); }
// An even grey holds no code, so a scan on this picture stays open until something cancels it.
QImage Blank() {
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::lightGray);
    return image;
}

// What the scanner did with the frames it was given.
struct FrameLog {
    // Guards decodeThreads, which is filled from whichever threads ask for a frame's picture.
    QMutex mutex;
    QSet<QThread*> decodeThreads;
    // Counts over all sources that share the log, so a second service in the same test carries on
    // from the first one's number.
    int starts = 0;
};

// Plays one picture as a camera would: a frame every few milliseconds from Start to Stop.
class ImageFrameSource final : public FrameSource {
public:
    ImageFrameSource(QImage image, bool camera, std::shared_ptr<FrameLog> log)
        : image_(std::move(image)), camera_(camera), log_(std::move(log)) {}

    bool IsAvailable() const override { return camera_; }
    bool HasTorch() const override { return false; }
    void SetTorch(bool) override {}
    // The handler is given a function that yields the picture, not the picture itself, so the work
    // of fetching it falls to the thread that calls that function. The timer is made here because
    // a QTimer fires on the thread it was created on.
    void Start(FrameHandler handler, QObject*) override {
        ++log_->starts;
        timer_ = std::make_unique<QTimer>();
        QObject::connect(timer_.get(), &QTimer::timeout, [this, handler] {
            // Image and log are captured by value, without the source, so a frame still being
            // decoded after Stop keeps what it needs.
            handler([image = image_, log = log_] {
                QMutexLocker lock(&log->mutex);
                log->decodeThreads.insert(QThread::currentThread());
                return image;
            });
        });
        timer_->start(5);
    }
    // Destroying the timer also ends its connection, so no further frame is offered. A Stop
    // without a Start, or a second one, changes nothing.
    void Stop() override { timer_.reset(); }

private:
    QImage image_;
    bool camera_;
    std::shared_ptr<FrameLog> log_;
    std::unique_ptr<QTimer> timer_;
};

class BarcodeScanTest : public ::testing::Test {
protected:
    std::unique_ptr<IosBarcodeScanService> Service(const QImage& image, bool camera = true) {
        // The local copy lets the source factory hold the log itself instead of the fixture. The
        // second function does capture the fixture, so a service must not be used after its test
        // has ended.
        auto log = frames;
        return std::make_unique<IosBarcodeScanService>(
            [image, camera, log] { return std::make_unique<ImageFrameSource>(image, camera, log); },
            [this] { return harness.Window().contentItem(); });
    }

    // The visible item with this objectName.
    QQuickItem* Find(const QString& name) {
        // Searches depth first and returns the first match. A hidden item ends the search of its
        // whole branch, so a named child of a hidden page is not found. The std::function gives
        // the lambda a name to call itself by.
        std::function<QQuickItem*(QQuickItem*)> search = [&](QQuickItem* item) -> QQuickItem* {
            if (!item->isVisible()) return nullptr;
            if (item->objectName() == name) return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = search(child)) return found;
            return nullptr;
        };
        return search(harness.Window().contentItem());
    }

    void Tap(QQuickItem* item) {
        // A failed assertion returns from this helper only; the calling test goes on with the
        // failure recorded.
        ASSERT_NE(item, nullptr);
        const QPointF center = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        // The click goes to a position in the window rather than to the item, so whatever lies on
        // top there receives it.
        QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, center.toPoint());
    }

    bool PageGone() {
        // Waits instead of looking once, so a page that closes a little after its scan's task has
        // ended still counts as gone.
        return WaitUntil([&] { return Find(QStringLiteral("scannerPage")) == nullptr; });
    }

    testsupport::QmlHarness harness;
    std::shared_ptr<FrameLog> frames = std::make_shared<FrameLog>();
};

TEST(BarcodeDecoder, ReadsGeneratedCodesAndNothingElse) {
    const struct {
        QImage image;
        QString text;
        ZXing::BarcodeFormat format;
    } cases[] = {
        {Ean13(), "5901234123457", ZXing::BarcodeFormat::EAN13},
        {Code128(), "BREVINKART-42", ZXing::BarcodeFormat::Code128},
        {Qr("https://shop.example/product/42"), "https://shop.example/product/42", ZXing::BarcodeFormat::QRCode},
    };
    for (const auto& c : cases) {
        const auto result = DecodeBarcode(c.image);
        ASSERT_TRUE(result.has_value()) << c.text.toStdString();
        EXPECT_EQ(result->Text, c.text);
        EXPECT_EQ(result->Format, c.format);
    }
    EXPECT_FALSE(DecodeBarcode(Blank()).has_value());
    // A null image has no pixels at all and must give an empty result, as a picture without a code
    // does.
    EXPECT_FALSE(DecodeBarcode(QImage()).has_value());
}

TEST_F(BarcodeScanTest, ScansAnswerTheCodeOffTheUiThreadAndCloseTheScanner) {
    const struct {
        QImage image;
        QString text;      // ScanTextAsync
        QString codeText;  // ScanAsync (ScanCodeAsync)
    } cases[] = {
        {Ean13(), "5901234123457", "5901234123457"},
        {Code128(), "BREVINKART-42", "BREVINKART-42"},
        {Qr("https://shop.example/product/42"), "https://shop.example/product/42", ScanService::QrMarkerText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto service = Service(c.image);
        // The task is kept without waiting for it, so the two checks below see the state the call
        // itself leaves, before RunSync drives the scan to its end.
        auto text = service->ScanTextAsync();
        EXPECT_TRUE(service->IsScanning());
        EXPECT_TRUE(Find(QStringLiteral("scannerPage")));
        EXPECT_EQ(RunSync(std::move(text)), c.text);
        EXPECT_FALSE(service->IsScanning());
        EXPECT_TRUE(PageGone());

        // The same service scans again, which shows that the first scan left it ready. For the QR
        // picture the two calls differ: the text scan gives the address, this one the marker text.
        auto code = service->ScanCodeAsync();
        EXPECT_EQ(RunSync(std::move(code)), c.codeText);
        EXPECT_FALSE(service->IsScanning()) << "a QR code leaves no scanner open either";
        EXPECT_TRUE(PageGone());
    }
    // A last frame may still be on a decoding thread, so the set is read under its mutex.
    QMutexLocker lock(&frames->mutex);
    EXPECT_FALSE(frames->decodeThreads.isEmpty());
    EXPECT_FALSE(frames->decodeThreads.contains(QThread::currentThread())) << "frames are decoded off the UI thread";
}

TEST_F(BarcodeScanTest, PublishedTextOfEachKindOfCode) {
    // Only a QR code is cut, after the first "/product/", and the rest is kept whole:
    // "product/12/product/34" gives "12/product/34". With nothing after it, or without that part,
    // the marker is published. The Code128 row has "/product/9" unchanged, because the format
    // decides and not the text.
    const struct {
        ZXing::BarcodeFormat format;
        QString scanned;
        QString published;
    } cases[] = {
        {ZXing::BarcodeFormat::QRCode, "https://shop.example/product/7311041013557", "7311041013557"},
        {ZXing::BarcodeFormat::QRCode, "https://shop.example/product/12/product/34", "12/product/34"},
        {ZXing::BarcodeFormat::QRCode, "https://shop.example/product/", ScanService::QrMarkerText},
        {ZXing::BarcodeFormat::QRCode, "WIFI:S:Guest;;", ScanService::QrMarkerText},
        {ZXing::BarcodeFormat::EAN13, "5901234123457", "5901234123457"},
        {ZXing::BarcodeFormat::Code128, "/product/9", "/product/9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IosBarcodeScanService::PublishedText(ScanResult{c.scanned, c.format}), c.published)
            << c.scanned.toStdString();
}

TEST_F(BarcodeScanTest, ScanAndPublishSendsTheCodeOnceAndACancelledScanNothing) {
    QObject subscriber;
    QStringList received;
    QObject* sender = nullptr;
    // The handler writes to locals of this test by reference, so it has to be unsubscribed before
    // they go.
    toolkit::MessagingCenter::Subscribe<QString>(&subscriber, brevinkart::AppConstants::BarcodeScannedMessage,
                                                 [&](QObject* from, const QString& text) {
                                                     sender = from;
                                                     received << text;
                                                 });

    const auto service = Service(Ean13());
    RunSync(service->StartScanAsync());
    // The source offers the same code every 5 ms, yet the list holds it once.
    EXPECT_EQ(received, QStringList{"5901234123457"});
    EXPECT_EQ(sender, service.get());
    EXPECT_FALSE(service->IsScanning());

    const auto blank = Service(Blank());
    auto cancelled = blank->StartScanAsync();
    // The first service's scan already raised the count to 1, so only a value above 1 shows that
    // the blank picture's camera is running.
    ASSERT_TRUE(WaitUntil([&] { return frames->starts > 1; }));
    EXPECT_TRUE(blank->IsScanOpen());
    // With a scan open this call ends it, as the closed state below shows. The task from
    // StartScanAsync then finishes normally, where one from ScanTextAsync would throw.
    RunSync(blank->HandleOpenScanAsync());
    EXPECT_NO_THROW(RunSync(std::move(cancelled)));
    EXPECT_FALSE(blank->IsScanOpen());
    EXPECT_EQ(received.size(), 1) << "a cancelled scan publishes nothing";
    toolkit::MessagingCenter::Unsubscribe<QString>(&subscriber, brevinkart::AppConstants::BarcodeScannedMessage);
}

TEST_F(BarcodeScanTest, TheCancelButtonFailsTheAwaitingScan) {
    const auto service = Service(Blank());
    auto text = service->ScanTextAsync();
    QQuickItem* cancel = nullptr;
    // The assignment inside the condition keeps the button that was found, ready for the tap.
    ASSERT_TRUE(WaitUntil([&] { return (cancel = Find(QStringLiteral("scannerCancelButton"))) != nullptr; }));
    EXPECT_TRUE(Find(QStringLiteral("scannerTopText")));
    Tap(cancel);
    // The tap itself does not throw; the cancellation is held in the task and comes out when it is
    // awaited.
    EXPECT_THROW(RunSync(std::move(text)), ScanCancelledError);
    EXPECT_FALSE(service->IsScanning());
    EXPECT_TRUE(PageGone());

    // Nothing open: cancelling does nothing.
    EXPECT_NO_THROW(RunSync(service->CancelScan()));
    EXPECT_FALSE(service->IsScanning());
}

TEST_F(BarcodeScanTest, ANewScanCancelsTheOpenOne) {
    const auto service = Service(Blank());
    auto first = service->ScanTextAsync();
    // Opening this scan cancels the first, whose failure waits in its task until RunSync takes it
    // out below.
    auto second = service->ScanCodeAsync();
    EXPECT_THROW(RunSync(std::move(first)), ScanCancelledError);
    EXPECT_TRUE(service->IsScanning()) << "the replaced scan does not clear its successor";
    RunSync(service->CancelScan());
    EXPECT_THROW(RunSync(std::move(second)), ScanCancelledError);
    EXPECT_FALSE(service->IsScanning());
    EXPECT_TRUE(PageGone());
}

TEST_F(BarcodeScanTest, WithoutACameraThePageSaysSoAndTheScanEndsCancelled) {
    // The null picture is never offered, since without a camera the source is not started.
    const auto service = Service(QImage(), false);
    EXPECT_THROW(RunSync(service->ScanTextAsync()), ScanCancelledError);
    EXPECT_FALSE(service->IsScanning());
    EXPECT_NO_THROW(RunSync(service->StartScanAsync())) << "publishing scans end quietly";
    EXPECT_EQ(frames->starts, 0);

    // Both pages still say why; the newest is on top.
    QQuickItem* message = Find(QStringLiteral("scannerNoCamera"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("text").toString(), BarcodeScanner::NoCameraText());
    EXPECT_FALSE(Find(QStringLiteral("scannerViewfinder")));
    EXPECT_FALSE(Find(QStringLiteral("scannerTopText"))) << "no instructions for a camera that is not there";
    EXPECT_FALSE(Find(QStringLiteral("scannerFlashButton"))) << "no torch, no flash button";
    const QImage shot = harness.GrabToPng(QStringLiteral("scanner-no-camera"));
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(shot));

    Tap(Find(QStringLiteral("scannerCancelButton")));
    // Each of the two scans above left a page, and one tap closes one of them. Find would stop at
    // the first match, so the visible pages are counted directly among the content item's
    // children.
    ASSERT_TRUE(WaitUntil([&] {
        int pages = 0;
        for (QQuickItem* child : harness.Window().contentItem()->childItems())
            pages += child->objectName() == QLatin1String("scannerPage") && child->isVisible();
        return pages == 1;
    }));
    Tap(Find(QStringLiteral("scannerCancelButton")));
    EXPECT_TRUE(PageGone());
}

TEST_F(BarcodeScanTest, TheScannerGoesOverTheRunningApplicationAndAFailedStartLeavesNoneOpen) {
    auto log = frames;
    const auto factory = [log] { return std::make_unique<ImageFrameSource>(Ean13(), true, log); };
    {
        // The host function answers null, so there is nowhere to put the page. The scan must fail
        // and leave the service as if none had begun.
        IosBarcodeScanService nowhere(factory, [] { return nullptr; });
        EXPECT_THROW(RunSync(nowhere.ScanTextAsync()), std::logic_error);
        EXPECT_FALSE(nowhere.IsScanning());
    }

    toolkit::ui::Application app;
    app.Show();
    // Without a host function the service places its page in the overlay layer of the running
    // application, so the application has to be shown first.
    IosBarcodeScanService service(factory);
    auto text = service.ScanTextAsync();
    ASSERT_TRUE(service.Scanner());
    EXPECT_EQ(service.Scanner()->Page()->parentItem(), app.OverlayLayer());
    EXPECT_EQ(RunSync(std::move(text)), "5901234123457");
    EXPECT_FALSE(service.IsScanning());
}

}  // namespace
