// The store screens on the 500-store list: finding the nearest store against
// ordering the bare records by distance, and building the store list's rows
// by name and by distance against mapping and sorting the bare records.
// Target: each view-model operation within twice its baseline.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QList>
#include <algorithm>
#include <memory>

#include "app/shell/StoreItem.h"
#include "app/viewmodels/StoreFinderViewModel.h"
#include "app/viewmodels/StoreListViewModel.h"
#include "core/entities/Store.h"
#include "tests/support/RunSync.h"
#include "tests/support/StoreServices.h"
#include "toolkit/mapping/ObjectMapper.h"

namespace store_list_bench {

using namespace brevinkart;

constexpr int kStores = 500;

QList<std::shared_ptr<Store>> MakeStores() {
    QList<std::shared_ptr<Store>> stores;
    for (int i = 0; i < kStores; ++i) {
        auto s = std::make_shared<Store>();
        s->Id = 1000 + i;
        // Names and distances in orders of their own, so each sort has work to do.
        s->Name = QStringLiteral("Store %1").arg((i * 7919) % kStores);
        s->Info1 = QStringLiteral("Main street %1").arg(i);
        s->Info2 = QStringLiteral("12345");
        s->Info3 = QStringLiteral("Town %1").arg(i % 50);
        s->Phone = QStringLiteral("+46 8 123 45 %1").arg(i % 100);
        s->Position = std::make_shared<GeoCoordinate>(GeoCoordinate{55.0 + (i * 37 % kStores) * 0.01, 12.0 + i * 0.01});
        for (int day = 0; day < 7; ++day) {
            auto hours = std::make_shared<WeeklyOpeningHours>();
            hours->Hours = QStringLiteral("08:00-21:00");
            s->WeeklyHours.append(hours);
        }
        stores.append(s);
    }
    return stores;
}

// Keeps the last value of each key and nothing else, so a long run does not
// grow a journal.
class LastValueSettings : public SettingsStore {
public:
    void SetStoredValue(const QString& key, const QVariant& value) override { values_.insert(key, value); }
    QVariant GetStoredValue(const QString& key, QMetaType) override { return values_.value(key); }
    bool Exists(const QString& key) override { return values_.contains(key); }
    void RemoveValue(const QString& key) override { values_.remove(key); }

private:
    QMap<QString, QVariant> values_;
};

// The services with the 500 stores loaded and the device at a fixed place;
// the first read computes the distances, later reads keep them.
struct Setup {
    Setup() {
        services.StoreList->StoreList = MakeStores();
        services.Services.Location->SetPosition({57.0, 14.0});
        services.OpeningHours->GetStores();
        services.Services.Register<SettingsStore>(std::make_shared<LastValueSettings>());
    }
    testsupport::StoreServices services;
};

void NearestStore_ViewModel(benchmark::State& state) {
    Setup setup;
    StoreFinderViewModel finder;
    for (auto _ : state) testsupport::RunSync(finder.UpdateNearestStoreAsync());
    benchmark::DoNotOptimize(finder.NearestStore());
}

void NearestStore_Baseline(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        QList<std::shared_ptr<Store>> stores = *setup.services.StoreList->StoreList;
        std::stable_sort(stores.begin(), stores.end(),
                         [](const auto& a, const auto& b) { return a->Distance < b->Distance; });
        benchmark::DoNotOptimize(stores.first());
    }
}

void StoreRows_ViewModel(benchmark::State& state) {
    Setup setup;
    StoreListViewModel list;
    const int mode = static_cast<int>(state.range(0));
    for (auto _ : state) testsupport::RunSync(list.ShowStoresAsync(mode));
    benchmark::DoNotOptimize(list.Stores()->Count());
}

void StoreRows_Baseline(benchmark::State& state) {
    Setup setup;
    const bool byDistance = state.range(0) == StoreListViewModel::ByDistance;
    const toolkit::ObjectMapper& mapper = *setup.services.Mapper;
    for (auto _ : state) {
        QList<std::shared_ptr<Store>> stores = *setup.services.StoreList->StoreList;
        if (byDistance) {
            std::stable_sort(stores.begin(), stores.end(),
                             [](const auto& a, const auto& b) { return a->Distance < b->Distance; });
        } else {
            std::stable_sort(stores.begin(), stores.end(), [](const auto& a, const auto& b) {
                return QString::localeAwareCompare(a->Name, b->Name) < 0;
            });
        }
        std::vector<std::shared_ptr<StoreItem>> rows;
        rows.reserve(stores.size());
        for (const auto& store : stores) {
            auto item = std::make_shared<StoreItem>();
            mapper.Map(*store, *item);
            rows.push_back(std::move(item));
        }
        benchmark::DoNotOptimize(rows.data());
    }
}

BENCHMARK(NearestStore_ViewModel);
BENCHMARK(NearestStore_Baseline);
BENCHMARK(StoreRows_ViewModel)->Arg(StoreListViewModel::ByName)->Arg(StoreListViewModel::ByDistance);
BENCHMARK(StoreRows_Baseline)->Arg(StoreListViewModel::ByName)->Arg(StoreListViewModel::ByDistance);

}  // namespace store_list_bench
