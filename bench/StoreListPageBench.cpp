// The store list page on the 500-store list: making the page until its rows
// are built and its map holds a pin per store, against the view model's own
// first load (the rows alone). Target: the page within 1.5 times its baseline.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QList>
#include <memory>

#include "app/controls/ApplicationResources.h"
#include "app/pages/StoreListPage.h"
#include "app/shell/OpeningHoursService.h"
#include "app/viewmodels/StoreListViewModel.h"
#include "core/entities/Store.h"
#include "core/services/LocationService.h"
#include "tests/support/FakeGeolocator.h"
#include "tests/support/RunSync.h"
#include "tests/support/StoreServices.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/map/MapView.h"

namespace store_list_page_bench {

using namespace brevinkart;

constexpr int kStores = 500;

QList<std::shared_ptr<Store>> MakeStores() {
    QList<std::shared_ptr<Store>> stores;
    for (int i = 0; i < kStores; ++i) {
        auto s = std::make_shared<Store>();
        s->Id = 1000 + i;
        s->Name = QStringLiteral("Store %1").arg((i * 7919) % kStores);
        s->Info1 = QStringLiteral("Main street %1").arg(i);
        s->Info3 = QStringLiteral("Town %1").arg(i % 50);
        s->Position = std::make_shared<GeoCoordinate>(GeoCoordinate{55.0 + (i * 37 % kStores) * 0.01, 12.0 + i * 0.01});
        stores.append(s);
    }
    return stores;
}

// The services with the 500 stores, geolocation on and the device at a fixed
// place, so both sides sort nearest first.
struct Setup {
    Setup() {
        services.StoreList->StoreList = MakeStores();
        services.Services.Register<LocationService>(location);
        services.Services.Register<OpeningHoursService>(
            std::make_shared<OpeningHoursService>(services.StoreList, location, services.Clock));
        services.Services.RegisterType<StoreListViewModel>();
        location->SetPosition({57.0, 14.0});
        controls::FillApplicationResources(application.Resources());
    }
    testsupport::StoreServices services;
    std::shared_ptr<testsupport::FakeGeolocator> geolocator = std::make_shared<testsupport::FakeGeolocator>();
    std::shared_ptr<LocationService> location = std::make_shared<LocationService>(geolocator);
    toolkit::ui::Application application;
};

void StoreListPage_RowsAndPins(benchmark::State& state) {
    Setup setup;
    std::size_t pins = 0;
    for (auto _ : state) {
        StoreListPage page;
        pins = page.StoreMap().Pins().size();
        benchmark::DoNotOptimize(pins);
    }
    if (pins != kStores) state.SkipWithError("the page did not put a pin per store on its map");
}

void StoreListPage_ViewModelRowsAlone(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        StoreListViewModel list;
        testsupport::RunSync(list.LoadAsync(StoreListViewModel::ByDistance));
        benchmark::DoNotOptimize(list.Stores()->Count());
    }
}

BENCHMARK(StoreListPage_RowsAndPins)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreListPage_ViewModelRowsAlone)->Unit(benchmark::kMillisecond);

}  // namespace store_list_page_bench
