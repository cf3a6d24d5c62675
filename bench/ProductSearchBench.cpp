// The search screen's own cost over the bare search call. One 30-product page
// through ProductSearchViewModel::SearchAsync (stored-store read, analytics,
// preparing and appending with the list model attached, facets) against
// SearchProductsAsync alone, both on the same canned reply through an
// in-process API client, so only the client's reading and the view model
// count. Also: paging to 300 products, and a page-0 restart over 300 shown
// products (300 single removals), each against the bare calls it makes.
// Target: SearchAsync within 1.3 times the bare call.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QCoreApplication>
#include <memory>
#include <stdexcept>
#include <thread>

#include "app/shell/App.h"
#include "app/viewmodels/ProductSearchViewModel.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiServiceA.h"
#include "core/services/ApiSettings.h"
#include "core/services/CategoryService.h"
#include "sample-service/SampleService.h"
#include "tests/support/RunSync.h"
#include "tests/support/SearchScreenServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/json/JsonSerializer.h"

namespace product_search_bench {

using brevinkart::ApiClient;
using brevinkart::ApiResponse;
using brevinkart::ApiServiceA;
using brevinkart::ApiSettings;
using brevinkart::ProductSearchViewModel;
using brevinkart::SearchRequest;
using testsupport::RunSync;

class BenchContext : public brevinkart::RequestContext {
public:
    QString ContextA() const override { return QStringLiteral("en-GB"); }
    QString ContextB() const override { return QStringLiteral("north"); }
};

// Answers every search with the same page and the category list with the
// sample tree, read from their texts as the real client reads a body.
class CannedApiClient : public brevinkart::IApiClient {
public:
    QByteArray SearchPage;
    QByteArray Categories;

    QCoro::Task<ApiResponse> GetAsync(QString path, QMetaType type) override {
        const QByteArray& body = path.startsWith(QStringLiteral("categories")) ? Categories : SearchPage;
        co_return ApiResponse{200, json_.FromJson(body, type)};
    }
    QCoro::Task<void> PostAsync(QString, QVariant) override { throw std::logic_error("not for the bench"); }
    QCoro::Task<QVariant> PostAsync(QString, QVariant, QMetaType) override {
        throw std::logic_error("not for the bench");
    }
    QCoro::Task<void> DeleteAsync(QString) override { throw std::logic_error("not for the bench"); }

private:
    toolkit::JsonSerializer json_;
};

// The texts the sample service sends for a full page of a search with facets
// and for the category list.
struct CannedTexts {
    QByteArray SearchPage;
    QByteArray Categories;
};

CannedTexts FetchCannedTexts() {
    brevinkart::sample::SampleService service{QStringLiteral(BREVINKART_SAMPLE_DATA_DIR)};
    const int port = service.Bind(0);
    std::thread thread{[&] { service.Listen(); }};
    httplib::Client client("127.0.0.1", port);
    client.set_default_headers({{ApiClient::kKeyHeader, ApiSettings::ApiKey().toStdString()}});
    SearchRequest request;
    request.PageIndex = 2;
    const std::string searchPath =
        "/" + ApiServiceA::SearchPath(request, QStringLiteral("en-GB"), QStringLiteral("north")).toStdString();
    const auto page = client.Get(searchPath);
    const auto categories = client.Get("/categories?lang=en-GB");
    service.Stop();
    thread.join();
    if (!page || !categories) throw std::runtime_error("the sample service did not answer");
    return {QByteArray::fromStdString(page->body), QByteArray::fromStdString(categories->body)};
}

// A client with the texts, fetched once for the program.
std::shared_ptr<CannedApiClient> MakeCannedClient() {
    static const CannedTexts texts = FetchCannedTexts();
    auto client = std::make_shared<CannedApiClient>();
    client->SearchPage = texts.SearchPage;
    client->Categories = texts.Categories;
    return client;
}

// The services the view model resolves, made by each benchmark around its runs.
struct Screen {
    std::shared_ptr<CannedApiClient> canned = MakeCannedClient();
    testsupport::TempFolder folder;
    testsupport::ViewModelServices services;
    std::shared_ptr<ApiServiceA> api = std::make_shared<ApiServiceA>(std::make_shared<BenchContext>(), canned);
    testsupport::SearchScreenServices screen{services, folder.FilePath(QStringLiteral("bench.db")), api,
                                             std::make_shared<brevinkart::CategoryListSource>(canned)};
    Screen() {
        brevinkart::App::SetIsConnected(true);
        RunSync(screen.Categories->LoadAsync());
    }
};

std::shared_ptr<SearchRequest> Page(int index) {
    auto request = std::make_shared<SearchRequest>();
    request->PageIndex = index;
    return request;
}

void Check(benchmark::State& state, const ProductSearchViewModel& viewModel, int products) {
    if (viewModel.Products().Count() != products) state.SkipWithError("unexpected number of products");
}

void BM_BareSearchProductsAsync(benchmark::State& state) {
    Screen screen;
    const SearchRequest request = *Page(0);
    for (auto _ : state) {
        auto result = RunSync(screen.api->SearchProductsAsync(request));
        if (result->Items.size() != 30) state.SkipWithError("not a full page");
        benchmark::DoNotOptimize(result);
    }
}

// One page on a fresh screen (made and dropped outside the timing).
void BM_SearchAsyncOnePage(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        auto viewModel = std::make_unique<ProductSearchViewModel>();
        state.ResumeTiming();
        RunSync(viewModel->SearchAsync(Page(0)));
        state.PauseTiming();
        Check(state, *viewModel, 30);
        viewModel.reset();
        state.ResumeTiming();
    }
}

void BM_BareTenPages(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        for (int page = 0; page < 10; ++page) {
            auto result = RunSync(screen.api->SearchProductsAsync(*Page(page)));
            benchmark::DoNotOptimize(result);
        }
    }
}

void BM_SearchAsyncPagingTo300(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        auto viewModel = std::make_unique<ProductSearchViewModel>();
        state.ResumeTiming();
        for (int page = 0; page < 10; ++page) RunSync(viewModel->SearchAsync(Page(page)));
        state.PauseTiming();
        Check(state, *viewModel, 300);
        viewModel.reset();
        state.ResumeTiming();
    }
}

// A new search over 300 shown products: 300 single removals, then one page.
void BM_SearchAsyncRestartOver300(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        auto viewModel = std::make_unique<ProductSearchViewModel>();
        for (int page = 0; page < 10; ++page) RunSync(viewModel->SearchAsync(Page(page)));
        state.ResumeTiming();
        RunSync(viewModel->SearchAsync(Page(0)));
        state.PauseTiming();
        Check(state, *viewModel, 30);
        viewModel.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_BareSearchProductsAsync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchAsyncOnePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareTenPages)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchAsyncPagingTo300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchAsyncRestartOver300)->Unit(benchmark::kMicrosecond);

}  // namespace product_search_bench
