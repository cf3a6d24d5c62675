// The saved product list page showing a list of 200 rows (view tree, first load, a drawn frame)
// against the view model's load of the same list alone, with canned replies, so that the page's
// own share shows: the target is at most twice the load alone.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQuickWindow>
#include <memory>

#include "app/controls/ApplicationResources.h"
#include "app/pages/ProductListPage.h"
#include "app/viewmodels/ProductListItemViewModel.h"
#include "app/viewmodels/ProductListViewModel.h"
#include "bench/BenchSupport.h"
#include "tests/support/RunSync.h"
#include "tests/support/SavedListServices.h"
#include "tests/support/TempFolder.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"

namespace saved_list_page_bench {

using namespace brevinkart;
using testsupport::RunSync;

// Builds a saved list in a temporary database with matching canned products, then times loading it
// with and without the screen. The baseline creates and loads a fresh view model in each
// iteration; the page benchmark pushes a fresh page onto a navigation page, waits for its view
// model to be ready and grabs the window. Both check the row count, so an incomplete load cannot
// pass as a fast one.
constexpr int kEntries = 200;

// A saved list of 200 products, all known to the canned web service with a price.
struct SavedListFixture {
    SavedListFixture() {
        services.RegisterType<ProductListViewModel>();
        services.RegisterType<ProductListItemViewModel>();
        for (int i = 0; i < kEntries; ++i) {
            auto product = std::make_shared<Product>();
            product->Id = 4100000001LL + 7 * i;
            product->Name = QStringLiteral("Product %1 with a name of some length").arg(i);
            product->Subtitle = QStringLiteral("Brand %1").arg(i % 9);
            auto price = std::make_shared<ProductPrice>();
            // The amounts repeat after 100 products: numbers 1 and 101 both cost 4.7, so every
            // price occurs twice in the list.
            price->Amount = 1.0 + (i * 37 % 100) / 10.0;
            price->PriceType = 1;
            price->IsActive = true;
            product->PriceList = {price};
            lists.Scripted->Products.insert(product->Id, product);
            auto entry = std::make_shared<ProductListEntry>();
            entry->Product = std::make_shared<Product>(*product);
            entry->Quantity = 1 + i % 12;
            entry->IsChecked = i % 3 == 0;
            RunSync(lists.RealLists->AddOrIncrementAsync(entry, lists.CurrentList->GetCurrentListName()));
        }
    }

    // lists is initialised from the two members above it, so it must stay below them.
    testsupport::ViewModelServices services;
    testsupport::TempFolder folder;
    testsupport::SavedListServices lists{services, folder.FilePath(QStringLiteral("bench.db"))};
};

void LoadOfTwoHundredRowsAlone(benchmark::State& state) {
    SavedListFixture fixture;
    for (auto _ : state) {
        // Made inside the loop because the page benchmark also starts from a new page each time,
        // so construction and destruction count here.
        ProductListViewModel list;
        RunSync(list.LoadAsync());
        benchmark::DoNotOptimize(list.TotalText());
        if (list.Items()->Count() != kEntries) state.SkipWithError("not every entry became a row");
    }
}
BENCHMARK(LoadOfTwoHundredRowsAlone)->Unit(benchmark::kMillisecond);

void PageShowingTwoHundredRows(benchmark::State& state) {
    SavedListFixture fixture;
    toolkit::ui::Application application;
    controls::FillApplicationResources(application.Resources());
    // The empty page stays at the bottom of the stack, so that each list page can be pushed on top
    // and popped again.
    auto* navigation = new toolkit::ui::NavigationPage(new toolkit::ui::ContentPage());
    application.SetMainPage(navigation);
    application.Show();
    // Draws one frame before the loop, so the window's first drawing does not fall into the first
    // iteration.
    application.Window().grabWindow();
    for (auto _ : state) {
        auto* page = new ProductListPage();
        RunSync(navigation->PushAsync(page, false));
        // The push can finish before the list has loaded, so the frame waits for IsReady.
        // SkipWithError only marks the run; the rest of this iteration still executes, including
        // the pop.
        if (!benchsupport::SpinUntil([page] { return page->ViewModel()->IsReady(); }))
            state.SkipWithError("the list did not load");
        benchmark::DoNotOptimize(application.Window().grabWindow());
        // The count is looked up by property name; an unknown name would read as 0 and end in this
        // error.
        if (page->EntriesList()->property("count").toInt() != kEntries) state.SkipWithError("rows missing");
        state.PauseTiming();
        RunSync(navigation->PopAsync(false));
        // Runs pending deleteLater requests now, still untimed, so that pages waiting for deletion
        // do not pile up across iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(PageShowingTwoHundredRows)->Unit(benchmark::kMillisecond);

}  // namespace saved_list_page_bench
