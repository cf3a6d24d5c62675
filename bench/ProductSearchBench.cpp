// The search screen's own cost over the bare search call. One 30-product page
// through ProductSearchViewModel::SearchAsync (stored-store read, analytics,
// preparing and appending with the list model attached, facets) against
// SearchProductsAsync alone, both on the same canned reply through an
// in-process API client, so only the client's reading and the view model
// count. Also: paging to 300 products, and a page-0 restart over 300 shown
// products (300 single removals), each against the bare calls it makes.
// Target: SearchAsync within 1.3 times the bare call.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/viewmodels/ProductSearchViewModel.h"
#include "bench/CannedSearch.h"
#include "core/services/ApiServiceA.h"
#include "tests/support/RunSync.h"

namespace product_search_bench {

using brevinkart::ProductSearchViewModel;
using brevinkart::SearchRequest;
using testsupport::RunSync;

// The services the view model resolves, made by each benchmark around its runs.
using Screen = benchsupport::CannedSearch;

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
