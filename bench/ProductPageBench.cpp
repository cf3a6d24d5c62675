// Opening a product page: the product sheet's load (the product request, its preparation, the
// details model) plus the details view model's first preparation, against the bare product
// request on the same canned reply. The client answers in process, so the ratio is the cost the
// view models add to reading the product (target: at most 1.3).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <memory>

#include "app/viewmodels/ProductDetailsViewModel.h"
#include "app/viewmodels/ProductSheetViewModel.h"
#include "core/services/ApiServiceA.h"
#include "core/services/IApiClient.h"
#include "sample-service/SampleCatalogue.h"
#include "tests/support/NorthContext.h"
#include "tests/support/ProductPageServices.h"
#include "tests/support/RunSync.h"
#include "toolkit/json/JsonSerializer.h"

namespace product_page_bench {

using namespace brevinkart;

// Answers every GET with the same product text, read as the real client reads it.
class CannedApiClient : public IApiClient {
public:
    explicit CannedApiClient(QByteArray text) : text_(std::move(text)) {}
    QCoro::Task<ApiResponse> GetAsync(QString, QMetaType type) override {
        co_return ApiResponse{200, json_.FromJson(text_, type)};
    }
    QCoro::Task<void> PostAsync(QString, QVariant) override { co_return; }
    QCoro::Task<QVariant> PostAsync(QString, QVariant, QMetaType) override { co_return QVariant(); }
    QCoro::Task<void> DeleteAsync(QString) override { co_return; }

private:
    QByteArray text_;
    toolkit::JsonSerializer json_;
};

// Sample product 10: prices, a document, facts, ratings and sections.
constexpr qint64 kProductId = 4100000001 + 7 * 10;

struct Fixture {
    testsupport::ViewModelServices services;
    testsupport::ProductPageServices product{services};
    std::shared_ptr<ApiServiceA> api;

    Fixture() {
        const sample::SampleCatalogue catalogue;
        api = std::make_shared<ApiServiceA>(std::make_shared<testsupport::NorthContext>(),
                                            std::make_shared<CannedApiClient>(catalogue.FindProduct(kProductId)->Json));
        services.Register<IApiServiceA>(api);
        product.AddStore(106, QStringLiteral("Brevinkart Kiruna"));
        product.StoreNearest(106);
    }
};

void BM_BareGetProduct(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        auto product = testsupport::RunSync(fixture.api->GetProductAsync(kProductId, 106));
        if (!product) state.SkipWithError("no product");
        benchmark::DoNotOptimize(product);
    }
}

void BM_OpenProductPage(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        ProductSheetViewModel sheet;
        sheet.SetProductId(kProductId);
        if (!testsupport::RunSync(sheet.LoadAsync())) state.SkipWithError("the sheet did not load");
        ProductDetailsViewModel page;
        page.SetDetails(sheet.Details());
        page.SetProduct(sheet.Product());
        page.SetDetailValue(sheet.DetailValue());
        page.LoadSelectedStore();
        page.UpdateStatusText();
        page.BuildDocumentList();
        benchmark::DoNotOptimize(page.PriceText());
        benchmark::DoNotOptimize(page.MemberPrices());
    }
}

BENCHMARK(BM_BareGetProduct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenProductPage)->Unit(benchmark::kMicrosecond);

}  // namespace product_page_bench
