/*
 * Drives the product list view model end to end, from saved entries through prices and stock
 * fetched over HTTP to changes written back to a database file. One service process is shared by
 * the suite, while each test builds its own folder, network manager, client and list services. The
 * fixture's members depend on each other in declaration order: the base address comes from the
 * running process, and the list services take the members above them. The test saves entries and
 * picks a store before it creates and loads the view model, then reads the database again to check
 * the changes.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/ProductListItemViewModel.h"
#include "app/viewmodels/ProductListViewModel.h"
#include "core/entities/NumberValue.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiServiceA.h"
#include "core/services/ApiSettings.h"
#include "tests/support/NorthContext.h"
#include "tests/support/RunSync.h"
#include "tests/support/SampleServiceProcess.h"
#include "tests/support/SavedListServices.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;

// The saved product list against the sample service and a database file: the rows come with
// the products' current prices and stock, and the row's changes are saved.
class SavedListIntegrationTest : public ::testing::Test {
protected:
    // Runs before the first fixture object is constructed, which the member initializers below
    // rely on when they dereference service_.
    static void SetUpTestSuite() { service_ = std::make_unique<testsupport::SampleServiceProcess>(); }
    static void TearDownTestSuite() { service_.reset(); }

    void SetUp() override { services.RegisterType<ProductListItemViewModel>(); }

    static inline std::unique_ptr<testsupport::SampleServiceProcess> service_;
    testsupport::ViewModelServices services;
    testsupport::TempFolder folder;
    QNetworkAccessManager manager;
    // The lambda sets the base address before the client is constructed. The client keeps company
    // with &manager, so manager has to stay declared above it and is destroyed after it.
    std::shared_ptr<ApiClient> client = [this] {
        ApiSettings::SetBaseAddress(service_->BaseUrl());
        return std::make_shared<ApiClient>(&manager, nullptr);
    }();
    std::shared_ptr<ApiServiceA> api =
        std::make_shared<ApiServiceA>(std::make_shared<testsupport::NorthContext>(), client);
    testsupport::SavedListServices lists{services, folder.FilePath(QStringLiteral("app.db")), api, client};
};

TEST_F(SavedListIntegrationTest, LoadsCurrentPricesStockAndTotalsAndSavesTwoChangesAtOnce) {
    const QList<qint64> ids{4100000001, 4100000008, 4100000015};
    for (qint64 id : ids) {
        auto entry = std::make_shared<ProductListEntry>();
        entry->Product = std::make_shared<Product>();
        entry->Product->Id = id;  // as saved long ago: the number only
        entry->Quantity = 2;
        RunSync(lists.RealLists->AddOrIncrementAsync(entry, lists.CurrentList->GetCurrentListName()));
    }
    auto store = std::make_shared<Store>();
    store->Id = 105;
    store->Name = QStringLiteral("Brevinkart Ekeby");
    lists.StoreList->StoreList = {store};
    lists.Settings->SetValue(SettingsKeys::MyStoreKey, NumberValue(105));

    ProductListViewModel list;
    QList<ViewModelErrorEventArgs> errors;
    // Connected before LoadAsync, so that errors raised during the load are collected too.
    QObject::connect(&list, &BaseViewModel::Error, &list,
                     [&errors](QObject*, const ViewModelErrorEventArgs& args) { errors.append(args); });
    RunSync(list.LoadAsync());

    ASSERT_TRUE(errors.isEmpty());
    EXPECT_EQ(list.InfoHeadline(), "Brevinkart Ekeby");
    ASSERT_EQ(list.Items()->Count(), 3);
    double expected = 0;
    for (const auto& row : *list.Items()) {
        EXPECT_FALSE(row->Name().isEmpty());
        EXPECT_TRUE(row->HasPrice()) << row->ProductId();
        EXPECT_FALSE(row->PriceText().isEmpty());
        EXPECT_EQ(row->StoreNumber(), 105);
        // Stock is requested per row, apart from the list's own load, and has to finish before
        // StockText is read.
        RunSync(row->LoadStatusAsync());
        EXPECT_FALSE(row->StockText().isNull()) << "the stock status arrived";
        expected += row->LineTotal();
    }
    EXPECT_GT(expected, 0);
    EXPECT_EQ(list.TotalText(), QString::number(expected, 'f', 2));
    EXPECT_EQ(list.CheckedTotalText(), "0.00");

    const auto ticked = list.Items()->At(0);
    const auto changed = list.Items()->At(1);
    // The toggle is started but not awaited, so the quantity change on the other row is made
    // before the test has waited for the first save.
    auto tick = ticked->ToggleCheckedAsync();
    changed->SetQuantityText(QStringLiteral("5"));
    RunSync(std::move(tick));
    // The test holds no task for the quantity change, so pending events are run here before the
    // database is read.
    QCoreApplication::processEvents();

    const auto stored = RunSync(lists.RealLists->GetListAsync(lists.CurrentList->GetCurrentListName()));
    ASSERT_EQ(stored.size(), 3);
    // Entries are matched by product number, so the check does not depend on the order in which
    // they are stored.
    for (const auto& entry : stored) {
        if (entry->Product->Id == ticked->ProductId()) {
            EXPECT_TRUE(entry->IsChecked);
        }
        if (entry->Product->Id == changed->ProductId()) {
            EXPECT_EQ(entry->Quantity, 5);
        }
    }
    // Only the ticked row counts here; the row changed to quantity 5 is unticked and adds nothing.
    EXPECT_EQ(list.CheckedTotalText(), QString::number(ticked->LineTotal(), 'f', 2));
}

}  // namespace
