/*
 * Checks how a map fetches, draws and keeps its street tiles, and which tile addresses are
 * accepted. A loopback server answers every tile address down to a set zoom level with the same
 * red picture; the map asks its source, which loads through a file cache and a downloader. Drawing
 * a frame is what makes the map ask for tiles, so the tests poll by grabbing frames and then
 * compare the centre pixel, the map's tile counts and the requests the server received. The last
 * two tests need no map and check the address template and the environment variables.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <memory>
#include <optional>
#include <stdexcept>

#include "ios/services/IosImageFileCache.h"
#include "ios/services/IosThrottledDownloader.h"
#include "ios/services/MapTileSettings.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "toolkit/ui/map/MapSpan.h"
#include "toolkit/ui/map/MapTileSource.h"
#include "toolkit/ui/map/MapView.h"

namespace {

using brevinkart::ios::IosImageFileCache;
using brevinkart::ios::IosThrottledDownloader;
using brevinkart::ios::MapTileSettings;
using testsupport::WaitUntil;
using toolkit::ui::MapTileSource;
using toolkit::ui::MapView;

// Compared for equality with grabbed pixels, which works because PNG is lossless and the whole
// tile has this one colour.
const QColor kTileColour(0xC8, 0x32, 0x32);
// Levels 0 to 4 hold 1 + 4 + 16 + 64 + 256 = 341 tiles. The view that `ShowMap` sets up has to
// stay within these levels.
constexpr int kDeepestScriptedZoom = 4;

// The format is named because a buffer has no file ending to tell it by. `toStdString` copies by
// length, so zero bytes inside the PNG survive.
std::string TilePng() {
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(kTileColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Streets from a tile server on the loopback, fetched through the image cache
// into a temporary folder, on a map in a window.
class MapTilesTest : public ::testing::Test {
protected:
    // Scripted before any test body runs, so each test starts with a server that has every tile.
    MapTilesTest() {
        testsupport::ScriptedReply tile;
        tile.Body = TilePng();
        tile.ContentType = "image/png";
        ScriptEveryTile(tile);
    }

    // A level z has 2^z columns and 2^z rows, hence the shifts: level 2 gives x and y from 0 to 3.
    // Called again with another reply, it changes what the server answers from then on.
    void ScriptEveryTile(const testsupport::ScriptedReply& reply) {
        for (int z = 0; z <= kDeepestScriptedZoom; ++z)
            for (int x = 0; x < (1 << z); ++x)
                for (int y = 0; y < (1 << z); ++y)
                    server.Script("GET",
                                  "/tiles/" + std::to_string(z) + "/" + std::to_string(x) + "/" + std::to_string(y) +
                                      ".png",
                                  reply);
    }

    // `base` must end in a slash, since the path is simply appended. Each call makes a new cache
    // object, but over the same folder, downloader and clock, so a later source can find the files
    // of an earlier one.
    std::shared_ptr<const MapTileSource> SourceAt(const QUrl& base) {
        auto cache = std::make_shared<IosImageFileCache>(downloader, clock, folder.FilePath(QStringLiteral("tiles")));
        return MapTileSettings::Create(base.toString() + QStringLiteral("tiles/{z}/{x}/{y}.png"),
                                       QStringLiteral("Map data: test contributors"), cache);
    }

    // A map over southern Scandinavia, zoomed out far enough for a few tiles.
    MapView* ShowMap(std::shared_ptr<const MapTileSource> source) {
        // `maps` owns the view and the harness only shows it; the returned pointer is good until
        // `maps` is cleared.
        auto* map = new MapView();
        maps.emplace_back(map);
        map->setSize(QSizeF(375, 400));
        map->SetTileSource(std::move(source));
        harness.Show(map);
        map->MoveToRegion(toolkit::ui::MapSpan::FromCenterAndRadius(
            {60.0, 15.0}, toolkit::ui::Distance::FromKilometers(1500)));
        return map;
    }

    QColor CentreColour() {
        const QImage frame = harness.Grab();
        // The middle of the 375 by 400 window, with 187.5 rounded down. The grab draws a frame, so
        // polling this also moves the loading on.
        return frame.pixelColor(187, 200);
    }

    // Draws a frame, which asks for every tile the view lacks, and answers
    // whether no tile is on its way any more. Downloads finish in any order
    // and at any pace: counting requests before this is true counts a guess.
    bool TilesSettled(const MapView& map) {
        // The frame has to come before the count: until it is drawn, the map may not have asked
        // yet, and a count of 0 would mean nothing.
        harness.Grab();
        return map.PendingTileCount() == 0;
    }

    testsupport::LoopbackHttpServer server;
    testsupport::TempFolder folder;
    QNetworkAccessManager network;
    std::shared_ptr<IosThrottledDownloader> downloader = std::make_shared<IosThrottledDownloader>(&network);
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    testsupport::QmlHarness harness{QSize(375, 400)};
    // Declared last and so destroyed first, while the harness, the downloader and the server still
    // exist.
    std::vector<std::unique_ptr<MapView>> maps;
};

TEST_F(MapTilesTest, TheMapDrawsTheTilesOfItsZoomLevelWithTheAttribution) {
    MapView* map = ShowMap(SourceAt(server.BaseUrl()));
    // The right colour in the centre needs only one tile; equal counts mean that every tile asked
    // for has also arrived.
    ASSERT_TRUE(WaitUntil([&] {
        return CentreColour() == kTileColour && map->HeldTileCount() == static_cast<int>(server.Requests().size());
    }));

    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    const QRegularExpression tilePath(QStringLiteral("^/tiles/(\\d+)/(\\d+)/(\\d+)\\.png$"));
    std::optional<int> level;
    for (const auto& request : requests) {
        const auto match = tilePath.match(QString::fromStdString(request.Path));
        ASSERT_TRUE(match.hasMatch()) << request.Path;
        const int z = match.captured(1).toInt();
        // The first request sets the level that all others must share.
        if (!level) level = z;
        EXPECT_EQ(z, *level) << "one zoom level: the one nearest the view's";
        // Level 3, for example, has columns 0 to 7. A view reaching past the edge of the world
        // must ask for a wrapped column, not for 8 or -1.
        EXPECT_LT(match.captured(2).toInt(), 1 << z) << "x wraps around the world";
        EXPECT_LT(match.captured(3).toInt(), 1 << z);
    }
    // At most half a level away: a zoom of 3.4 calls for level 3 and one of 3.6 for level 4.
    EXPECT_NEAR(*level, map->Zoom(), 0.5);
    EXPECT_EQ(static_cast<int>(requests.size()), map->HeldTileCount()) << "each tile asked for once";

    const QImage frame = harness.GrabToPng(QStringLiteral("store-map-tiles"));
    // The tile colour has a lightness of (200 + 50) / 2 = 125, so a bare tile at this spot would
    // fail the check for more than 180.
    const QColor corner = frame.pixelColor(frame.width() - 8, frame.height() - 13);
    EXPECT_GT(corner.lightness(), 180) << "the attribution's light box in the bottom right corner";
    EXPECT_FALSE(QDir(folder.FilePath(QStringLiteral("tiles"))).entryList(QDir::Files).isEmpty())
        << "tiles are kept on disk";
}

TEST_F(MapTilesTest, TilesKeptOnDiskAreDrawnWithoutAskingTheServer) {
    MapView* first = ShowMap(SourceAt(server.BaseUrl()));
    // Every tile of the view downloaded and stored, not only the centre's.
    ASSERT_TRUE(WaitUntil([&] { return CentreColour() == kTileColour && TilesSettled(*first); }));
    // Destroys the first map, so `first` must not be used below, and the second map has to get its
    // tiles anew.
    maps.clear();
    // Counted only after all tiles have settled; a request still on its way would raise the number
    // later and look like a new download.
    const std::size_t asked = server.Requests().size();
    testsupport::ScriptedReply failing;
    // With status 500, a tile missing from the disk could not be drawn by way of the server
    // either.
    failing.Status = 500;
    ScriptEveryTile(failing);  // the server fails from now on

    ShowMap(SourceAt(server.BaseUrl()));  // a new cache object over the same folder
    EXPECT_TRUE(WaitUntil([&] { return CentreColour() == kTileColour; }));
    EXPECT_EQ(server.Requests().size(), asked) << "tiles still fresh on disk are not downloaded again";
}

TEST_F(MapTilesTest, WithoutTilesTheDrawnBackgroundShows) {
    const struct {
        const char* name;
        bool source;
        bool serverAnswers;
    } cases[] = {{"no tile source", false, true}, {"tiles not to be had", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        maps.clear();
        server.ClearRequests();
        testsupport::LoopbackHttpServer empty;  // answers 404 to everything
        // The first case has no source at all and the second one points at the server without
        // tiles, so in neither case may a request reach `server`.
        MapView* map = ShowMap(c.source ? SourceAt(c.serverAnswers ? server.BaseUrl() : empty.BaseUrl()) : nullptr);
        // Until the tiles have been asked for, and every one asked for has failed.
        ASSERT_TRUE(WaitUntil([&] { return TilesSettled(*map) && (!c.source || !empty.Requests().empty()); }));
        // Taken before two more frames are drawn: if a failed tile were asked for at each draw,
        // the number would grow.
        const std::size_t asked = empty.Requests().size();
        harness.Grab();
        harness.Grab();

        EXPECT_NE(CentreColour(), kTileColour);
        EXPECT_EQ(map->HeldTileCount(), 0);
        EXPECT_TRUE(server.Requests().empty());
        EXPECT_EQ(empty.Requests().size(), asked) << "a failed tile is not asked for again at every frame";
        // Without a source nothing is asked for; with one there is at least one request, so the
        // missing tiles really were tried.
        EXPECT_EQ(c.source, asked > 0);
    }
}

TEST_F(MapTilesTest, TheTileAddressTemplateMustBeAnHttpAddressWithAllThreeNumbers) {
    // Stands in for a real loader, as only addresses are checked here. It has to be there, because
    // a null loader is refused too, as the last check shows.
    const auto loader = [](QUrl) -> QCoro::Task<QImage> { co_return QImage(); };
    // The refused templates each break one rule: no `{y}`, a scheme other than HTTP, no scheme or
    // host, and nothing at all.
    const struct {
        const char* addressTemplate;
        bool valid;
    } cases[] = {
        {"https://tiles.example/{z}/{x}/{y}.png", true},
        {"http://127.0.0.1:8080/map?z={z}&x={x}&y={y}", true},
        {"https://tiles.example/{z}/{x}.png", false},
        {"ftp://tiles.example/{z}/{x}/{y}.png", false},
        {"tiles/{z}/{x}/{y}.png", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.addressTemplate);
        if (c.valid)
            EXPECT_NO_THROW(MapTileSource(QString::fromLatin1(c.addressTemplate), {}, loader));
        else
            EXPECT_THROW(MapTileSource(QString::fromLatin1(c.addressTemplate), {}, loader), std::invalid_argument);
    }

    const MapTileSource source(QStringLiteral("https://tiles.example/{z}/{x}/{y}.png"), {}, loader);
    EXPECT_EQ(source.TileAddress(3, 5, 2), QUrl(QStringLiteral("https://tiles.example/3/5/2.png")));
    // Level 2 has columns and rows 0 to 3, so 4 is the first column too many and -1 lies just
    // before the first row.
    EXPECT_THROW(source.TileAddress(2, 4, 0), std::out_of_range);
    EXPECT_THROW(source.TileAddress(2, 0, -1), std::out_of_range);
    EXPECT_THROW(MapTileSource(QStringLiteral("https://tiles.example/{z}/{x}/{y}.png"), {}, nullptr),
                 std::invalid_argument);
}

// An unusable template gives a null source here, whereas the `MapTileSource` constructor throws
// for one, so a bad setting leaves the map without tiles and does not raise an error.
TEST_F(MapTilesTest, TheDeploymentNamesTheTileServerInTheEnvironment) {
    auto cache = std::make_shared<IosImageFileCache>(downloader, clock, folder.FilePath(QStringLiteral("tiles")));
    const struct {
        const char* name;
        const char* addressTemplate;
        bool source;
    } cases[] = {
        {"unset", nullptr, false},
        {"usable", "https://tiles.example/{z}/{x}/{y}.png", true},
        {"unusable", "https://tiles.example/{z}.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The unset case removes the variable explicitly, as the environment the tests run in
        // might already hold a value.
        if (c.addressTemplate)
            qputenv(MapTileSettings::kTemplateVariable, c.addressTemplate);
        else
            qunsetenv(MapTileSettings::kTemplateVariable);
        qputenv(MapTileSettings::kAttributionVariable, "Map data: test contributors");
        const auto source = MapTileSettings::FromEnvironment(cache);
        EXPECT_EQ(source != nullptr, c.source);
        // Two of the three cases expect null, so the attribution is read only when there is a
        // source.
        if (source) {
            EXPECT_EQ(source->Attribution(), "Map data: test contributors");
        }
    }
    // The environment belongs to the whole process, so values left behind would reach tests that
    // run later.
    qunsetenv(MapTileSettings::kTemplateVariable);
    qunsetenv(MapTileSettings::kAttributionVariable);
}

}  // namespace
