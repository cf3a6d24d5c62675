// What the product search page adds to paging: ten pages of 30 products, each
// appended to the list shown in the page's window (the rows it computes, the
// rows it draws, the paging decision), against the same ten searches of the
// view model alone. Both on the same canned reply through an in-process API
// client, so only the screen's own work differs.
// Target: the page within 2 times the view model's searches alone.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <memory>

#include "app/controls/ApplicationResources.h"
#include "app/pages/ProductSearchPage.h"
#include "app/viewmodels/ProductSearchViewModel.h"
#include "bench/BenchSupport.h"
#include "bench/CannedSearch.h"
#include "tests/support/RunSync.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"

namespace search_page_bench {

using brevinkart::ProductSearchPage;
using brevinkart::ProductSearchViewModel;
using brevinkart::SearchRequest;
using testsupport::RunSync;

constexpr int kPages = 10;
constexpr int kPageSize = 30;

// The services, the application and its window, made by each benchmark around its runs.
struct Screen {
    benchsupport::CannedSearch search;
    toolkit::ui::Application application;
    toolkit::ui::NavigationPage* navigation = nullptr;

    Screen() {
        brevinkart::controls::FillApplicationResources(application.Resources());
        search.services.RegisterType<ProductSearchViewModel>();
        navigation = new toolkit::ui::NavigationPage(new toolkit::ui::ContentPage());
        application.SetMainPage(navigation);
        application.Show();
        QCoreApplication::processEvents();
    }
};

// Lets queued work run until the view model holds `count` products and searches no more.
void Settle(benchmark::State& state, const ProductSearchViewModel& viewModel, qsizetype count) {
    if (!benchsupport::SpinUntil([&] { return viewModel.Products().Count() == count && !viewModel.IsBusy(); }))
        state.SkipWithError("the page did not arrive");
}

// The timed parts, each a function of its own so that an instruction count
// (valgrind --tool=callgrind --toggle-collect='search_page_bench::*TenPages*')
// sees them without the setting up around them.
[[gnu::noinline]] void SearchTenPages(benchmark::State& state, ProductSearchViewModel& viewModel,
                                      SearchRequest& request) {
    for (int page = 0; page < kPages; ++page) {
        request.PageIndex = page;
        viewModel.LoadMoreCommand()->Execute();
        Settle(state, viewModel, kPageSize * (page + 1));
    }
}

// The first page as the first appearance asks for it, each next one from the
// row the page pages at.
[[gnu::noinline]] void AppendTenPages(benchmark::State& state, ProductSearchPage& page) {
    ProductSearchViewModel* viewModel = page.ViewModel();
    RunSync(viewModel->SearchAsync(viewModel->Request()));
    Settle(state, *viewModel, kPageSize);
    for (int next = 1; next < kPages; ++next) {
        const qsizetype count = viewModel->Products().Count();
        page.LoadMoreOnItemAppearing(QVariant::fromValue(*viewModel->Products()[count - 20]));
        Settle(state, *viewModel, kPageSize * (next + 1));
    }
}

void BM_ViewModelTenPages(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        auto viewModel = std::make_unique<ProductSearchViewModel>();
        auto request = std::make_shared<SearchRequest>();
        viewModel->SetRequest(request);
        state.ResumeTiming();
        SearchTenPages(state, *viewModel, *request);
        state.PauseTiming();
        viewModel.reset();
        state.ResumeTiming();
    }
}

// The same pages on the page in the window.
void BM_PageTenPages(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        auto* page = new ProductSearchPage();
        ProductSearchViewModel* viewModel = page->ViewModel();
        viewModel->SetRequest(std::make_shared<SearchRequest>());
        // The first search is timed below, not run by the appearance.
        viewModel->SetIsLoaded(true);
        RunSync(screen.navigation->PushAsync(page, false));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        AppendTenPages(state, *page);
        state.PauseTiming();
        RunSync(screen.navigation->PopAsync(false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ViewModelTenPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTenPages)->Unit(benchmark::kMillisecond);

}  // namespace search_page_bench
