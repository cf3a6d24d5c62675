// Opening the product page by id (ProductDetailsPage) in a phone window until the first frame
// with its content, against its floor in the same run: the fetch and parse of the same reply plus
// a view tree drawing the same things in plain QML, its texts bound to constants, pushed and drawn
// the same way. Both read the same canned reply in process. Target: the page within 1.5 times its
// floor (page_ratio).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

#include "app/controls/ApplicationResources.h"
#include "app/pages/ProductDetailsPage.h"
#include "app/shell/CachedImageAddress.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "app/viewmodels/ProductSheetViewModel.h"
#include "bench/BenchSupport.h"
#include "core/services/ApiServiceA.h"
#include "core/services/CategoryEntryList.h"
#include "core/services/DeviceInfo.h"
#include "core/services/IApiClient.h"
#include "core/services/TextMeasurer.h"
#include "ios/IosTextWidthMeasurer.h"
#include "sample-service/SampleCatalogue.h"
#include "tests/support/FakeDeviceIdiom.h"
#include "tests/support/NorthContext.h"
#include "tests/support/ProductPageServices.h"
#include "tests/support/RecordingToastNotifier.h"
#include "tests/support/RunSync.h"
#include "tests/support/UprightPhone.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/device/DeviceIdiom.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"
#include "toolkit/ui/UiEngine.h"

namespace product_details_page_bench {

using namespace brevinkart;
using testsupport::RunSync;

// Sample product 10: prices, a document, facts, ratings and sections.
constexpr qint64 kProductId = 4100000001 + 7 * 10;
// Shared by the store the fixture registers and the store id in the floor's own request, so the
// two must stay the same number.
constexpr int kStore = 106;

// Answers a product request with the product's text, read as the real client reads a body, and
// anything else the page asks for besides (related products, stock) with an empty reply.
class CannedApiClient : public IApiClient {
public:
    explicit CannedApiClient(QByteArray text) : text_(std::move(text)) {}
    // The path is ignored and the requested type alone picks the answer. The text is parsed anew
    // on each product request, so the parse is paid inside both timed parts and not once up front.
    QCoro::Task<ApiResponse> GetAsync(QString, QMetaType type) override {
        if (type == QMetaType::fromType<std::shared_ptr<Product>>())
            co_return ApiResponse{200, json_.FromJson(text_, type)};
        // A valid QVariant holding a default-constructed value of the type asked for: a list comes
        // out empty and a shared_ptr null. The status is still 200, so callers see success with
        // nothing in it.
        co_return ApiResponse{200, QVariant(type)};
    }
    QCoro::Task<void> PostAsync(QString, QVariant) override { co_return; }
    // The body is dropped and the result is an invalid QVariant, unlike GetAsync, which gives a
    // typed default.
    QCoro::Task<QVariant> PostAsync(QString, QVariant, QMetaType) override { co_return QVariant(); }
    QCoro::Task<void> DeleteAsync(QString) override { co_return; }

private:
    QByteArray text_;
    toolkit::JsonSerializer json_;
};

// Pictures as the image cache serves those it holds: at once, from memory.
class HeldPictures : public QQuickImageProvider {
public:
    // The Image type makes Qt call requestImage, possibly from several threads. The picture is
    // painted once here and never changed afterwards, so handing it out needs no lock.
    HeldPictures() : QQuickImageProvider(QQuickImageProvider::Image) {
        picture_ = QImage(400, 400, QImage::Format_RGB32);
        picture_.fill(QColor(0x60, 0xAF, 0xDC));
    }
    QImage requestImage(const QString&, QSize* size, const QSize&) override {
        // Qt may pass a null size. The requested size is ignored: every id gets the same 400 by
        // 400 picture, and the return shares its pixels instead of copying them.
        if (size) *size = picture_.size();
        return picture_;
    }

private:
    QImage picture_;
};

// An empty list: no index has an entry, in line with the count of 0.
class NoCategoryEntries : public CategoryEntryList {
public:
    int Count() const override { return 0; }
    std::optional<CategoryEntry> EntryAt(int) const override { return std::nullopt; }
};

// The floor's view tree: what the page shows once the product is there (path, name, picture,
// stars, prices, badges, add button, stock card, description, section links), plain.
const char* const kPlainPage = R"(
import QtQuick
Flickable {
    id: root
    required property string name
    required property string path
    required property string priceText
    required property string ordinaryPriceText
    required property string description
    required property string stockText
    required property url picture
    contentHeight: column.height
    clip: true
    Rectangle { width: root.width; height: column.height; color: "#F2F2F7" }
    Column {
        id: column
        width: root.width
        spacing: 10
        Rectangle {
            width: column.width
            height: card.height + 20
            Column {
                id: card
                x: 15; y: 10
                width: column.width - 30
                spacing: 8
                Text { width: card.width; font.pixelSize: 12; color: "grey"; elide: Text.ElideRight; text: root.path }
                Text { width: card.width; font.pixelSize: 20; font.bold: true; wrapMode: Text.WordWrap; text: root.name }
                Image { width: card.width; height: 250; fillMode: Image.PreserveAspectFit; source: root.picture }
                Row {
                    spacing: 4
                    Repeater { model: 5; Rectangle { width: 14; height: 14; color: "gold" } }
                }
                Text { font.pixelSize: 26; font.bold: true; text: root.priceText }
                Text { font.pixelSize: 14; font.strikeout: true; color: "grey"; text: root.ordinaryPriceText }
                Row {
                    spacing: 8
                    Rectangle {
                        width: 60; height: 22; color: "red"
                        Text { anchors.centerIn: parent; color: "white"; font.pixelSize: 13; text: "Offer" }
                    }
                    Rectangle {
                        width: 80; height: 22; color: "orange"
                        Text { anchors.centerIn: parent; color: "white"; font.pixelSize: 13; text: "Campaign" }
                    }
                }
            }
        }
        Rectangle {
            width: column.width; height: 64
            Rectangle {
                x: 15; y: 10; width: parent.width - 30; height: 44; radius: 6; color: "#60AFDC"
                Text { anchors.centerIn: parent; color: "white"; font.pixelSize: 17; text: "Add to list" }
            }
        }
        Rectangle {
            width: column.width; height: 90
            Text { x: 15; y: 10; font.pixelSize: 17; font.bold: true; text: "In your store" }
            Image { x: 15; y: 38; width: 20; height: 20 }
            Text { x: 45; y: 38; font.pixelSize: 15; text: root.stockText }
            Text { x: 15; y: 64; font.pixelSize: 13; color: "grey"; text: "Availability" }
        }
        Rectangle {
            width: column.width; height: 140; clip: true
            Text { x: 15; y: 10; font.pixelSize: 17; font.bold: true; text: "Description" }
            Text {
                x: 15; y: 36; width: parent.width - 30; height: 94
                font.pixelSize: 15; wrapMode: Text.WordWrap; elide: Text.ElideRight; text: root.description
            }
        }
        Repeater {
            model: ["Texts", "Reviews", "Questions", "Similar products", "Accessories", "Bought together", "Videos"]
            Rectangle {
                id: link
                required property string modelData
                width: column.width; height: 44
                Text { x: 15; anchors.verticalCenter: parent.verticalCenter; font.pixelSize: 17; text: link.modelData }
                Image { x: link.width - 30; anchors.verticalCenter: parent.verticalCenter; width: 12; height: 20 }
            }
        }
    }
}
)";

// The product services over the canned reply, a phone window with a navigation page on screen.
struct Fixture {
    // Declared before product, which is built from it. Members go in reverse order, so the
    // application and its window are destroyed while the services are still there.
    testsupport::ViewModelServices services;
    testsupport::ProductPageServices product{services};
    std::shared_ptr<ApiServiceA> api;
    toolkit::ui::Application application;
    // Set at the end of the constructor, once the services that pages resolve are registered. The
    // fixture itself never deletes it.
    toolkit::ui::NavigationPage* navigation = nullptr;

    Fixture() {
        // Only needed while the constructor runs, since the client keeps its own QByteArray of the
        // text. The product must be in the catalogue, as the result of FindProduct is dereferenced
        // without a test.
        const sample::SampleCatalogue catalogue;
        api = std::make_shared<ApiServiceA>(std::make_shared<testsupport::NorthContext>(),
                                            std::make_shared<CannedApiClient>(catalogue.FindProduct(kProductId)->Json));
        services.Register<IApiServiceA>(api);
        services.RegisterType<ProductSheetViewModel>();
        services.RegisterType<ProductDetailsViewModel>();
        services.Register<toolkit::IToastNotifier>(std::make_shared<testsupport::RecordingToastNotifier>());
        services.Register<CategoryEntryList>(std::make_shared<NoCategoryEntries>());
        services.Register<toolkit::IDeviceIdiom>(std::make_shared<testsupport::FakeDeviceIdiom>());
        services.Register<DeviceInfo>(std::make_shared<testsupport::UprightPhone>());
        services.Register<TextMeasurer>(std::make_shared<ios::IosTextWidthMeasurer>());
        product.AddStore(kStore, QStringLiteral("Brevinkart Kiruna"));
        product.StoreNearest(kStore);
        controls::FillApplicationResources(application.Resources());
        QQmlEngine& engine = toolkit::ui::UiEngine();
        // The engine comes from a free function and not from the fixture, so an earlier fixture
        // may already have installed the provider. The engine takes ownership of the one passed to
        // it, which is why the new object is not kept here.
        if (!engine.imageProvider(QString::fromLatin1(kCachedImageProviderId)))
            engine.addImageProvider(QString::fromLatin1(kCachedImageProviderId), new HeldPictures);
        // An empty root page stays at the bottom of the stack, so each measured page is pushed
        // over the same thing and Pop has somewhere to return to.
        navigation = new toolkit::ui::NavigationPage(new toolkit::ui::ContentPage());
        application.SetMainPage(navigation);
        application.Show();
        // Draws one frame before any timing, so the cost of the window's first rendering does not
        // land in the first iteration.
        application.Window().grabWindow();
    }

    // Takes the page off again, outside the timed part.
    void Pop(benchmark::State& state) {
        // Call this inside the benchmark loop with the timing running, since it pauses and then
        // resumes it. Both callers read their own QElapsedTimer first, so the pop is in neither
        // the library's figure nor theirs.
        state.PauseTiming();
        RunSync(navigation->PopAsync(false));
        // Objects given to deleteLater wait for an event loop to remove them. Sending those events
        // now, for all receivers, keeps popped pages from piling up or being deleted within the
        // next timed iteration.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
};

// The mean timed milliseconds of each side, for the ratio.
double floorMs = 0;
// Written by the page benchmark as floorMs is by the floor. Both start at 0, meaning not measured,
// and a repeated run overwrites the earlier value.
double pageMs = 0;

// Turns a sum of nanoseconds into milliseconds per iteration: 30,000,000 ns over 2 iterations is
// 30 ms / 2 = 15 ms. With no iterations it gives 0, which the ratio's guard takes as no result.
double MeanMs(double totalNs, benchmark::State& state) {
    return state.iterations() > 0 ? totalNs / 1e6 / static_cast<double>(state.iterations()) : 0;
}

void ProductDetailsPage_Floor(benchmark::State& state) {
    Fixture fixture;
    QQmlComponent component(&toolkit::ui::UiEngine());
    // The QML is compiled once, before the loop, so an iteration pays only for creating the tree.
    // The URL names the source in error messages and is the base for relative addresses; the text
    // itself comes from kPlainPage.
    component.setData(kPlainPage, QUrl::fromLocalFile(QStringLiteral("ProductDetailsFloor.qml")));
    if (!component.isReady()) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    double totalNs = 0;
    for (auto _ : state) {
        // A clock apart from the library's own, because the ratio needs a total that the benchmark
        // code can read and carry over to the other benchmark.
        QElapsedTimer timer;
        timer.start();
        const std::shared_ptr<Product> product = RunSync(fixture.api->GetProductAsync(kProductId, kStore));
        if (!product) {
            state.SkipWithError("no product");
            break;
        }
        // A product without a price counts as 0 and shows as "0.00"; an amount of 129.5 shows as
        // "129.50". The text item is therefore drawn either way.
        const double price = product->Price ? product->Price->Amount : 0.0;
        const double ordinary = product->OrdinaryPrice ? product->OrdinaryPrice->Amount : 0.0;
        auto* page = new toolkit::ui::ContentPage();
        // The root declares seven required properties, and creation fails if one is left out, so a
        // property added to kPlainPage must be added here too. A product without pictures gives an
        // empty path through value(0) instead of an access out of range.
        auto* tree = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("name"), product->Name},
             {QStringLiteral("path"), product->Info5},
             {QStringLiteral("priceText"), QString::number(price, 'f', 2)},
             {QStringLiteral("ordinaryPriceText"), QString::number(ordinary, 'f', 2)},
             {QStringLiteral("description"), product->Info6},
             {QStringLiteral("stockText"), QStringLiteral("In stock")},
             {QStringLiteral("picture"), CachedImageSource(QUrl(product->ImagePaths.value(0)))}}));
        if (!tree) {
            for (const QQmlError& error : component.errors()) qWarning() << error;
            state.SkipWithError("the floor's view tree was not made");
            break;
        }
        // The content goes in before the push, so the first frame grabbed already shows the whole
        // tree.
        page->SetContent(tree);
        RunSync(fixture.navigation->PushAsync(page, false));
        // grabWindow renders the scene and returns it as an image before going on, so the time
        // read next includes a finished frame. The page benchmark ends the same way, and both
        // sides carry the same cost of reading the image back.
        benchmark::DoNotOptimize(fixture.application.Window().grabWindow());
        totalNs += static_cast<double>(timer.nsecsElapsed());
        fixture.Pop(state);
    }
    floorMs = MeanMs(totalNs, state);
}

// Runs after its floor, so it reports the ratio of the two as well.
void ProductDetailsPage_OpenUntilDrawn(benchmark::State& state) {
    Fixture fixture;
    double totalNs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The page gets only the id and finds its data through the services the fixture
        // registered, so building the page, loading and drawing all fall inside the timer.
        auto* page = new ProductDetailsPage(kProductId);
        RunSync(fixture.navigation->PushAsync(page, false));
        // The end of the push does not mean the product is there, so the frame must wait for
        // IsLoaded; grabbed earlier, it could miss the content. A false result means the wait
        // ended without the load, and the run is reported as an error.
        if (!benchsupport::SpinUntil([page] { return page->ViewModel()->IsLoaded(); })) {
            state.SkipWithError("the product did not load");
            break;
        }
        benchmark::DoNotOptimize(fixture.application.Window().grabWindow());
        totalNs += static_cast<double>(timer.nsecsElapsed());
        fixture.Pop(state);
    }
    pageMs = MeanMs(totalNs, state);
    // With a floor of 20 ms and a page of 28 ms the ratio is 1.4, inside the target of 1.5. If a
    // filter leaves the floor out, floorMs is still 0 and the counter is omitted, which avoids a
    // division by zero.
    if (floorMs > 0 && pageMs > 0) state.counters["page_ratio"] = pageMs / floorMs;
}

// Benchmarks run in the order they are registered, so the floor has to stay above the page for
// floorMs to be set when the ratio is worked out.
BENCHMARK(ProductDetailsPage_Floor)->Unit(benchmark::kMillisecond)->Apply(benchsupport::ForAtLeast<2>);
BENCHMARK(ProductDetailsPage_OpenUntilDrawn)->Unit(benchmark::kMillisecond)->Apply(benchsupport::ForAtLeast<2>);

}  // namespace product_details_page_bench
