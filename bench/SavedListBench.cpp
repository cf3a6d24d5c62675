// The saved product list's full load of 100 entries (rows, sort, totals) against the two service
// calls it is built on, with canned replies, so that the view model's own share shows: the
// target is at most 1.5 times the bare calls. And reading the totals of 100 rows after a
// quantity changed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <memory>

#include "app/viewmodels/ProductListItemViewModel.h"
#include "app/viewmodels/ProductListViewModel.h"
#include "tests/support/RunSync.h"
#include "tests/support/SavedListServices.h"
#include "tests/support/TempFolder.h"

namespace saved_list_bench {

using namespace brevinkart;
using testsupport::RunSync;

// Fills a temporary database with a saved list and a scripted service with the matching products,
// then times three uses of them. The bare benchmark fetches the entries and then the products by
// id; the load benchmark lets ProductListViewModel do its whole load; the last one loads once and
// then only edits a row and reads the totals. Each benchmark builds its own fixture before any
// view model and outside the timed loop.
constexpr int kEntries = 100;

std::shared_ptr<ProductPrice> Price(double amount, int type, bool active, int number = 0) {
    auto price = std::make_shared<ProductPrice>();
    price->Amount = amount;
    price->PriceType = type;
    price->IsActive = active;
    price->Number = number;
    return price;
}

// A saved list of 100 products, every fourth with quantity tiers, all known to the canned web
// service.
struct SavedListFixture {
    SavedListFixture() {
        services.RegisterType<ProductListItemViewModel>();
        for (int i = 0; i < kEntries; ++i) {
            auto product = std::make_shared<Product>();
            // The LL suffix matters, as these ids do not fit in 32 bits. They run from 4100000001
            // to 4100000694 in steps of 7.
            product->Id = 4100000001LL + 7 * i;
            product->Name = QStringLiteral("Product %1").arg(i);
            product->Info1 = QString::number(7000000000000LL + i);
            // Since 37 and 100 share no factor, the first price takes 100 different values between
            // 1.0 and 10.9 in mixed order: 1.0, 4.7, 8.4, 2.1 and so on.
            product->PriceList = {Price(1.0 + (i * 37 % 100) / 10.0, 1, true), Price(2.0 + i % 5, 3, false)};
            if (i % 4 == 0) product->PriceList << Price(3.0, 13, true, 1) << Price(2.5, 13, false, 10);
            lists.Scripted->Products.insert(product->Id, product);
            Ids.append(product->Id);
            auto entry = std::make_shared<ProductListEntry>();
            // The entry gets its own copy, so a change to the saved product cannot alter the
            // canned reply.
            entry->Product = std::make_shared<Product>(*product);
            // Quantities cycle from 1 to 12, and products with tiers start at 1, 5 or 9.
            entry->Quantity = 1 + i % 12;
            entry->IsChecked = i % 3 == 0;
            RunSync(lists.RealLists->AddOrIncrementAsync(entry, lists.CurrentList->GetCurrentListName()));
        }
    }

    // The order matters: lists is built from services and folder, and is destroyed before them.
    testsupport::ViewModelServices services;
    testsupport::TempFolder folder;
    testsupport::SavedListServices lists{services, folder.FilePath(QStringLiteral("bench.db"))};
    QList<qint64> Ids;
};

void BareListAndProductCalls(benchmark::State& state) {
    SavedListFixture fixture;
    const QString name = fixture.lists.CurrentList->GetCurrentListName();
    for (auto _ : state) {
        auto entries = RunSync(fixture.lists.Lists->GetListAsync(name));
        auto products = RunSync(fixture.lists.Scripted->GetForProductsAsync(fixture.Ids, 130));
        benchmark::DoNotOptimize(entries);
        benchmark::DoNotOptimize(products);
    }
}
BENCHMARK(BareListAndProductCalls)->Unit(benchmark::kMicrosecond);

void LoadAsyncOfAHundredEntries(benchmark::State& state) {
    SavedListFixture fixture;
    ProductListViewModel list;
    for (auto _ : state) {
        RunSync(list.LoadAsync());
        benchmark::DoNotOptimize(list.TotalText());
        benchmark::DoNotOptimize(list.CheckedTotalText());
    }
    // Checked after the loop, outside the timing: a load that dropped rows would otherwise look
    // fast.
    if (list.Items()->Count() != kEntries) state.SkipWithError("not every entry became a row");
}
BENCHMARK(LoadAsyncOfAHundredEntries)->Unit(benchmark::kMicrosecond);

void TotalsAfterAQuantityChange(benchmark::State& state) {
    SavedListFixture fixture;
    ProductListViewModel list;
    RunSync(list.LoadAsync());
    const auto row = list.Items()->At(kEntries / 2);
    int quantity = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // The text runs 1 to 19, then 0, then 1 again, so consecutive iterations never set the
        // same quantity. The edit itself is left out of the timing.
        row->SetQuantityText(QString::number(quantity++ % 20));
        state.ResumeTiming();
        benchmark::DoNotOptimize(list.TotalText());
        benchmark::DoNotOptimize(list.CheckedTotalText());
    }
}
BENCHMARK(TotalsAfterAQuantityChange)->Unit(benchmark::kMicrosecond);

}  // namespace saved_list_bench
