// Scrolling the product list: 10,000 products drawn offscreen with the software renderer, the
// list moved down by a fixed step each frame and the frame rendered. The same is done with a
// plain ListView whose rows draw the same things in the simplest QML, and the product list's
// 99th-percentile frame time is reported as a ratio to the plain list's (p99_ratio, target: at
// most 1.5), with the slowest frame of each (max_ms, target: none over 16.7 ms).
//
// Run from a Release build: build-release/bench/brevinkart_benchmarks --benchmark_filter=Scroll
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/controls/ProductListView.h"
#include "bench/BenchSupport.h"
#include "core/entities/Product.h"
#include "tests/support/ProductPrices.h"
#include "tests/support/QmlHarness.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace product_list_scroll_bench {

using namespace brevinkart;

constexpr int kProducts = 10000;
constexpr int kFrames = 1500;
constexpr qreal kStep = 40;  // pixels per frame: about half a row

// Rows of one height (no labels, no quantity) with what a search result carries: prices, some
// offers and campaigns, ratings. No pictures: the cache is not what is measured.
std::shared_ptr<Product> MakeProduct(int i) {
    auto product = std::make_shared<Product>();
    product->Id = 4100000000 + i;
    product->Name = QStringLiteral("Product %1 with a name long enough to elide").arg(i);
    product->Subtitle = QStringLiteral("Brand %1").arg(i % 37);
    product->Price = testsupport::MakePrice(7, 10 + i % 500);
    if (i % 3 == 0) {
        product->OrdinaryPrice = testsupport::MakePrice(12, 20 + i % 500);
        product->IsOffer = true;
        product->IsCampaign = i % 6 == 0;
    }
    product->Rating = std::make_shared<RatingSummary>();
    product->Rating->Average = (i % 11) * 0.5;
    return product;
}

// The floor: what a product row draws (the picture, three texts, five stars, a badge on every
// third row) in the plainest QML, on rows as high as the product rows.
const char* const kPlainList = R"(
import QtQuick
ListView {
    model: 10000
    delegate: Item {
        id: row
        required property int index
        width: ListView.view.width
        height: 75
        Image { x: 10; y: 10; width: 55; height: 55 }
        Text { x: 75; y: 10; width: row.width - 225; elide: Text.ElideRight; font.pixelSize: 15
               text: "Product " + row.index + " with a name long enough to elide" }
        Text { x: 75; y: 30; font.pixelSize: 12; text: "Brand " + row.index % 37 }
        Text { x: row.width - 145; y: 30; width: 125; horizontalAlignment: Text.AlignRight; font.pixelSize: 14
               text: (10 + row.index % 500) + ".00" }
        Rectangle {
            x: row.width - 70; y: 50; width: 50; height: 18; color: "red"; visible: row.index % 3 === 0
            Text { anchors.centerIn: parent; font.pixelSize: 14; color: "white"; text: "Offer" }
        }
        Row {
            x: 75; y: 53; spacing: 5
            Repeater { model: 5; Rectangle { width: 10; height: 10; color: "gold" } }
        }
    }
}
)";

const char* const kProductList = R"(
import QtQuick
import Brevinkart.Controls
ProductListView {
    property var products
    items: products
}
)";

struct Frames {
    std::vector<double> milliseconds;
    double Percentile(double p) const {
        std::vector<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        const size_t at = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
        return sorted[at];
    }
    double Max() const { return *std::max_element(milliseconds.begin(), milliseconds.end()); }
};

Frames plainFrames;
Frames productFrames;

// The ListView a loaded root is or holds.
QQuickItem* FindListView(QQuickItem* item) {
    if (QByteArray(item->metaObject()->className()).startsWith("QQuickListView")) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = FindListView(child)) return found;
    return nullptr;
}

void Scroll(benchmark::State& state, const char* qml, QObject* products, Frames& frames) {
    testsupport::QmlHarness harness;
    QQmlComponent component(&harness.Engine());
    component.setData(qml, QUrl::fromLocalFile(QStringLiteral("ScrollBench.qml")));
    if (!component.isReady()) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    QVariantMap initial;
    if (products) initial.insert(QStringLiteral("products"), QVariant::fromValue(products));
    std::unique_ptr<QObject> object(initial.isEmpty() ? component.create()
                                                      : component.createWithInitialProperties(initial));
    auto* root = qobject_cast<QQuickItem*>(object.get());
    if (!root) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    harness.Show(root);
    harness.Grab();
    QQuickItem* list = FindListView(root);
    if (!list) {
        state.SkipWithError("no list view");
        return;
    }
    harness.Grab();
    frames.milliseconds.clear();
    qreal y = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        y += kStep;
        list->setProperty("contentY", y);
        QCoreApplication::processEvents();
        const QImage frame = harness.Window().grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        frames.milliseconds.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["p50_ms"] = frames.Percentile(0.50);
    state.counters["p99_ms"] = frames.Percentile(0.99);
    state.counters["max_ms"] = frames.Max();
}

void BM_ScrollPlainRows(benchmark::State& state) { Scroll(state, kPlainList, nullptr, plainFrames); }

// Runs after the plain list, so it reports the ratio of the two as well.
void BM_ScrollProductList(benchmark::State& state) {
    std::vector<std::shared_ptr<Product>> all;
    all.reserve(kProducts);
    for (int i = 0; i < kProducts; ++i) all.push_back(MakeProduct(i));
    toolkit::ObservableCollection<std::shared_ptr<Product>> products(std::move(all));
    toolkit::ListModelAdapter adapter(products);
    Scroll(state, kProductList, &adapter, productFrames);
    if (!plainFrames.milliseconds.empty() && !productFrames.milliseconds.empty())
        state.counters["p99_ratio"] = productFrames.Percentile(0.99) / plainFrames.Percentile(0.99);
}

BENCHMARK(BM_ScrollPlainRows)
    ->Iterations(benchsupport::Iterations(kFrames))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollProductList)
    ->Iterations(benchsupport::Iterations(kFrames))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace product_list_scroll_bench
