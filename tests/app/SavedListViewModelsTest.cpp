/*
 * Exercises the saved-list view models end to end: a test stores entries through the real list
 * service, scripts what the web service answers, runs a view model's tasks to completion with
 * RunSync, and then compares the rows, totals and texts with what is stored. The fixture owns the
 * services, the database folder and the list of raised errors, so a test can check both the
 * visible result and the alerts behind it. The scripted answers have to be set before the view
 * model call that consumes them. Work that has no task to wait for is given its turn through
 * processEvents or WaitUntil. The second fixture reuses the first one for lists that were shared
 * by link.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <memory>

#include "app/shell/AppConstants.h"
#include "app/shell/IconFiles.h"
#include "app/shell/ProductDetailsModel.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/FeatureViewModel04.h"
#include "app/viewmodels/ProductListItemViewModel.h"
#include "app/viewmodels/ProductListViewModel.h"
#include "app/viewmodels/SavedListsViewModel.h"
#include "tests/support/RecordingNavigationWrapper.h"
#include "tests/support/RunSync.h"
#include "tests/support/SavedListServices.h"
#include "tests/support/TempFolder.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/messaging/MessagingCenter.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;
using toolkit::PermissionStatus;
using toolkit::ToastKind;

// The number defaults to 0 and matters only for tier prices, where it is the quantity from which
// the price applies: the tier test uses 1 and 10. The price is inactive unless asked otherwise,
// which lets a test build a product without an active price.
std::shared_ptr<ProductPrice> Price(double amount, int type, bool active = false, int number = 0) {
    auto price = std::make_shared<ProductPrice>();
    price->Amount = amount;
    price->PriceType = type;
    price->IsActive = active;
    price->Number = number;
    return price;
}

// Gives the product exactly one price, active and of type 1. Tests that need other prices append
// to PriceList or replace it afterwards, in which case the price passed here no longer counts. The
// code goes into Info1, which the scan test relies on to match a scanned code with a listed
// product.
std::shared_ptr<Product> MakeProduct(qint64 id, const QString& name, double price, const QString& code = {}) {
    auto product = std::make_shared<Product>();
    product->Id = id;
    product->Name = name;
    product->Info1 = code;
    product->PriceList = {Price(price, 1, true)};
    return product;
}

// Each place becomes the first text of its own entry, in the given order. An empty list gives a
// model without entries, the case of a product with no known place.
std::shared_ptr<ProductDetailsModel> ModelWithPlaces(const QStringList& places) {
    auto model = std::make_shared<ProductDetailsModel>();
    for (const QString& place : places) model->Entries()->Add(TripleText{place, {}, {}});
    return model;
}

// The saved-list view models over real saved lists in a temporary database, a scripted web
// service and recording platform services.
class SavedListTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test and calls this before the test body, so the
    // row type is registered before a list is loaded.
    void SetUp() override { services.RegisterType<ProductListItemViewModel>(); }

    // Routes the view model's Error signal into the fixture's error list, so a test can count the
    // alerts. The view model is also the context object of the connection, so the connection ends
    // with it and the lambda cannot run for a view model that is gone.
    std::unique_ptr<ProductListViewModel> MakeList() {
        auto viewModel = std::make_unique<ProductListViewModel>();
        QObject::connect(viewModel.get(), &BaseViewModel::Error, viewModel.get(),
                         [this](QObject*, const ViewModelErrorEventArgs& args) { errors.append(args); });
        return viewModel;
    }

    // Saves the product in the current list and lets the web service know it.
    void Save(const std::shared_ptr<Product>& product, std::optional<int> quantity = std::nullopt, bool checked = false,
              bool served = true) {
        // The stored entry gets its own copy of the product, while the scripted service gets the
        // caller's object. The entry goes to whichever list is current at the moment of the call,
        // so a test that fills several lists must switch the current name first. With served set
        // to false the product is saved but unknown to the service.
        auto entry = std::make_shared<ProductListEntry>();
        entry->Product = std::make_shared<Product>(*product);
        entry->Quantity = quantity;
        entry->IsChecked = checked;
        RunSync(lists.RealLists->AddOrIncrementAsync(entry, lists.CurrentList->GetCurrentListName()));
        if (served) lists.Scripted->Products.insert(product->Id, product);
    }

    // Product number and quantity (-1 for none) of each stored entry of the current list.
    QList<std::pair<qint64, int>> Stored() {
        // Reads through the real list service and not through a view model, so it shows what was
        // persisted even if the rows on display differ.
        QList<std::pair<qint64, int>> stored;
        for (const auto& entry : RunSync(lists.RealLists->GetListAsync(lists.CurrentList->GetCurrentListName())))
            stored.append({entry->Product->Id, entry->Quantity.value_or(-1)});
        return stored;
    }

    // Product ids in the order in which the rows are displayed, so comparing with a literal list
    // checks the sorting as well as the content.
    static QList<qint64> Ids(const ProductListViewModel& viewModel) {
        QList<qint64> ids;
        for (const auto& row : *viewModel.Items()) ids.append(row->ProductId());
        return ids;
    }

    // Declaration order matters here: `lists` is built from `services` and from a path inside
    // `folder`, so both must come first. Destruction runs the other way round, so the list
    // services are gone before the folder that holds their database.
    testsupport::ViewModelServices services;
    testsupport::TempFolder folder;
    testsupport::SavedListServices lists{services, folder.FilePath(QStringLiteral("app.db"))};
    QList<ViewModelErrorEventArgs> errors;
};

// Pins the key for each shape of place text. A leading number is the key itself, and just the
// first place counts: "5 B" followed by "1" gives 5. The lettered results fit 900000 + character
// code * 100 + number: for "A3" that is 900000 + 65 * 100 + 3 = 906503, for "B12 left" 900000 + 66
// * 100 + 12 = 906612. "AB" gives 900000 + 65 * 1000 = 965000. A lone letter, a leading space or
// no place at all gives 999999, the largest key here, so such rows go last.
TEST_F(SavedListTest, SortKeyOrdersNumberedPlacesThenLetteredThenNone) {
    const struct {
        QStringList places;
        int key;
    } cases[] = {
        {{QStringLiteral("12 A")}, 12},   {{QStringLiteral("5 B"), QStringLiteral("1")}, 5},
        {{QStringLiteral("A3")}, 906503}, {{QStringLiteral("B12 left")}, 906612},
        {{QStringLiteral("AB")}, 965000}, {{QStringLiteral("A")}, 999999},
        {{QStringLiteral(" A")}, 999999}, {{}, 999999},
    };
    for (const auto& c : cases) {
        ProductListItemViewModel row;
        row.SetDetails(ModelWithPlaces(c.places));
        EXPECT_EQ(ProductListViewModel::ComputeSortKey(row), c.key) << c.places.join(QLatin1Char('|')).toStdString();
    }
}

// The input order is cheese, apple, bread on purpose, since it matches none of the sorted orders
// and so shows whether sorting took place. Sort returns the rows in their new order, which lets
// the same three rows serve all the options.
TEST_F(SavedListTest, SortsByEachOptionStablyAndLeavesOtherOptionsAlone) {
    auto list = MakeList();
    // Sets the id on the details model and on the row itself, because the order is read back
    // through the row's ProductId. An empty place gives a model without entries and not one with
    // an empty text.
    auto row = [](const QString& name, qint64 id, const QString& place, double firstPrice, bool checked) {
        auto r = std::make_shared<ProductListItemViewModel>();
        auto model = ModelWithPlaces(place.isEmpty() ? QStringList() : QStringList{place});
        model->SetText2(name);
        model->SetPrimaryId(id);
        model->SetCollection6({Price(firstPrice, 1, true)});
        r->SetDetails(model);
        r->SetProductId(id);
        r->SetIsChecked(checked);
        return r;
    };
    const auto cheese = row(QStringLiteral("Cheese"), 30, QStringLiteral("B12"), 5.0, true);
    const auto apple = row(QStringLiteral("Apple"), 10, QStringLiteral("12 A"), 9.0, false);
    const auto bread = row(QStringLiteral("Bread"), 20, QString(), 5.0, false);
    // Option 2 follows the place keys: "12 A" is 12, "B12" is 906612 and no place is 999999, hence
    // 10, 30, 20. Option 3 follows the price: cheese and bread both cost 5.0 and keep their input
    // order, so 30 stays before 20, and apple at 9.0 is last. Option 7 has no sorting of its own
    // here and must return the input order 30, 10, 20.
    const struct {
        int option;
        QList<qint64> order;
    } cases[] = {{0, {10, 20, 30}}, {1, {10, 20, 30}}, {2, {10, 30, 20}},
                 {3, {30, 20, 10}}, {4, {10, 20, 30}}, {7, {30, 10, 20}}};
    for (const auto& c : cases) {
        list->SetSortOption(c.option);
        QList<qint64> order;
        for (const auto& r : list->Sort({cheese, apple, bread})) order.append(r->ProductId());
        EXPECT_EQ(order, c.order) << "sort option " << c.option;
    }
}

// No sort option is stored beforehand, so the load itself has to settle on 3 and write it to the
// settings. Three products are saved, of which the service knows two, and each of the two shows a
// different edge: a second price beside the active one, and an entry without a quantity.
TEST_F(SavedListTest, LoadShowsServedRowsWithPricesAndRemembersThePriceOrderOnANewDevice) {
    auto cheap = MakeProduct(11, QStringLiteral("Milk"), 1.5);
    cheap->PriceList.append(Price(2.0, 3));  // the ordinary price beside the current one
    Save(cheap, 2);
    Save(MakeProduct(12, QStringLiteral("Gone"), 3.0), 1, false, /*served*/ false);
    Save(MakeProduct(13, QStringLiteral("Bread"), 1.0), std::nullopt, true);
    auto list = MakeList();

    RunSync(list->LoadAsync());

    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(list->SortOption(), 3);
    EXPECT_EQ(lists.Settings->GetValue(ProductListViewModel::SortOptionKey, 0), 3);
    EXPECT_EQ(Ids(*list), (QList<qint64>{13, 11})) << "by price; an unknown product is not shown";
    EXPECT_EQ(lists.Scripted->ForProductsCalls.value(0).second, 130) << "the market's default store";
    // Row 1 is the milk, since bread at 1.00 sorts before it. Its active price 1.50 is shown in
    // brackets, and the other price, 2.00, is both the current price text and the one the total is
    // built from.
    const auto& milk = list->Items()->At(1);
    EXPECT_EQ(milk->QuantityText(), "2");
    EXPECT_EQ(milk->PriceText(), "(1.50)");
    EXPECT_EQ(milk->CurrentPriceText(), "2.00");
    // The bread was saved without a quantity; the row shows 1 and the total counts it once.
    EXPECT_EQ(list->Items()->At(0)->QuantityText(), "1");
    EXPECT_EQ(list->TotalText(), "5.00") << "2 x the ordinary price 2.00 + 1 x 1.00";
    // Only the bread was saved as ticked, so the checked total is 1 x 1.00.
    EXPECT_EQ(list->CheckedTotalText(), "1.00");
    EXPECT_TRUE(list->IsReady());
    EXPECT_TRUE(list->HasItems());
    EXPECT_FALSE(list->IsBusy());
    EXPECT_EQ(Stored().size(), 3) << "the unknown product stays saved";
}

// A fetch that throws and a fetch that is answered with a refusal must end the same way: stored
// entries are shown from their saved copies and one alert is raised. The same loop checks a
// product that has a price but no active one, so its price text is empty while the current price
// text still reads 4.00.
TEST_F(SavedListTest, AFailedFetchShowsEveryStoredEntryWithTheRetryAlertAndAProductWithoutPriceHasNone) {
    auto unpriced = MakeProduct(21, QStringLiteral("Loose"), 0);
    unpriced->PriceList = {Price(4.0, 3)};  // no active price
    Save(unpriced, 1);
    Save(MakeProduct(22, QStringLiteral("Tea"), 2.0), 1);
    // Offline, and a reply that is no success (which once read as "no product known" and hid
    // every row).
    for (const bool refused : {false, true}) {
        // The error list belongs to the fixture and survives the round, so it is emptied to let
        // the counts 1 and 2 hold for both rounds.
        errors.clear();
        lists.Scripted->ForProductsFailure = refused ? nullptr : std::make_exception_ptr(std::runtime_error("offline"));
        lists.Scripted->ForProductsRefused = refused;
        auto list = MakeList();

        RunSync(list->LoadAsync());

        EXPECT_EQ(errors.size(), 1) << "the retry alert; refused: " << refused;
        EXPECT_TRUE(list->IsReady());
        EXPECT_TRUE(list->HasItems());
        ASSERT_EQ(list->Items()->Count(), 2) << "refused: " << refused;
        // The order of the two rows is not what this test is about, so the unpriced row is looked
        // up by its id.
        const auto& loose = list->Items()->At(0)->ProductId() == 21 ? list->Items()->At(0) : list->Items()->At(1);
        EXPECT_FALSE(loose->HasPrice());
        EXPECT_EQ(loose->PriceText(), "");
        EXPECT_EQ(loose->CurrentPriceText(), "4.00");

        RunSync(list->RefreshAsync());
        EXPECT_EQ(errors.size(), 2) << "a refresh that cannot fetch shows the alert too";
        EXPECT_EQ(Ids(*list).size(), 2) << "and keeps the rows";
    }
    EXPECT_EQ(Stored().size(), 2);
}

// The 201 saved products are one more than fits a single request of 200. The load must therefore
// ask twice, first for ids 1001 to 1200 and then for 1201 alone, and join both answers into one
// list. The total of 201 x 1.00 shows that no row was lost or counted twice at the boundary.
TEST_F(SavedListTest, ProductsAreAskedForInRequestsTheServiceAccepts) {
    QList<qint64> ids;
    for (qint64 id = 1001; id <= 1201; ++id) {
        ids.append(id);
        Save(MakeProduct(id, QStringLiteral("P%1").arg(id), 1.0), 1);
    }
    auto list = MakeList();

    RunSync(list->LoadAsync());

    EXPECT_TRUE(errors.isEmpty());
    ASSERT_EQ(lists.Scripted->ForProductsCalls.size(), 2);
    EXPECT_EQ(lists.Scripted->ForProductsCalls[0].first, ids.mid(0, 200));
    EXPECT_EQ(lists.Scripted->ForProductsCalls[1].first, ids.mid(200));
    EXPECT_EQ(list->Items()->Count(), 201);
    EXPECT_EQ(list->TotalText(), "201.00");

    // A refresh splits its request in the same way, so the number of calls goes from 2 to 4 while
    // the number of rows stays at 201.
    RunSync(list->RefreshAsync());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(lists.Scripted->ForProductsCalls.size(), 4);
    EXPECT_EQ(list->Items()->Count(), 201);
}

// Whatever the customer removes while the products' current data is on its way stays removed:
// the rows are not brought back by the load or refresh that was waiting, and nothing is saved
// again.
TEST_F(SavedListTest, RowsRemovedWhileAFetchWaitsStayRemoved) {
    enum class Wait { Load, Refresh };
    enum class Change { RemoveRow, ClearList };
    const struct {
        const char* name;
        Wait wait;
        Change change;
        QList<qint64> rows;
    } cases[] = {
        {"a row removed during a refresh", Wait::Refresh, Change::RemoveRow, {301, 303}},
        {"the list cleared during a refresh", Wait::Refresh, Change::ClearList, {}},
        {"a row removed during a reload", Wait::Load, Change::RemoveRow, {301, 303}},
        {"the list cleared during a reload", Wait::Load, Change::ClearList, {}},
    };
    for (const auto& c : cases) {
        // All cases share one database, so the list left by the previous case is deleted before
        // the three products are saved again. Otherwise the quantities and rows of one case would
        // leak into the next.
        RunSync(lists.RealLists->DeleteListAsync(lists.CurrentList->GetCurrentListName()));
        Save(MakeProduct(301, QStringLiteral("Apples"), 1.0), 1);
        Save(MakeProduct(302, QStringLiteral("Pears"), 2.0), 2);
        Save(MakeProduct(303, QStringLiteral("Plums"), 3.0), 3);
        auto list = MakeList();
        RunSync(list->LoadAsync());
        ASSERT_EQ(Ids(*list), (QList<qint64>{301, 302, 303})) << c.name;
        // Takes its own shared pointer to the row, so the row stays alive while it removes itself
        // from the list.
        const auto pears = list->Items()->At(1);

        // The hold has to be armed before the load or refresh starts, as it catches the next
        // product request. The assertion below then proves that the task is really suspended
        // inside its fetch. Without it, a task that had already finished would let the case pass
        // without testing the overlap.
        lists.Scripted->HoldNextForProducts = true;
        auto waiting = c.wait == Wait::Refresh ? list->RefreshAsync() : list->LoadAsync();
        ASSERT_TRUE(lists.Scripted->IsHoldingForProducts()) << c.name;
        if (c.change == Change::RemoveRow) {
            RunSync(pears->RemoveAsync());
        } else {
            RunSync(list->ClearListAsync());
        }
        // The answer is released only after the change is complete, so the waiting task resumes
        // with data for rows that no longer exist.
        lists.Scripted->ReleaseForProducts();
        RunSync(std::move(waiting));

        EXPECT_EQ(Ids(*list), c.rows) << c.name;
        // The rows on display and the stored entries are compared separately: a late answer could
        // bring a row back on screen, save it again, or both.
        QList<qint64> stored;
        for (const auto& [id, quantity] : Stored()) stored.append(id);
        EXPECT_EQ(stored, c.rows) << c.name;
        EXPECT_EQ(list->IsEmpty(), c.rows.isEmpty()) << c.name;
        // With the pears gone the total is 1 x 1.00 + 3 x 3.00 = 10.00; before the removal it also
        // held 2 x 2.00.
        EXPECT_EQ(list->TotalText(), c.rows.isEmpty() ? "0.00" : "10.00") << c.name;
        EXPECT_TRUE(errors.isEmpty()) << c.name;
    }
}

// The row has no navigation set by the test; it must work with the one given to the list. The push
// has to land on that recorder, the page has to come from the page service, and the list has to
// note that a sub page is open.
TEST_F(SavedListTest, ARowOpensItsProductPageWithTheListsNavigation) {
    Save(MakeProduct(81, QStringLiteral("Honey"), 5.0), 1);
    auto list = MakeList();
    auto navigation = std::make_shared<testsupport::RecordingNavigationWrapper>();
    list->SetNavigation(navigation);
    RunSync(list->LoadAsync());
    ASSERT_EQ(list->Items()->Count(), 1);

    RunSync(list->Items()->At(0)->OpenProductAsync());

    EXPECT_EQ(navigation->Calls, QStringList{QStringLiteral("Push")});
    EXPECT_TRUE(list->IsShowingSubPage());
    EXPECT_EQ(services.Pages->Operations(), QStringList{QStringLiteral("CreateProductPage")});
}

// Deleting is offered only while a second list exists, so the flag goes from false to true when
// "Party" is created and back to false once it is deleted. The confirmation must be asked exactly
// once. Afterwards the earlier list is current again and shows its one product.
TEST_F(SavedListTest, AListMayBeDeletedWhileThereIsAnother) {
    Save(MakeProduct(85, QStringLiteral("Rice"), 1.0), 1);
    auto list = MakeList();
    RunSync(list->LoadAsync());
    EXPECT_FALSE(list->CanDeleteList()) << "the only list is kept";

    RunSync(list->CreateList(QStringLiteral("Party")));
    EXPECT_EQ(list->CurrentListName(), "Party");
    EXPECT_TRUE(list->CanDeleteList());

    int asked = 0;
    // A coroutine lambda reads its captures from the closure object and not from the coroutine
    // frame, so the closure has to live as long as the task. Storing it in the list's member keeps
    // it there while the delete runs.
    list->ConfirmDeleteList = [&asked]() -> QCoro::Task<bool> {
        ++asked;
        co_return true;
    };
    RunSync(list->DeleteListAsync());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(list->CurrentListName(), StringResources::DefaultListName());
    EXPECT_FALSE(list->CanDeleteList());
    EXPECT_EQ(Ids(*list), QList<qint64>{85});
    EXPECT_FALSE(RunSync(lists.RealLists->ContainsAsync(QStringLiteral("Party"))));
}

// After the current list is deleted the one shown exists: the default list while it does, else the
// first list left by name, with that list's rows.
TEST_F(SavedListTest, AfterDeletingTheCurrentListAListThatExistsIsShown) {
    const QString standard = StringResources::DefaultListName();
    const struct {
        const char* name;
        QStringList lists;  // made in this order, each holding one product; the last is current
        QString shownAfter;
    } cases[] = {
        {"the default list is left", {standard, QStringLiteral("Party")}, standard},
        {"no default list",
         {QStringLiteral("Weekend"), QStringLiteral("Birthday"), QStringLiteral("Party")},
         QStringLiteral("Birthday")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty database. The names are a separate copy of the keys, so
        // deleting lists inside the loop does not disturb the iteration.
        for (const QString& name : RunSync(lists.RealLists->GetListsAsync()).keys())
            RunSync(lists.RealLists->DeleteListAsync(name));
        // Maps each list to the one product in it, so the final check can tell whose rows are
        // shown. In the second case Weekend gets 91, Birthday 92 and Party 93, and after Party is
        // deleted row 92 must be visible.
        QMap<QString, qint64> productOf;
        qint64 id = 90;
        for (const QString& name : c.lists) {
            // Save writes to the current list, so the name is switched first. The last name set
            // stays current, which makes "Party" the list that gets deleted in both cases.
            lists.CurrentList->SetCurrentListName(name);
            Save(MakeProduct(++id, name + QStringLiteral(" item"), 1.0), 1);
            productOf.insert(name, id);
        }
        auto list = MakeList();
        RunSync(list->LoadAsync());
        ASSERT_TRUE(list->CanDeleteList());
        list->ConfirmDeleteList = []() -> QCoro::Task<bool> { co_return true; };

        RunSync(list->DeleteListAsync());

        EXPECT_EQ(list->CurrentListName(), c.shownAfter);
        EXPECT_EQ(list->ListName(), c.shownAfter);
        EXPECT_TRUE(RunSync(lists.RealLists->ContainsAsync(c.shownAfter)));
        EXPECT_FALSE(RunSync(lists.RealLists->ContainsAsync(QStringLiteral("Party"))));
        EXPECT_EQ(Ids(*list), QList<qint64>{productOf.value(c.shownAfter)});
    }
}

// The tier is chosen by quantity: the price with number 1 applies at 5, the one with number 10
// applies at 12. The totals follow, 5 x 2.00 = 10.00 and 12 x 1.50 = 18.00. Going back to 5 in the
// last case checks that the switch is not one-way, as both the first tier and the current price of
// 2.5 must return.
TEST_F(SavedListTest, TierPricesFollowTheQuantity) {
    auto tiered = MakeProduct(31, QStringLiteral("Water"), 0);
    tiered->PriceList = {Price(2.0, 13, true, 1), Price(1.5, 13, false, 10), Price(2.5, 3)};
    Save(tiered, 5);
    auto list = MakeList();
    RunSync(list->LoadAsync());
    ASSERT_EQ(list->Items()->Count(), 1);
    const auto row = list->Items()->At(0);

    const struct {
        QString quantity;
        double price;
        std::optional<double> current;
        QString total;
    } cases[] = {{QStringLiteral("5"), 2.0, 2.5, QStringLiteral("10.00")},
                 {QStringLiteral("12"), 1.5, std::nullopt, QStringLiteral("18.00")},
                 {QStringLiteral("5"), 2.0, 2.5, QStringLiteral("10.00")}};
    for (const auto& c : cases) {
        row->SetQuantityText(c.quantity);
        // The quantity setter returns no task to wait for, so queued work is processed before the
        // row and the total are read.
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(row->Price(), c.price) << c.quantity.toStdString();
        EXPECT_EQ(row->CurrentPrice(), c.current) << c.quantity.toStdString();
        EXPECT_EQ(list->TotalText(), c.total) << c.quantity.toStdString();
        EXPECT_EQ(list->TotalText(), c.total) << "reading a total changes nothing";
    }
}

// Refused texts and texts that parse to the same number must leave the stored quantity alone: "07"
// is 7, while an empty text, "x" and "-1" are no valid quantity. Only "9" changes anything, and it
// comes last so that the earlier cases all start from 7.
TEST_F(SavedListTest, QuantityTextsThatAreNoWholeNumberKeepTheQuantity) {
    Save(MakeProduct(41, QStringLiteral("Rice"), 3.0), 7);
    auto list = MakeList();
    RunSync(list->LoadAsync());
    const auto row = list->Items()->At(0);
    QSignalSpy notified(row.get(), &ProductListItemViewModel::QuantityTextChanged);
    // Emptied after the load, so the count at the end covers only the writes made by the loop
    // below.
    lists.Lists->Added.clear();

    const struct {
        QString text;
        QString shown;
        int stored;
    } cases[] = {{QStringLiteral("7"), QStringLiteral("7"), 7},
                 {QStringLiteral("07"), QStringLiteral("7"), 7},
                 {QString(), QStringLiteral("7"), 7},
                 {QStringLiteral("x"), QStringLiteral("7"), 7},
                 {QStringLiteral("-1"), QStringLiteral("7"), 7},
                 {QStringLiteral("9"), QStringLiteral("9"), 9}};
    for (const auto& c : cases) {
        notified.clear();
        EXPECT_NO_THROW(row->SetQuantityText(c.text));
        QCoreApplication::processEvents();
        EXPECT_EQ(row->QuantityText(), c.shown) << c.text.toStdString();
        // One notification is expected for each attempt, even a refused one. The shown text has to
        // be read again then, or an input field would go on showing "07" or "x" while the row
        // holds 7.
        EXPECT_EQ(notified.count(), 1) << c.text.toStdString();
        EXPECT_EQ(Stored(), (QList<std::pair<qint64, int>>{{41, c.stored}})) << c.text.toStdString();
    }
    EXPECT_EQ(lists.Lists->Added.size(), 1) << "only the real change is saved";
    // The last accepted quantity counts: 9 x 3.00 = 27.00.
    EXPECT_EQ(list->TotalText(), "27.00");
}

// Two rows of the same list change while the first save may still be running. Both changes must be
// in the database afterwards; a save that wrote the whole list from an older state would undo the
// other one.
TEST_F(SavedListTest, TickAndQuantityChangeAtOnceBothPersist) {
    Save(MakeProduct(51, QStringLiteral("Salt"), 1.0), 1);
    Save(MakeProduct(52, QStringLiteral("Sugar"), 2.0), 1);
    auto list = MakeList();
    RunSync(list->LoadAsync());
    const auto salt = list->Items()->At(0);
    const auto sugar = list->Items()->At(1);

    // The tick is started but deliberately not waited for until the other row's quantity has been
    // set, which is what makes the two changes overlap.
    auto tick = salt->ToggleCheckedAsync();
    sugar->SetQuantityText(QStringLiteral("4"));
    RunSync(std::move(tick));

    const auto stored = RunSync(lists.RealLists->GetListAsync(lists.CurrentList->GetCurrentListName()));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_TRUE(stored[0]->IsChecked);
    EXPECT_EQ(stored[1]->Quantity, 4);
    EXPECT_EQ(list->CheckedTotalText(), "1.00");
    EXPECT_EQ(services.Log->Events.size(), 1) << "ticking sends one event";
}

// Every status from 0 to 4 has a text, but only 1 to 3 have an icon as well. The values 5 and -1
// lie just outside the range and must give empty texts, not an error.
TEST_F(SavedListTest, StatusShowsItsTextAndIcon) {
    const struct {
        int status;
        QString text;
        QString icon;
    } cases[] = {{0, StringResources::ListStatusText0(), ""},
                 {1, StringResources::StatusText1(), IconFiles::StatusInStockIcon},
                 {2, StringResources::StatusText2(), IconFiles::StatusArrivingIcon},
                 {3, StringResources::StatusText3(), IconFiles::StatusOutOfStockIcon},
                 {4, StringResources::StatusText4(), ""},
                 {5, "", ""},
                 {-1, "", ""}};
    for (const auto& c : cases) {
        ProductListItemViewModel row;
        row.SetStatus(c.status);
        EXPECT_EQ(row.StockText(), c.text) << c.status;
        EXPECT_EQ(row.StockIcon(), c.icon) << c.status;
    }
}

// Asking twice for the same store must reach the service once, with store number 0. Changing the
// store number to 105 makes the earlier answer stale, so the third request goes out.
TEST_F(SavedListTest, StatusIsAskedOncePerStore) {
    Save(MakeProduct(61, QStringLiteral("Oil"), 4.0), 1);
    lists.Scripted->Statuses.insert(61, 2);
    auto list = MakeList();
    RunSync(list->LoadAsync());
    const auto row = list->Items()->At(0);

    RunSync(row->LoadStatusAsync());
    RunSync(row->LoadStatusAsync());
    row->SetStoreNumber(105);
    RunSync(row->LoadStatusAsync());

    EXPECT_EQ(lists.Scripted->StatusCalls, (QList<std::pair<qint64, int>>{{61, 0}, {61, 105}}));
    EXPECT_EQ(row->StockText(), StringResources::StatusText2());
}

// The row cell asks for the stock line without waiting: a service that fails leaves the status as
// it was, reaches no unhandled-error handler (the list's load has its own alert), and the next
// binding asks again.
TEST_F(SavedListTest, AFailedStatusFromTheCellIsNoUnhandledErrorAndIsAskedAgain) {
    Save(MakeProduct(61, QStringLiteral("Oil"), 4.0), 1);
    auto list = MakeList();
    RunSync(list->LoadAsync());
    const auto row = list->Items()->At(0);
    const QString before = row->StockText();
    QList<std::exception_ptr> unhandled;
    // The handler collects what escapes from tasks that nobody waits for. An error from the cell's
    // request would end up here if the row did not deal with it itself.
    toolkit::SetUnhandledErrorHandler([&](std::exception_ptr error) { unhandled.append(error); });
    lists.Scripted->StatusFailure = std::make_exception_ptr(std::runtime_error("The web service cannot be reached"));

    row->loadStatus();
    // loadStatus gives back nothing to wait on, so the test first waits for the request to reach
    // the service. The events processed next give a failure the chance to arrive at the handler
    // before the list is checked for being empty.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return lists.Scripted->StatusCalls.size() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(unhandled.isEmpty());
    EXPECT_EQ(row->StockText(), before);

    // With the failure lifted, the second request must go out even though the first was for the
    // same store: only an answered request counts as asked.
    lists.Scripted->StatusFailure = {};
    lists.Scripted->Statuses.insert(61, 2);
    row->loadStatus();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return row->StockText() == StringResources::StatusText2(); }));
    toolkit::SetUnhandledErrorHandler({});
}

// A QObject that records ConfirmItemActionMessage.
class MessageLog : public QObject {
public:
    // The scanned codes in the order their messages arrived. It stays empty as long as no scan
    // leads to an offer to add a product.
    QStringList Confirmations;
    MessageLog() {
        toolkit::MessagingCenter::Subscribe<QString>(this, AppConstants::ConfirmItemActionMessage,
                                                     [this](QObject*, const QString& code) { Confirmations << code; });
    }
};

// Covers the four outcomes that end in a toast and then the one that does not. The cases run in
// sequence on one list, so each depends on the tick state left by the one before: scanning the
// listed code twice first ticks and then unticks the same row.
TEST_F(SavedListTest, ScannedCodesTickListedProductsOrOfferFoundOnes) {
    const QString listed = QStringLiteral("4000000000017");
    Save(MakeProduct(71, QStringLiteral("Butter"), 3.0, listed), 1);
    auto found = MakeProduct(72, QStringLiteral("Jam"), 2.0);
    lists.Scripted->SearchResults.insert(QStringLiteral("4000000000024"), {found});
    lists.Permissions->Statuses.insert(toolkit::Permission::Camera, PermissionStatus::Granted);
    auto list = MakeList();
    RunSync(list->LoadAsync());
    MessageLog messages;

    const struct {
        QString code;
        bool checked;
        ToastKind toast;
        QString title;
        QString text;
    } cases[] = {
        {ScanService::QrMarkerText, false, ToastKind::Warning, StringResources::UnsupportedCodeTitle(),
         ProductListViewModel::ToastMessageText},
        {listed, true, ToastKind::Success, QStringLiteral("Butter"), StringResources::TickedOffText()},
        {listed, false, ToastKind::Information, QStringLiteral("Butter"), StringResources::UntickedText()},
        {QStringLiteral("4000000000031"), false, ToastKind::Warning, StringResources::ProductNotFoundTitle(),
         ProductListViewModel::ToastMessageText},
    };
    for (const auto& c : cases) {
        lists.Toasts->Toasts.clear();
        // One answer for one scan. The list is set again for each case, so no answer carries over
        // to the next.
        lists.Scanner->Answers = {c.code};
        RunSync(list->ScanWithPermissionAsync());
        QCoreApplication::processEvents();
        EXPECT_EQ(list->Items()->At(0)->IsChecked(), c.checked) << c.code.toStdString();
        ASSERT_EQ(lists.Toasts->Toasts.size(), 1) << c.code.toStdString();
        EXPECT_EQ(lists.Toasts->Toasts[0].Kind, c.toast) << c.code.toStdString();
        EXPECT_EQ(lists.Toasts->Toasts[0].Title, c.title) << c.code.toStdString();
        EXPECT_EQ(lists.Toasts->Toasts[0].Text, c.text) << c.code.toStdString();
        EXPECT_FALSE(list->IsScanning());
    }
    EXPECT_TRUE(messages.Confirmations.isEmpty());

    // The service finds this code but the list does not contain the product. The list then shows
    // no toast; it sends the code as a message and keeps the found product ready for the page that
    // asks the customer.
    lists.Toasts->Toasts.clear();
    lists.Scanner->Answers = {QStringLiteral("4000000000024")};
    RunSync(list->ScanWithPermissionAsync());
    EXPECT_TRUE(lists.Toasts->Toasts.isEmpty());
    EXPECT_EQ(messages.Confirmations, QStringList{QStringLiteral("4000000000024")});
    ASSERT_NE(list->ScannedProduct(), nullptr);
    EXPECT_EQ(list->ScannedProduct()->Id, 72);
}

// Denied and Restricted both run the denied action once, while Unknown stays silent. None of the
// three may start the scanner, which is why the journal must be empty in every case.
TEST_F(SavedListTest, CameraPermissionRefusedRunsTheDeniedActionAndUnknownDoesNothing) {
    auto list = MakeList();
    const struct {
        PermissionStatus status;
        int denied;
    } cases[] = {{PermissionStatus::Denied, 1}, {PermissionStatus::Restricted, 1}, {PermissionStatus::Unknown, 0}};
    for (const auto& c : cases) {
        int denied = 0;
        // Replaced in each round, because the lambda refers to the counter of that round.
        list->CameraPermissionDeniedAction = [&denied] { ++denied; };
        lists.Permissions->Statuses.insert(toolkit::Permission::Camera, c.status);
        lists.Scanner->Journal->clear();
        RunSync(list->ScanWithPermissionAsync());
        EXPECT_EQ(denied, c.denied) << static_cast<int>(c.status);
        EXPECT_TRUE(lists.Scanner->Journal->isEmpty()) << "no scan";
    }
}

// Cancelling is an ordinary outcome and leaves no trace, whereas a failing camera is reported to
// analytics once. Neither raises the list's alert, and both must clear the scanning flag, or the
// list would look as if a scan were still running.
TEST_F(SavedListTest, ACancelledScanIsNoErrorAndAFailedOneIsReported) {
    lists.Permissions->Statuses.insert(toolkit::Permission::Camera, PermissionStatus::Granted);
    auto list = MakeList();
    RunSync(list->LoadAsync());
    const struct {
        const char* name;
        std::exception_ptr failure;  // null: no answer left, the customer cancels the scan
        int reports;
    } cases[] = {{"cancelled", nullptr, 0}, {"failed", std::make_exception_ptr(std::runtime_error("camera gone")), 1}};
    for (const auto& c : cases) {
        services.Analytics->Errors.clear();
        if (c.failure) lists.Scanner->Answers = {c.failure};
        RunSync(list->ScanWithPermissionAsync());
        EXPECT_EQ(services.Analytics->Errors.size(), c.reports) << c.name;
        EXPECT_FALSE(list->IsScanning()) << c.name;
        EXPECT_TRUE(errors.isEmpty()) << c.name;
    }
}

// The lists are created in the order B, C, A, so the offered names show sorting and not the order
// of creation. Right after creation the new list must be current, empty and no longer busy.
TEST_F(SavedListTest, CreatedListIsShownOnceItExistsAndListNamesAreSorted) {
    Save(MakeProduct(81, QStringLiteral("Flour"), 1.0), 1);
    auto list = MakeList();
    RunSync(list->LoadAsync());

    RunSync(list->CreateList(QStringLiteral("B")));
    EXPECT_EQ(list->CurrentListName(), "B");
    EXPECT_EQ(list->ListName(), "B");
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_FALSE(list->IsBusy());
    RunSync(list->CreateList(QStringLiteral("C")));
    RunSync(list->CreateList(QStringLiteral("A")));

    QStringList offered;
    list->ChooseListAction = [&offered](const QStringList& names) { offered = names; };
    RunSync(list->ChooseListAsync());
    EXPECT_EQ(offered, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                    StringResources::DefaultListName()}));
}

// Both tasks rebuild the same rows, so running them interleaved could show a row twice or drop it.
// The expected result is that of one clean load.
TEST_F(SavedListTest, LoadAndRefreshRunOneAtATime) {
    Save(MakeProduct(91, QStringLiteral("Pasta"), 1.0), 1);
    Save(MakeProduct(92, QStringLiteral("Sauce"), 2.0), 1);
    auto list = MakeList();
    RunSync(list->LoadAsync());
    // The delay keeps the load in its fetch long enough for the refresh to be started while it is
    // still under way. Without it the two tasks might simply run one after the other.
    lists.Scripted->ForProductsDelay = std::chrono::milliseconds(20);

    auto load = list->LoadAsync();
    auto refresh = list->RefreshAsync();
    RunSync(std::move(load));
    RunSync(std::move(refresh));

    EXPECT_EQ(Ids(*list), (QList<qint64>{91, 92}));
    EXPECT_FALSE(list->IsBusy());

    // After a good load, a failing refresh must add an alert, clear the busy flag and leave the
    // rows that were already there.
    lists.Scripted->ForProductsFailure = std::make_exception_ptr(std::runtime_error("offline"));
    RunSync(list->RefreshAsync());
    EXPECT_EQ(errors.size(), 1) << "a refresh that cannot fetch raises the retry alert";
    EXPECT_FALSE(list->IsBusy());
    EXPECT_EQ(Ids(*list), (QList<qint64>{91, 92}));
}

// Goes through a successful share, a failure at the service, a failure at the hand-over of the
// link, and an empty list. The counters are never reset, so they rise by one with each failure.
TEST_F(SavedListTest, ShareSendsTheLinkOrReportsTheFailureAndHasItemsFollowsTheRows) {
    Save(MakeProduct(101, QStringLiteral("Soap"), 1.0), 3);
    auto list = MakeList();
    RunSync(list->LoadAsync());
    QSignalSpy failed(list.get(), &ProductListViewModel::ShareFailed);

    RunSync(list->ShareListAsync());
    ASSERT_EQ(lists.Shares->Shares.size(), 1);
    EXPECT_EQ(lists.Shares->Shares[0].Link, ProductListViewModel::ShareLinkPrefix + "share-1");
    // The entries handed to the service carry the stored quantity of 3, not just the product.
    EXPECT_EQ(lists.Lists->Shared.value(0).value(0)->Quantity, 3);
    EXPECT_EQ(failed.count(), 0);

    // A failure, of the service or of the link's hand-over, is told once (ShareFailed, the page's
    // one alert), never as the load's retry alert, and is reported.
    lists.Lists->ShareFailure = std::make_exception_ptr(std::runtime_error("no network"));
    RunSync(list->ShareListAsync());
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(services.Analytics->Errors.size(), 1);
    EXPECT_TRUE(list->IsReady());
    EXPECT_TRUE(list->HasItems());

    lists.Lists->ShareFailure = nullptr;
    lists.Shares->Failure = std::make_exception_ptr(std::runtime_error("no share sheet"));
    RunSync(list->ShareListAsync());
    EXPECT_EQ(failed.count(), 2);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(services.Analytics->Errors.size(), 2);
    lists.Shares->Failure = nullptr;

    // Sharing after the list was cleared must not set HasItems again or write entries back to the
    // database.
    RunSync(list->ClearListAsync());
    RunSync(list->ShareListAsync());
    EXPECT_FALSE(list->HasItems()) << "an empty list has no items after sharing";
    EXPECT_TRUE(Stored().isEmpty());
}

// No navigation is set, so the page is created but cannot be pushed, and the call throws. The page
// must be released again and the busy flag cleared on that path, otherwise the list would stay
// blocked after the error.
TEST_F(SavedListTest, ShowStoresClearsBusyAlsoWhenItFails) {
    auto list = MakeList();
    EXPECT_THROW(RunSync(list->ShowStoresAsync()), std::logic_error) << "no navigation";
    EXPECT_FALSE(list->IsBusy());
    EXPECT_TRUE(list->IsShowingSubPage());
    EXPECT_EQ(services.Pages->Operations(),
              (QStringList{QStringLiteral("CreateFeaturePage10"), QStringLiteral("ReleasePage")}));
}

// The database starts without any list, so the single name shows that the view model creates the
// current list itself. The constructor starts that work without a task to wait for, hence the
// event processing before the first check.
TEST_F(SavedListTest, SavedListsCreateTheCurrentListAndReloadWithoutDuplicates) {
    auto saved = std::make_unique<SavedListsViewModel>();
    QCoreApplication::processEvents();
    ASSERT_EQ(saved->ListNames()->Count(), 1);
    EXPECT_EQ(saved->ListNames()->At(0), StringResources::DefaultListName());

    // A null entry creates the list without putting a product in it.
    RunSync(lists.RealLists->AddOrIncrementAsync(nullptr, QStringLiteral("Party")));
    QObject sender;
    toolkit::MessagingCenter::Send(&sender, AppConstants::ReloadMessage);
    // Sent twice before events are processed, so that two reloads are pending together. Appending
    // names without replacing the old ones would show them more than once.
    toolkit::MessagingCenter::Send(&sender, AppConstants::ReloadMessage);
    QCoreApplication::processEvents();
    EXPECT_EQ(saved->ListNames()->Items(),
              (std::vector<QString>{StringResources::DefaultListName(), QStringLiteral("Party")}));

    // The message still goes out after the view model is destroyed, which checks that its
    // subscription ended with it.
    saved.reset();
    EXPECT_NO_THROW(toolkit::MessagingCenter::Send(&sender, AppConstants::ReloadMessage));
}

TEST_F(SavedListTest, SavedListsFollowTheNewListPageAndSelectOrDeleteLists) {
    auto saved = std::make_unique<SavedListsViewModel>();
    auto navigation = std::make_shared<testsupport::RecordingNavigationWrapper>();
    saved->SetNavigation(navigation);
    // Only observes the page's view model and does not keep it alive. The pointer becomes null
    // when the object is destroyed, so the assertion after NewListAsync also proves that the page
    // still holds its view model.
    QPointer<ProductListViewModel> page;
    services.Pages->SetViewModelCreator<ProductListViewModel>(QStringLiteral("CreateProductListPage"), [&page] {
        auto viewModel = std::make_shared<ProductListViewModel>();
        page = viewModel.get();
        return viewModel;
    });
    RunSync(saved->NewListAsync());
    ASSERT_TRUE(page);
    EXPECT_EQ(navigation->Calls, QStringList{QStringLiteral("Push")});

    // The new list page creates its list and makes it current: the names follow.
    RunSync(page->CreateList(QStringLiteral("Weekend")));
    QCoreApplication::processEvents();
    EXPECT_EQ(saved->LinkedValue(), "Weekend");
    EXPECT_TRUE(saved->ListNames()->Contains(QStringLiteral("Weekend")));

    // Selecting a list makes it current and returns to the previous page. Deleting that current
    // list below must then move the current name back to the default list, as the name would
    // otherwise point to a list that is gone.
    RunSync(saved->SelectListAsync(QStringLiteral("Weekend")));
    EXPECT_EQ(lists.CurrentList->GetCurrentListName(), "Weekend");
    EXPECT_EQ(navigation->Calls.last(), "Pop");

    RunSync(saved->DeleteListAsync(QStringLiteral("Weekend")));
    EXPECT_FALSE(saved->ListNames()->Contains(QStringLiteral("Weekend")));
    EXPECT_EQ(lists.CurrentList->GetCurrentListName(), StringResources::DefaultListName());
}

class SharedListTest : public SavedListTest {
protected:
    // Also registers a product for each line with the scripted service, since loading a shared
    // list fetches the products by id. A test that wants a missing or different product has to
    // change the registrations after this call.
    std::shared_ptr<DataRecord16> SharedOf(const QList<std::pair<qint64, int>>& lines) {
        auto shared = std::make_shared<DataRecord16>();
        shared->Info2 = QStringLiteral("From Ada");
        for (const auto& [id, quantity] : lines) {
            auto line = std::make_shared<DataRecord17>();
            line->ProductId = id;
            line->Quantity = quantity;
            shared->SharedEntries.append(line);
            lists.Scripted->Products.insert(id, MakeProduct(id, QStringLiteral("P%1").arg(id), 1.0));
        }
        return shared;
    }
    // Every view model made here shares the fixture's recorder, so a test can tell from its calls
    // whether the page was closed after a save or stayed open.
    std::unique_ptr<FeatureViewModel04> MakeShared() {
        auto viewModel = std::make_unique<FeatureViewModel04>();
        viewModel->SetNavigation(navigation);
        QObject::connect(viewModel.get(), &BaseViewModel::Error, viewModel.get(),
                         [this](QObject*, const ViewModelErrorEventArgs& args) { errors.append(args); });
        return viewModel;
    }
    std::shared_ptr<testsupport::RecordingNavigationWrapper> navigation =
        std::make_shared<testsupport::RecordingNavigationWrapper>();
};

// Follows a shared list from loading to saving. The quantities 2, 1 and 5 must arrive unchanged
// under the new name, the three products are fetched with one request, and after the save the page
// closes, the new list is current and one reload message is sent.
TEST_F(SharedListTest, SharedQuantitiesAreSavedAsTheyWere) {
    lists.Lists->SharedList = SharedOf({{201, 2}, {202, 1}, {203, 5}});
    auto shared = MakeShared();
    QSignalSpy loaded(shared.get(), &FeatureViewModel04::SharedListLoaded);
    RunSync(shared->LoadSharedListAsync(QStringLiteral("abc")));
    ASSERT_EQ(loaded.count(), 1);
    // The second argument of the signal carries the name of the shared list.
    EXPECT_EQ(loaded[0][1].value<SingleValueItem>().Value.toString(), "From Ada");
    EXPECT_EQ(lists.Scripted->ForProductsCalls.value(0), (std::pair<QList<qint64>, int>{{201, 202, 203}, 0}));

    QObject reloads;
    int reloaded = 0;
    toolkit::MessagingCenter::Subscribe(&reloads, AppConstants::ReloadMessage, [&reloaded](QObject*) { ++reloaded; });
    RunSync(shared->SaveAsync(QStringLiteral("Copy")));
    EXPECT_EQ(navigation->Calls, QStringList{QStringLiteral("Pop")});
    EXPECT_EQ(reloaded, 1);
    EXPECT_EQ(lists.CurrentList->GetCurrentListName(), "Copy");
    EXPECT_EQ(Stored(), (QList<std::pair<qint64, int>>{{201, 2}, {202, 1}, {203, 5}}));
    EXPECT_TRUE(errors.isEmpty());
}

// Saving under an existing name must not merge the shared entries into that list. The customer is
// warned once, the current list stays as it was, and the page remains open so another name can be
// chosen.
TEST_F(SharedListTest, ATakenNameWarnsAndSavesNothing) {
    RunSync(lists.RealLists->AddOrIncrementAsync(nullptr, QStringLiteral("Taken")));
    lists.Lists->SharedList = SharedOf({{211, 2}});
    auto shared = MakeShared();
    int warnings = 0;
    shared->ShowWarningAction = [&warnings] { ++warnings; };
    RunSync(shared->LoadSharedListAsync(QStringLiteral("abc")));
    lists.Lists->Added.clear();

    RunSync(shared->SaveAsync(QStringLiteral("Taken")));

    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(lists.Lists->Added.isEmpty());
    EXPECT_NE(lists.CurrentList->GetCurrentListName(), "Taken");
    EXPECT_TRUE(navigation->Calls.isEmpty()) << "the page stays";
}

// The errors add up over the test: one for the failed load, one for saving without a loaded list,
// and none for the retry and the save after it. The first save must write nothing, not even an
// empty list under the name "Early".
TEST_F(SharedListTest, FailedLoadClearsTheFlagAndSavingItFailsCleanlyUntilARetryWorks) {
    lists.Lists->SharedListFailure = std::make_exception_ptr(std::runtime_error("offline"));
    auto shared = MakeShared();
    RunSync(shared->LoadSharedListAsync(QStringLiteral("abc")));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(shared->IsLoadingSharedList());
    EXPECT_TRUE(shared->IsNotLoadingSharedList());

    RunSync(shared->SaveAsync(QStringLiteral("Early")));
    EXPECT_EQ(errors.size(), 2) << "saving before the list loaded fails cleanly";
    EXPECT_TRUE(lists.Lists->Added.isEmpty());

    lists.Lists->SharedListFailure = nullptr;
    lists.Lists->SharedList = SharedOf({{221, 4}});
    RunSync(shared->LoadSharedListAsync(QStringLiteral("abc")));
    EXPECT_EQ(errors.size(), 2);
    RunSync(shared->SaveAsync(QStringLiteral("Later")));
    // Stored reads the current list, so this also shows that the save made "Later" current.
    EXPECT_EQ(Stored(), (QList<std::pair<qint64, int>>{{221, 4}}));
}

TEST_F(SharedListTest, ASharedListWhoseProductsCannotBeFetchedIsNotLoadedAndSavesNothing) {
    lists.Lists->SharedList = SharedOf({{241, 2}, {242, 1}});
    auto shared = MakeShared();
    QSignalSpy loaded(shared.get(), &FeatureViewModel04::SharedListLoaded);
    // The fetch waits; the service then refuses it, as it answers a request it cannot serve.
    lists.Scripted->HoldNextForProducts = true;
    auto loading = shared->LoadSharedListAsync(QStringLiteral("abc"));
    ASSERT_TRUE(lists.Scripted->IsHoldingForProducts());
    EXPECT_TRUE(shared->IsLoadingSharedList());
    lists.Scripted->ForProductsRefused = true;
    lists.Scripted->ReleaseForProducts();
    RunSync(std::move(loading));

    EXPECT_EQ(loaded.count(), 0) << "not announced as loaded";
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(shared->IsLoadingSharedList());

    RunSync(shared->SaveAsync(QStringLiteral("Copy")));
    EXPECT_EQ(errors.size(), 2) << "saving an unloaded list fails cleanly";
    EXPECT_TRUE(lists.Lists->Added.isEmpty());
    EXPECT_FALSE(RunSync(lists.RealLists->ContainsAsync(QStringLiteral("Copy"))));
    EXPECT_TRUE(navigation->Calls.isEmpty()) << "the page stays for a retry";

    // A retry that is answered loads the list, and a later failed one forgets it again.
    lists.Scripted->ForProductsRefused = false;
    RunSync(shared->LoadSharedListAsync(QStringLiteral("abc")));
    EXPECT_EQ(loaded.count(), 1);
    lists.Scripted->ForProductsRefused = true;
    RunSync(shared->LoadSharedListAsync(QStringLiteral("abc")));
    // The load before this one had succeeded, so saving would work if its result were kept.
    // Nothing may be saved after the failed load, since the page no longer shows a loaded list.
    RunSync(shared->SaveAsync(QStringLiteral("Copy")));
    EXPECT_TRUE(lists.Lists->Added.isEmpty());
}

// Builds a mismatch between the fetched product and the shared entries. Product and entry both
// have id 232 during the load, so that step matches; the entry's id is changed to 231 only
// afterwards. The one expected error therefore belongs to the save, which must stop before it
// stores anything.
TEST_F(SharedListTest, AProductWithoutASharedEntryFailsCleanly) {
    lists.Lists->SharedList = SharedOf({{231, 1}});
    lists.Scripted->Products.insert(232, MakeProduct(232, QStringLiteral("Stray"), 1.0));
    lists.Lists->SharedList->SharedEntries[0]->ProductId = 232;  // the service answers another product
    lists.Scripted->Products.remove(231);
    auto shared = MakeShared();
    RunSync(shared->LoadSharedListAsync(QStringLiteral("abc")));
    lists.Scripted->Products.insert(231, MakeProduct(231, QStringLiteral("Other"), 1.0));
    lists.Lists->SharedList->SharedEntries[0]->ProductId = 231;

    RunSync(shared->SaveAsync(QStringLiteral("Mixed")));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(lists.Lists->Added.isEmpty());
}

}  // namespace
