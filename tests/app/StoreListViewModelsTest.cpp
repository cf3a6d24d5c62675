/*
 * Checks the view models and the list control that show stores: their order, distances, map pins,
 * stock status, selection and what happens when a load fails. Every test starts from the fixture's
 * three stores in the fake services, and expected ids follow from the names and distances given
 * there. Calls that return a task run through RunSync, while commands are executed directly and
 * judged by the rows, signals and fake records they leave behind. The fakes outlive the view
 * models of a test, so a query or a log entry stays countable after the call that made it.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>
#include <stdexcept>

#include "app/controls/StoreCell.h"
#include "app/controls/StoreList.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/FeaturePage10ViewModel.h"
#include "app/viewmodels/StoreListViewModel.h"
#include "app/viewmodels/StorePinsViewModel.h"
#include "core/entities/NumberValue.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/RunSync.h"
#include "tests/support/StoreServices.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;

// The texts and the latitude derive from the id, so an expectation can be worked out from it: id 3
// gives "Storgatan 3", "Supermarket 3" and latitude 63.0. With positioned false, Position stays
// null, which is what keeps a store out of the pins.
std::shared_ptr<Store> MakeStore(int id, const QString& name, double distance, bool positioned = true) {
    auto store = std::make_shared<Store>();
    store->Id = id;
    store->Name = name;
    store->Info1 = QStringLiteral("Storgatan %1").arg(id);
    store->Info3 = QStringLiteral("Supermarket %1").arg(id);
    store->Distance = distance;
    if (positioned) store->Position = std::make_shared<GeoCoordinate>(GeoCoordinate{60.0 + id, 15.0});
    return store;
}

// Three stores whose name order and distance order differ; the device has no
// position, so the distances stay as given.
class StoreListsTest : public testsupport::EnglishTexts {
protected:
    // Puts the stores in memory before each test, so view models find a list without a fetch. A
    // test of the fetch itself has to reset this list first.
    void SetUp() override {
        EnglishTexts::SetUp();
        store.StoreList->StoreList =
            QList{MakeStore(1, QStringLiteral("Cedar"), 3.5), MakeStore(2, QStringLiteral("Alder"), 12.0, false),
                  MakeStore(3, QStringLiteral("Birch"), 2.5)};
    }

    // Returns the ids in row order, so one comparison checks both content and sorting. It calls
    // Id() as a method, so it fits view model rows but not Store entities, where Id is a field.
    template <typename Rows>
    static QList<int> Ids(const Rows& rows) {
        QList<int> ids;
        for (const auto& row : rows) ids.append(row->Id());
        return ids;
    }

    testsupport::StoreServices store;
};

// With distances 3.5, 12.0 and 2.5 for ids 1, 2 and 3, the order by distance is 3, 1, 2. By name,
// Alder, Birch, Cedar gives 2, 3, 1, so the two sorts cannot be mistaken for each other.
TEST_F(StoreListsTest, StoreListSortsByDistanceOrByNameAndLoadsOnce) {
    StoreListViewModel viewModel;
    QSignalSpy loaded(&viewModel, &StoreListViewModel::Loaded);

    RunSync(viewModel.LoadAsync(StoreListViewModel::ByDistance));
    EXPECT_EQ(Ids(*viewModel.Stores()), (QList<int>{3, 1, 2}));
    for (const auto& row : *viewModel.Stores()) EXPECT_TRUE(row->Flag1()) << row->Id();
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_TRUE(viewModel.IsLoaded());

    // Asks for the other order on purpose: had this load run, the ids would read 2, 3, 1 and
    // Loaded would count 2.
    RunSync(viewModel.LoadAsync(StoreListViewModel::ByName));
    EXPECT_EQ(Ids(*viewModel.Stores()), (QList<int>{3, 1, 2})) << "a second load changes nothing";
    EXPECT_EQ(loaded.count(), 1);

    // Kept as a bare address only to compare identity after the sort; it owns nothing.
    const auto* rows = viewModel.Stores().get();
    viewModel.SortByNameCommand()->Execute();
    EXPECT_EQ(viewModel.Stores().get(), rows) << "the rows are rebuilt in the same collection";
    EXPECT_EQ(Ids(*viewModel.Stores()), (QList<int>{2, 3, 1}));
    for (const auto& row : *viewModel.Stores()) EXPECT_FALSE(row->Flag1()) << row->Id();
    // Two loads and one sort have run by now, so a single entry means that the loads added none.
    ASSERT_EQ(store.Services.Log->Events.size(), 1);
    EXPECT_EQ(store.Services.Log->Events[0].Label, StoreListViewModel::ByNameLabelText());
    EXPECT_EQ(viewModel.StoresModel()->rowCount(), 3);
}

TEST_F(StoreListsTest, AnEmptyFirstLineGetsThePlaceholderInTheRowAndInTheCachedStore) {
    // Store 1 is Cedar, last by name, so its row is looked up at index 2 below while the cached
    // store stays at index 0.
    store.StoreList->StoreList->at(0)->Info1.clear();
    StoreListViewModel viewModel;
    RunSync(viewModel.ShowStoresAsync(StoreListViewModel::ByName));
    EXPECT_EQ(viewModel.Stores()->At(2)->Info1(), StoreListViewModel::EmptyInfoPlaceholder);
    EXPECT_EQ(store.StoreList->StoreList->at(0)->Info1, StoreListViewModel::EmptyInfoPlaceholder);
}

TEST_F(StoreListsTest, PinsStandForTheRowsWithAPosition) {
    StoreListViewModel list;
    // No rows are shown yet, so there is nothing to pin, although the stores are already in
    // memory.
    EXPECT_TRUE(RunSync(list.BuildPinsAsync()).isEmpty());
    RunSync(list.ShowStoresAsync(StoreListViewModel::ByDistance));
    const auto pins = RunSync(list.BuildPinsAsync());
    ASSERT_EQ(pins.size(), 2) << "the store without a position gets no pin";
    // Pins follow the row order 3, 1, 2 with store 2 left out, so the first pin is Birch at
    // latitude 60 + 3 = 63.0. The second half of the pair is the row itself, not a copy.
    EXPECT_EQ(pins[0].first.Kind, toolkit::MapPin::PinKind::Place);
    EXPECT_EQ(pins[0].first.Label, QStringLiteral("Birch"));
    EXPECT_EQ(pins[0].first.Address, QStringLiteral("Supermarket 3"));
    EXPECT_EQ(pins[0].first.Latitude, 63.0);
    EXPECT_EQ(pins[0].second, list.Stores()->At(0));
    EXPECT_EQ(RunSync(list.BuildPinsAsync()).size(), 2) << "built again, not added to";
    EXPECT_EQ(list.PinItems().size(), 2) << "handing the pins out emptied the view model's own table";

    StorePinsViewModel map;
    QSignalSpy loaded(&map, &StorePinsViewModel::StoresLoaded);
    // Both reloads are checked without waiting, so with the list in memory each must finish inside
    // Execute. The count stays 3 because a reload replaces the stores, while StoresLoaded is
    // raised each time.
    map.ReloadCommand()->Execute();
    map.ReloadCommand()->Execute();
    EXPECT_EQ(map.Stores().Count(), 3);
    EXPECT_EQ(loaded.count(), 2);
    const auto mapPins = RunSync(map.BuildPinsAsync());
    ASSERT_EQ(mapPins.size(), 2);
    // The map keeps the order of the cached list rather than sorting, so its pins stand for stores
    // 1 and 3.
    EXPECT_EQ(mapPins[1].second->Id, 3);
    EXPECT_EQ(map.Pins().size(), 2) << "handing the pins out emptied the view model's own table";
    EXPECT_FALSE(map.IsBusy());
}

TEST_F(StoreListsTest, ProductStoreListQueriesEachRowOnceAndOnlyForAProduct) {
    FeaturePage10ViewModel viewModel;
    RunSync(viewModel.LoadAsync());
    // Refers to the group inside the view model, so later checks see each row as the queries leave
    // it.
    const auto& rows = *viewModel.Stores()->At(0);
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_TRUE(viewModel.Stores()->At(0)->Key.toString().isEmpty());

    EXPECT_FALSE(viewModel.HasProduct());
    RunSync(viewModel.CheckStockAsync(rows[0].get()));
    EXPECT_TRUE(store.Stock->Queries.isEmpty()) << "no product, no query";

    QSignalSpy hasProduct(&viewModel, &FeaturePage10ViewModel::HasProductChanged);
    viewModel.SetProductId(4100000001);
    EXPECT_EQ(hasProduct.count(), 1);
    // Maps store ids to statuses. The first row is the nearest store, id 3, so it should end with
    // status 1.
    store.Stock->Statuses = {{3, 1}, {1, 2}};
    RunSync(viewModel.CheckStockAsync(rows[0].get()));
    RunSync(viewModel.CheckStockAsync(rows[0].get()));
    ASSERT_EQ(store.Stock->Queries.size(), 1) << "a known row is not queried again";
    EXPECT_EQ(store.Stock->Queries[0], (QPair<qint64, int>(4100000001, rows[0]->Id())));
    EXPECT_EQ(rows[0]->Status(), 1);
    // Flag2 is set once the query has ended and Flag3 while it runs, so a finished row has the
    // first without the second.
    EXPECT_TRUE(rows[0]->Flag2());
    EXPECT_FALSE(rows[0]->Flag3());

    // The second row is store 1, for which the fake still holds status 2. NoStatus below therefore
    // shows that the failure won over the prepared answer.
    store.Stock->Failure = std::make_exception_ptr(std::runtime_error("offline"));
    RunSync(viewModel.CheckStockAsync(rows[1].get()));
    EXPECT_EQ(rows[1]->Status(), StoreItem::NoStatus);
    EXPECT_TRUE(rows[1]->Flag2()) << "a failed query ends known, not loading for good";
    EXPECT_FALSE(rows[1]->Flag3());
    EXPECT_EQ(store.Services.Analytics->Errors.size(), 1);
}

TEST_F(StoreListsTest, ProductStoreListChoosesTheStoreAndShowsDistancesOnlyWithAPosition) {
    FeaturePage10ViewModel viewModel;
    RunSync(viewModel.LoadAsync());
    const auto& rows = *viewModel.Stores()->At(0);
    EXPECT_EQ(rows[0]->Id(), 3) << "nearest first";
    EXPECT_FALSE(viewModel.ShowsDistances());

    // The command takes the row as a QObject pointer inside a QVariant, so the cast to the base
    // type must be spelled out here.
    viewModel.ChooseStoreCommand()->Execute(QVariant::fromValue<QObject*>(rows[1].get()));
    EXPECT_EQ(store.Settings->Get<NumberValue>(SettingsKeys::MyStoreKey).Value, rows[1]->Id());
    EXPECT_FALSE(store.Settings->Values.contains(SettingsKeys::StoredStoreKey));

    // Two separate things: this setter turns on Flag1 in the rows, whereas ShowsDistances also
    // depends on the device position and so stays false.
    viewModel.SetShowsDistance(true);
    for (const auto& row : rows) EXPECT_TRUE(row->Flag1());
    // Sorts on "Supermarket 1" to "Supermarket 3", giving 1, 2, 3, which differs from the distance
    // order 3, 1, 2 the rows had before.
    viewModel.SortByInfo3Command()->Execute();
    EXPECT_EQ(Ids(*viewModel.Stores()->At(0)), (QList<int>{1, 2, 3}));
    EXPECT_FALSE(viewModel.ShowsDistances()) << "the device still has no position";
}

// With no store list in memory (a first start) the store list and the map load it themselves; a
// failed load is an Error, which the pages answer with their retry alert.
TEST_F(StoreListsTest, TheListAndTheMapLoadTheStoresThemselvesAndReportAFailure) {
    // Taken before the loop, because each pass resets the list in memory and hands this one to the
    // fake as the result of a fetch.
    const auto fetched = store.StoreList->StoreList;
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the load fails" : "the load brings the stores");
        store.StoreList->StoreList.reset();
        store.StoreList->Fetched = fetched;
        store.StoreList->LoadFailure =
            fails ? std::make_exception_ptr(std::runtime_error("offline")) : std::exception_ptr();

        StoreListViewModel list;
        QSignalSpy listErrors(&list, &BaseViewModel::Error);
        RunSync(list.LoadAsync(StoreListViewModel::ByName));
        EXPECT_EQ(list.Stores()->Count(), fails ? 0 : 3);
        ASSERT_EQ(listErrors.count(), fails ? 1 : 0);
        // Argument 0 of Error is the sender and argument 1 carries the message. The ASSERT above
        // keeps at(0) from reading an empty spy.
        if (fails)
            EXPECT_EQ(listErrors.at(0).at(1).value<ViewModelErrorEventArgs>().Message,
                      StringResources::ErrorMessageText());
        EXPECT_FALSE(list.IsBusy());

        StorePinsViewModel map;
        QSignalSpy mapErrors(&map, &BaseViewModel::Error);
        QSignalSpy loaded(&map, &StorePinsViewModel::StoresLoaded);
        RunSync(map.ReloadStoresAsync());
        EXPECT_EQ(map.Stores().Count(), fails ? 0 : 3);
        EXPECT_EQ(mapErrors.count(), fails ? 1 : 0);
        EXPECT_EQ(loaded.count(), fails ? 0 : 1) << "no pins are built from a failed load";
        EXPECT_FALSE(map.IsBusy());
    }
}

// The selection belongs to the store tapped: a list rebuilt in another order selects nothing
// rather than whichever store now stands in that row.
TEST_F(StoreListsTest, ARebuiltStoreListKeepsNoSelection) {
    StoreListViewModel viewModel;
    RunSync(viewModel.LoadAsync(StoreListViewModel::ByDistance));
    controls::StoreList list;
    list.SetItems(viewModel.StoresModel());
    // Row 1 holds store 1 now. After the sort by name it holds store 3, so a selection kept by
    // index would point at another store.
    list.rowTapped(1);
    ASSERT_EQ(list.SelectedRow(), 1);

    viewModel.SortByNameCommand()->Execute();
    EXPECT_EQ(Ids(*viewModel.Stores()), (QList<int>{2, 3, 1}));
    EXPECT_EQ(list.SelectedRow(), -1);

    // Rows that come before the selected one move it along with its store.
    list.rowTapped(1);
    viewModel.Stores()->Insert(0, std::make_shared<StoreItem>());
    EXPECT_EQ(list.SelectedRow(), 2);
    viewModel.Stores()->RemoveAt(0);
    EXPECT_EQ(list.SelectedRow(), 1);
}

// The stock page's rows carry their distance text and show it once the page shows distances.
TEST_F(StoreListsTest, ProductStoreRowsShowTheirDistanceWithAPosition) {
    // Set before the load, so that the rows are built with distances to show.
    store.Services.Location->SetPosition({60.5, 15.0});
    FeaturePage10ViewModel viewModel;
    RunSync(viewModel.LoadAsync());
    ASSERT_TRUE(viewModel.ShowsDistances());
    const auto& rows = *viewModel.Stores()->At(0);
    ASSERT_EQ(rows.Count(), 3);
    for (const auto& row : rows) {
        SCOPED_TRACE(row->Id());
        EXPECT_TRUE(row->Flag1());
        // Compares with the row's own distance instead of a fixed number, so the test covers the
        // format and not the distance calculation. Store 2 has no position but must still carry
        // its text.
        EXPECT_EQ(row->DistanceText(), QString::number(row->Distance()) + QStringLiteral(" km"));
        controls::StoreCell cell;
        cell.SetItem(row.get());
        EXPECT_EQ(cell.DistanceText(), row->DistanceText());
    }
}

// A row shown again while its stock query runs asks no second time, and stays loading until
// that one query ends.
TEST_F(StoreListsTest, AStockQueryShownAgainWhileItRunsIsNotRepeated) {
    FeaturePage10ViewModel viewModel;
    RunSync(viewModel.LoadAsync());
    viewModel.SetProductId(4100000001);
    const auto row = viewModel.Stores()->At(0)->At(0);
    store.Stock->Statuses = {{row->Id(), 2}};
    // Keeps the query open until Release, so that the second call surely meets a running one.
    store.Stock->Hold = true;

    auto first = viewModel.CheckStockAsync(row.get());
    auto second = viewModel.CheckStockAsync(row.get());
    // The second call has to end while the first is still held, so it returns early rather than
    // waiting for the answer.
    RunSync(std::move(second));
    EXPECT_EQ(store.Stock->Queries.size(), 1);
    EXPECT_TRUE(row->Flag3()) << "still loading: the first query runs";

    // Must come before waiting for the first call, which cannot end while its query is held.
    store.Stock->Release();
    RunSync(std::move(first));
    EXPECT_FALSE(row->Flag3());
    EXPECT_EQ(row->Status(), 2);
}

}  // namespace
