/*
 * Loads pictures through the file cache from a loopback web server and checks what is requested,
 * stored and shared. A load is answered from a fresh file in the cache folder or else by a
 * throttled downloader, whose result is stored for the next load. Tests script a reply for a path,
 * run one load with RunSync or several with Start, and then count requests and files. A file's age
 * follows a clock that the test moves by hand, while reply delays and waits take real time.
 * ThrottleTest builds on the same fixture with eleven separate caches, because the download slots
 * belong to the whole process.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ios/services/IosImageFileCache.h"
#include "ios/services/IosThrottledDownloader.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "toolkit/async/FireAndForget.h"

namespace {

using namespace std::chrono_literals;
using brevinkart::ios::ImageDownloadError;
using brevinkart::ios::ImageLoadCancelled;
using brevinkart::ios::IosImageFileCache;
using brevinkart::ios::IosThrottledDownloader;
using brevinkart::ios::LoadCancellation;
using testsupport::RunSync;
using testsupport::ScriptedReply;
using testsupport::WaitUntil;

// PNG keeps colours exactly, so a loaded pixel can be compared with the colour given here. The
// default size has unequal sides, which would show a width and height that were swapped.
std::string PngBytes(QColor color, QSize size = QSize(8, 6)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

ScriptedReply Png(std::string bytes, std::chrono::milliseconds delay = 0ms) {
    ScriptedReply reply;
    reply.Body = std::move(bytes);
    reply.ContentType = "image/png";
    reply.Delay = delay;
    return reply;
}

// A load started now and watched to its end: its image, or the failure it ended with.
struct Load {
    bool Done = false;
    QImage Image;
    std::exception_ptr Error;
};

std::shared_ptr<Load> Start(IosImageFileCache& cache, const QUrl& address,
                            std::shared_ptr<LoadCancellation> cancellation = nullptr) {
    auto load = std::make_shared<Load>();
    // The lambda captures nothing and takes the task and the load as parameters. Parameters are
    // kept in the coroutine's frame, while captures would live in the lambda object, which is gone
    // once Start returns and the load is still running.
    auto run = [](QCoro::Task<QImage> task, std::shared_ptr<Load> into) -> QCoro::Task<void> {
        try {
            into->Image = co_await task;
        } catch (...) {
            into->Error = std::current_exception();
        }
        // Set last, after the image or the error, so a test that sees Done can read both.
        into->Done = true;
    };
    toolkit::FireAndForget(run(cache.GetImageAsync(address, std::move(cancellation)), load));
    return load;
}

// Caches over one temporary folder and a loopback web server, on a clock the test moves.
class ImageFileCacheTest : public ::testing::Test {
protected:
    std::shared_ptr<IosImageFileCache> NewCache(std::shared_ptr<IosThrottledDownloader> downloader = nullptr) {
        // Caches made without an argument share one downloader, and with it the downloads under
        // way. The folder and the clock are the same for every cache made here.
        if (!downloader) downloader = downloader_;
        return std::make_shared<IosImageFileCache>(downloader, clock_, folder_.FilePath(QStringLiteral("images")));
    }

    int RequestsFor(const std::string& path) const {
        int count = 0;
        for (const auto& request : server_.Requests()) count += request.Path == path ? 1 : 0;
        return count;
    }

    QStringList FilesInCache() const {
        // Hidden files are listed too, so a temporary file left behind under a hidden name would
        // be counted.
        return QDir(folder_.FilePath(QStringLiteral("images"))).entryList(QDir::Files | QDir::Hidden);
    }

    testsupport::TempFolder folder_;
    testsupport::LoopbackHttpServer server_;
    // Declared before the downloader that uses it, so it is destroyed after it.
    QNetworkAccessManager network_;
    std::shared_ptr<testsupport::FakeClock> clock_ = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<IosThrottledDownloader> downloader_ = std::make_shared<IosThrottledDownloader>(&network_);
};

TEST_F(ImageFileCacheTest, AFileIsReadWithinItsMaximumAgeAndFetchedAgainAfterIt) {
    server_.Script("GET", "/a.png", Png(PngBytes(Qt::red)));
    auto cache = NewCache();
    const QUrl address = server_.Url("/a.png");

    const QImage first = RunSync(cache->GetImageAsync(address));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(8, 6));
    // The size of 8 by 6 is in pixels; at a ratio of 2 the picture takes up 4 by 3 in a layout.
    EXPECT_EQ(first.devicePixelRatio(), 2.0) << "images are double-density";
    EXPECT_EQ(first.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(FilesInCache(), QStringList{IosImageFileCache::FileNameFor(address)});

    // One millisecond short of the maximum age the file is still fresh. The single millisecond
    // added further down lands exactly on the limit, where it no longer is.
    clock_->Advance(std::chrono::duration_cast<std::chrono::milliseconds>(IosImageFileCache::kDefaultMaxAge) - 1ms);
    const QImage cached = RunSync(cache->GetImageAsync(address));
    EXPECT_EQ(cached.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(RequestsFor("/a.png"), 1) << "a fresh file makes no request";

    // At the maximum age the file is stale: downloaded again and replaced.
    server_.Script("GET", "/a.png", Png(PngBytes(Qt::blue)));
    clock_->Advance(1ms);
    EXPECT_FALSE(cache->IsFresh(address));
    const QImage again = RunSync(cache->GetImageAsync(address));
    EXPECT_EQ(again.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(RequestsFor("/a.png"), 2);
    // The new file's age counts from the moved clock, so it is fresh although the address was
    // first loaded a full maximum age ago.
    EXPECT_TRUE(cache->IsFresh(address));
    EXPECT_EQ(FilesInCache().size(), 1);
}

// The platform may clear the cache folder at any moment, also after a file was found fresh and
// before it is read: the picture comes from the web again instead of staying blank.
TEST_F(ImageFileCacheTest, AFileRemovedBetweenTheCheckAndTheReadIsFetchedAgain) {
    server_.Script("GET", "/a.png", Png(PngBytes(Qt::red)));
    auto cache = NewCache();
    const QUrl address = server_.Url("/a.png");
    ASSERT_FALSE(RunSync(cache->GetImageAsync(address)).isNull());
    ASSERT_TRUE(cache->IsFresh(address));

    // Every thread of the pool is kept busy, so the read waits in the pool's queue once the load
    // has found the file fresh; the file goes meanwhile.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    struct Hold {
        std::promise<void> release;
        // Each blocking task holds a copy of the shared future, so setting the one promise
        // releases them all.
        std::shared_future<void> released = release.get_future().share();
        std::atomic<int> busy{0};
        bool freed = false;
        // Setting a promise twice throws, so the flag lets the test free the threads and the
        // destructor call this again without harm.
        void Free() {
            if (!std::exchange(freed, true)) release.set_value();
        }
        ~Hold() { Free(); }  // also when an assertion ends the test early
    } hold;
    for (int i = 0; i < threads; ++i)
        pool->start([&hold, released = hold.released] {
            ++hold.busy;
            released.wait();
        });
    // The load may start only when every thread is taken; with one left over, the file could be
    // read before it is removed.
    ASSERT_TRUE(WaitUntil([&] { return hold.busy == threads; }));
    // A QCoro task runs from the call up to its first suspension, so when Start returns the
    // freshness check is over and the read is waiting behind the held threads.
    auto load = Start(*cache, address);
    ASSERT_TRUE(QFile::remove(QDir(cache->CacheFolder()).filePath(IosImageFileCache::FileNameFor(address))));
    hold.Free();
    // Lets the held tasks and the queued read finish; the load itself is completed by the wait
    // that follows.
    pool->waitForDone();

    ASSERT_TRUE(WaitUntil([&] { return load->Done; }));
    EXPECT_FALSE(load->Error) << "the load failed";
    EXPECT_EQ(load->Image.pixelColor(0, 0), QColor(Qt::red));
    // One request is from the first load and one from the load that lost its file.
    EXPECT_EQ(RequestsFor("/a.png"), 2);
    EXPECT_TRUE(cache->IsFresh(address)) << "and stored again";
}

TEST_F(ImageFileCacheTest, FileNamesAreOnePerAddressAndSafe) {
    // The query holds a question mark and "../", which would be harmful in a path. The pattern
    // below admits exactly 64 lowercase hexadecimal digits, so nothing of the address can appear
    // as it is.
    const QUrl a(QStringLiteral("http://host/images/a.png?size=2&x=../../y"));
    const QUrl b(QStringLiteral("http://host/images/b.png"));
    // A second QUrl built from the same text must give the same name, or a stored file would not
    // be found again.
    EXPECT_EQ(IosImageFileCache::FileNameFor(a), IosImageFileCache::FileNameFor(QUrl(a.toString())));
    EXPECT_NE(IosImageFileCache::FileNameFor(a), IosImageFileCache::FileNameFor(b));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(IosImageFileCache::FileNameFor(a)).hasMatch());
}

TEST_F(ImageFileCacheTest, FailedDownloadsStoreNothingAndTheNextLoadTriesAgain) {
    auto cache = NewCache();

    // Headers and half a picture, then the connection goes.
    const std::string picture = PngBytes(Qt::green, QSize(64, 64));
    ScriptedReply cut = Png(picture.substr(0, picture.size() / 2));
    cut.DropConnection = true;
    server_.Script("GET", "/cut.png", cut);
    const QUrl address = server_.Url("/cut.png");
    EXPECT_THROW(RunSync(cache->GetImageAsync(address)), ImageDownloadError);
    EXPECT_TRUE(FilesInCache().isEmpty()) << "neither the file nor a temporary one stays";
    EXPECT_FALSE(cache->IsFresh(address));

    // The same cache and downloader are used, so this also shows that a failure is not remembered
    // for the address.
    server_.Script("GET", "/cut.png", Png(picture));
    const QImage image = RunSync(cache->GetImageAsync(address));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(RequestsFor("/cut.png"), 2);

    // A stale file stays whole when its replacement fails half-way, and stays stale.
    clock_->Advance(std::chrono::duration_cast<std::chrono::milliseconds>(IosImageFileCache::kDefaultMaxAge));
    server_.Script("GET", "/cut.png", cut);
    EXPECT_THROW(RunSync(cache->GetImageAsync(address)), ImageDownloadError);
    QFile file(QDir(cache->CacheFolder()).filePath(IosImageFileCache::FileNameFor(address)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The load throws instead of handing out the old picture, but the old bytes are still there in
    // full. They are replaced only by a complete download.
    EXPECT_EQ(file.readAll().toStdString(), picture);
    EXPECT_FALSE(cache->IsFresh(address));
    EXPECT_EQ(FilesInCache().size(), 1);

    // An error status is a failure too, and stores nothing.
    ScriptedReply missing;
    missing.Status = 404;
    server_.Script("GET", "/missing.png", missing);
    EXPECT_THROW(RunSync(cache->GetImageAsync(server_.Url("/missing.png"))), ImageDownloadError);
    // The one file is still the picture from the address that succeeded earlier.
    EXPECT_EQ(FilesInCache().size(), 1);
}

TEST_F(ImageFileCacheTest, BytesThatAreNoImageGiveNoPicture) {
    ScriptedReply text;
    text.Body = "<html>not a picture</html>";
    text.ContentType = "text/html";
    server_.Script("GET", "/page.png", text);
    auto cache = NewCache();
    // The download succeeds here and only the decoding finds nothing, so the answer is a null
    // image and not an ImageDownloadError.
    EXPECT_TRUE(RunSync(cache->GetImageAsync(server_.Url("/page.png"))).isNull());
    // An address with another scheme, and below it one with no scheme at all, are refused as wrong
    // arguments, apart from failed downloads.
    EXPECT_THROW(RunSync(cache->GetImageAsync(QUrl(QStringLiteral("file:///etc/hostname")))), std::invalid_argument);
    EXPECT_THROW(RunSync(cache->GetImageAsync(QUrl(QStringLiteral("images/a.png")))), std::invalid_argument);
}

TEST_F(ImageFileCacheTest, OneAddressIsDownloadedOnceForEveryoneWaitingForIt) {
    // The delay keeps the download running until all four loads have asked for it.
    server_.Script("GET", "/shared.png", Png(PngBytes(Qt::yellow), 200ms));
    auto first = NewCache();
    auto second = NewCache();
    const QUrl address = server_.Url("/shared.png");
    std::vector<std::shared_ptr<Load>> loads;
    // Even numbers go to the second cache and odd ones to the first. Both use the fixture's
    // downloader, which is why the two caches still make a single request.
    for (int i = 0; i < 4; ++i) loads.push_back(Start(i % 2 ? *first : *second, address));
    ASSERT_TRUE(WaitUntil([&] { return std::all_of(loads.begin(), loads.end(), [](auto& l) { return l->Done; }); }));
    for (const auto& load : loads) {
        EXPECT_FALSE(load->Error);
        EXPECT_EQ(load->Image.pixelColor(0, 0), QColor(Qt::yellow));
    }
    EXPECT_EQ(RequestsFor("/shared.png"), 1);
}

TEST_F(ImageFileCacheTest, TwoDownloadsOfOneAddressLeaveOneWholeFile) {
    // Two downloaders (as two processes' worth of caches would) fetch the same address at once.
    const std::string picture = PngBytes(Qt::cyan, QSize(200, 200));
    // The delay makes the two downloads overlap, so both have a result to store under the same
    // file name.
    server_.Script("GET", "/twice.png", Png(picture, 150ms));
    QNetworkAccessManager otherNetwork;
    auto first = NewCache();
    // A downloader of its own does not know of the other's download, so the request is not joined
    // and the server sees two.
    auto second = NewCache(std::make_shared<IosThrottledDownloader>(&otherNetwork));
    const QUrl address = server_.Url("/twice.png");
    auto a = Start(*first, address);
    auto b = Start(*second, address);
    ASSERT_TRUE(WaitUntil([&] { return a->Done && b->Done; }));
    EXPECT_FALSE(a->Error);
    EXPECT_FALSE(b->Error);
    EXPECT_EQ(RequestsFor("/twice.png"), 2);
    EXPECT_EQ(FilesInCache().size(), 1);
    QFile file(QDir(first->CacheFolder()).filePath(IosImageFileCache::FileNameFor(address)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing every byte shows that the two writes did not mix and that neither was cut short.
    EXPECT_EQ(file.readAll().toStdString(), picture);
}

// The slots are the process's: caches on downloaders of their own, each on a network manager of
// its own (so the network layer's per-host limit does not hide the throttle), still share ten.
class ThrottleTest : public ImageFileCacheTest {
protected:
    void SetUp() override {
        // Eleven is one more than the slots. Each cache gets its own path, so no load can join
        // another's download, and replies of 1500 ms hold the slots for longer than the short
        // waits in the tests.
        for (int i = 0; i < 11; ++i) {
            networks_.push_back(std::make_unique<QNetworkAccessManager>());
            caches_.push_back(NewCache(std::make_shared<IosThrottledDownloader>(networks_.back().get())));
            const std::string path = "/slow" + std::to_string(i) + ".png";
            server_.Script("GET", path, Png(PngBytes(Qt::black), 1500ms));
        }
    }
    void TearDown() override {
        // Cancelling first spares the wait for slow replies. A test that passed no cancellations
        // has an empty list here, and its downloads run to their end.
        for (auto& cancellation : cancellations_) cancellation->Cancel();
        // The count belongs to the process, so a slot still taken would leave fewer for the next
        // test.
        EXPECT_TRUE(WaitUntil([] { return IosThrottledDownloader::RunningDownloads() == 0; }))
            << "every slot comes back";
        // The loads have to end while the caches and network managers they work with still exist.
        EXPECT_TRUE(WaitUntil([this] {
            return std::all_of(loads_.begin(), loads_.end(), [](const auto& load) { return load->Done; });
        })) << "every load ends";
    }

    QUrl Slow(int i) const { return server_.Url("/slow" + std::to_string(i) + ".png"); }

    std::vector<std::shared_ptr<LoadCancellation>> cancellations_;
    std::vector<std::shared_ptr<Load>> loads_;
    // Members are destroyed in reverse order, so the caches and their downloaders go before the
    // network managers they point to.
    std::vector<std::unique_ptr<QNetworkAccessManager>> networks_;
    std::vector<std::shared_ptr<IosImageFileCache>> caches_;
};

TEST_F(ThrottleTest, ElevenLoadsThroughElevenCachesKeepTenInFlight) {
    // The loads are kept in the fixture, so TearDown can wait for them even when an assertion ends
    // the test early.
    auto& loads = loads_;
    for (int i = 0; i < 11; ++i) loads.push_back(Start(*caches_[i], Slow(i)));
    ASSERT_TRUE(WaitUntil([&] { return server_.Requests().size() == 10; }));
    // Gives an eleventh request time to show itself. At 300 ms none of the 1500 ms replies is due,
    // so no slot has become free in the regular way.
    testsupport::SpinEventLoop(300ms);
    EXPECT_EQ(server_.Requests().size(), 10u) << "the eleventh waits for a slot";
    EXPECT_EQ(IosThrottledDownloader::RunningDownloads(), 10);
    EXPECT_EQ(RequestsFor("/slow10.png"), 0);

    // The last load waits about 1.5 s for a slot and then 1.5 s for its own reply, so it needs
    // about 3 s and a longer limit.
    ASSERT_TRUE(WaitUntil([&] { return loads[10]->Done; }, 10s));
    EXPECT_FALSE(loads[10]->Error);
    EXPECT_EQ(RequestsFor("/slow10.png"), 1);
}

TEST_F(ThrottleTest, ACancelledLoadFreesItsSlot) {
    auto& cancellations = cancellations_;
    auto& loads = loads_;
    for (int i = 0; i < 11; ++i) {
        cancellations.push_back(std::make_shared<LoadCancellation>());
        loads.push_back(Start(*caches_[i], Slow(i), cancellations.back()));
    }
    ASSERT_TRUE(WaitUntil([&] { return server_.Requests().size() == 10; }));

    cancellations[3]->Cancel();
    // The limits of 1 s here and below are shorter than the 1500 ms replies, so they tell a
    // cancellation from a download that simply finished.
    ASSERT_TRUE(WaitUntil([&] { return loads[3]->Done; }, 1s));
    EXPECT_THROW(std::rethrow_exception(loads[3]->Error), ImageLoadCancelled);
    EXPECT_TRUE(WaitUntil([&] { return RequestsFor("/slow10.png") == 1; }, 1s))
        << "the queued load takes the freed slot at once, not after a slow one ends";
    // Nine of the first ten are still running, and the load that was waiting makes ten again.
    EXPECT_EQ(IosThrottledDownloader::RunningDownloads(), 10);

    // A load cancelled while it waits for a slot leaves the queue without a request.
    auto queued = std::make_shared<LoadCancellation>();
    server_.Script("GET", "/queued.png", Png(PngBytes(Qt::white)));
    // All ten slots are taken at this point, so this load can only queue. The short spin lets it
    // get there before it is cancelled.
    auto late = Start(*caches_[0], server_.Url("/queued.png"), queued);
    testsupport::SpinEventLoop(50ms);
    queued->Cancel();
    ASSERT_TRUE(WaitUntil([&] { return late->Done; }, 1s));
    EXPECT_THROW(std::rethrow_exception(late->Error), ImageLoadCancelled);
    // Time for a request to arrive, had the cancelled load still sent one.
    testsupport::SpinEventLoop(50ms);
    EXPECT_EQ(RequestsFor("/queued.png"), 0);
}

TEST_F(ImageFileCacheTest, ACancelledWaiterLeavesTheSharedDownloadToTheOthers) {
    server_.Script("GET", "/both.png", Png(PngBytes(Qt::magenta), 200ms));
    auto cache = NewCache();
    auto cancellation = std::make_shared<LoadCancellation>();
    // Both loads wait on one download, which the delay keeps open. Cancelling the load that began
    // it must end only that load's own wait.
    auto leaving = Start(*cache, server_.Url("/both.png"), cancellation);
    auto staying = Start(*cache, server_.Url("/both.png"));
    cancellation->Cancel();
    ASSERT_TRUE(WaitUntil([&] { return leaving->Done && staying->Done; }));
    EXPECT_TRUE(leaving->Error);
    EXPECT_FALSE(staying->Error);
    EXPECT_EQ(staying->Image.pixelColor(0, 0), QColor(Qt::magenta));
}

}  // namespace
