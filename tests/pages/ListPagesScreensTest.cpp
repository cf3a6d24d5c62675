/*
 * Drives the saved-list pages in a window against a sample web service that the fixture owns, and
 * writes a screenshot of each stage. The fixture points the client at that service and hands the
 * real client and API to the base class, which builds the application around them. A test first
 * stores lists and a store choice, then pushes a page and waits until it has loaded, and only then
 * checks items, taps them or takes a picture. Later steps also wait on conditions, since commands
 * and fetches finish through the event loop.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QQuickItem>
#include <QTest>
#include <memory>

#include "app/pages/FeaturePage05.h"
#include "app/pages/FeaturePage09.h"
#include "app/pages/ProductListPage.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "core/entities/NumberValue.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiServiceA.h"
#include "core/services/ApiSettings.h"
#include "sample-service/SampleService.h"
#include "tests/pages/ListPagesScreen.h"
#include "tests/support/NorthContext.h"
#include "tests/support/SampleServiceProcess.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;
using testsupport::WaitUntil;

// The saved-list pages against the sample web service, as the customer sees them, written to
// <build>/screenshots/list-pages-*.png.
class ListPagesScreensTest : public listpages::ListPagesScreen {
protected:
    // Calls `EnglishTexts::SetUp` and not the direct base's `SetUp`, because that one would call
    // `Start()` without arguments and build the application over the scripted service. The base
    // address is set before the client and the API are made.
    void SetUp() override {
        EnglishTexts::SetUp();
        ApiSettings::SetBaseAddress(service.BaseUrl());
        client = std::make_shared<ApiClient>(&manager, nullptr);
        api = std::make_shared<ApiServiceA>(std::make_shared<testsupport::NorthContext>(), client);
        Start(api, client);
    }

    // Saves products by number only, as a list saved long ago: the page fetches their data.
    void SaveNumbers(const QList<qint64>& ids, const QString& listName) {
        // Quantities follow the position in `ids`: the four numbers of `products` are saved with
        // 1, 2, 3 and 4, so the rows can be told apart in a picture.
        int quantity = 1;
        for (qint64 id : ids) {
            auto entry = std::make_shared<ProductListEntry>();
            entry->Product = std::make_shared<Product>();
            entry->Product->Id = id;
            entry->Quantity = quantity++;
            RunSync(lists->RealLists->AddOrIncrementAsync(entry, listName));
        }
    }

    // `Show` only lets queued work run, so the wait covers the fetch from the service. A timeout
    // is recorded with EXPECT, as an ASSERT needs a function returning void, and the page is
    // returned all the same.
    ProductListPage* OpenList(const QString& listName) {
        auto* page = Show(new ProductListPage(listName));
        EXPECT_TRUE(WaitUntil([page] { return page->ViewModel()->IsReady() && !page->ViewModel()->IsBusy(); }));
        return page;
    }

    // The store is in the store list either way; only the saved setting differs, 105 when chosen
    // and 0 when not. The test calls this before it opens a page.
    void UseStore(bool chosen) {
        auto store = std::make_shared<Store>();
        store->Id = 105;
        store->Name = QStringLiteral("Brevinkart Ekeby");
        lists->StoreList->StoreList = {store};
        lists->Settings->SetValue(SettingsKeys::MyStoreKey, NumberValue(chosen ? 105 : 0));
    }

    testsupport::SampleServiceProcess service;
    QNetworkAccessManager manager;
    std::shared_ptr<ApiClient> client;
    std::shared_ptr<ApiServiceA> api;
    const QList<qint64> products{4100000001, 4100000008, 4100000015, 4100000022};
};

// The same list is opened twice, once for each store setting, and each page is popped before the
// next is pushed, so every page loads with the setting made just before it.
TEST_F(ListPagesScreensTest, TheSavedListEmptyAndWithRowsWithAndWithoutAStore) {
    UseStore(false);
    ProductListPage* empty = OpenList(QStringLiteral("Empty list"));
    EXPECT_TRUE(empty->EmptyPanel()->isVisible());
    Shot(QStringLiteral("saved-list-empty"));
    RunSync(navigation->PopAsync(false));

    SaveNumbers(products, QStringLiteral("Weekend"));
    ProductListPage* page = OpenList(QStringLiteral("Weekend"));
    EXPECT_EQ(page->ViewModel()->Items()->Count(), products.size());
    EXPECT_TRUE(Find(QStringLiteral("NoStoreLabel")));
    Shot(QStringLiteral("saved-list-rows-without-store"));
    RunSync(navigation->PopAsync(false));

    UseStore(true);
    page = OpenList(QStringLiteral("Weekend"));
    EXPECT_EQ(TextOf(QStringLiteral("StoreNameLabel")), QStringLiteral("Brevinkart Ekeby"));
    // Checks the second row of four, so the picture holds both checked and unchecked rows. The
    // wait allows for a command that finishes after `Execute` returns.
    page->ViewModel()->Items()->At(1)->ToggleCheckedCommand()->Execute();
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->Items()->At(1)->IsChecked(); }));
    Shot(QStringLiteral("saved-list-rows-with-store"));
}

// The chooser of lists, then the prompt for a new list's name, typed and accepted.
TEST_F(ListPagesScreensTest, TheListChooserAndTheNewListPrompt) {
    SaveNumbers({products.at(0)}, QStringLiteral("Garden"));
    SaveNumbers({products.at(1)}, QStringLiteral("Party"));
    ProductListPage* page = OpenList(QStringLiteral("Garden"));
    page->ViewModel()->ChooseListCommand()->Execute();
    QQuickItem* entry = nullptr;
    // The button name is tied to the two lists saved above; the text check that follows confirms
    // that the button found is the one for a new list.
    ASSERT_TRUE(WaitUntil([&] { return (entry = Find(QStringLiteral("sheetButton_2"))) != nullptr; }));
    EXPECT_EQ(entry->property("text").toString(), ProductListPage::NewListPrefix + StringResources::NewListText());
    Shot(QStringLiteral("list-chooser"));
    Tap(entry);

    QQuickItem* field = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (field = Find(QStringLiteral("promptField"))) != nullptr; }));
    // Key events go to the window, which passes them to the item with focus, so the field is
    // tapped before typing.
    Tap(field);
    for (const char c : std::string("Birthday")) QTest::keyClick(&application->Window(), c);
    Shot(QStringLiteral("new-list-prompt"));
    Tap(Find(QStringLiteral("acceptButton")));
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->CurrentListName() == QStringLiteral("Birthday"); }));
    ASSERT_TRUE(WaitUntil([&] { return page->EmptyPanel()->isVisible() && !page->ViewModel()->IsBusy(); }));
    Shot(QStringLiteral("new-list-created"));
}

// The name dialog for a new list over the saved list.
TEST_F(ListPagesScreensTest, TheNameDialogOverTheSavedList) {
    SaveNumbers(products, QStringLiteral("Weekend"));
    OpenList(QStringLiteral("Weekend"));
    auto* dialog = Show(new FeaturePage05());
    // Nothing is tapped first, so the text arrives only if the dialog gives its name entry the
    // focus when it is shown.
    QTest::keyClick(&application->Window(), 'P');
    QTest::keyClick(&application->Window(), 'i');
    QTest::keyClick(&application->Window(), 'c');
    EXPECT_EQ(dialog->NameEntry()->property("text").toString(), QStringLiteral("Pic"));
    Shot(QStringLiteral("name-dialog-over-list"));
}

// The same product goes into all three lists, so the expected count of 3 is of lists and not of
// products.
TEST_F(ListPagesScreensTest, TheSavedListsPage) {
    for (const char* name : {"Garden", "Party", "Weekend"}) SaveNumbers({products.at(0)}, QString::fromLatin1(name));
    auto* page = Show(new FeaturePage09());
    ASSERT_TRUE(WaitUntil([&] { return page->EntryList()->property("count").toInt() == 3; }));
    Shot(QStringLiteral("saved-lists"));
}

// With the service stopped, the shared list cannot be fetched: the retry alert over the dialog.
TEST_F(ListPagesScreensTest, TheRetryAlertWithTheServiceStopped) {
    // An empty list beneath: rows would ask the stopped service for their stock.
    OpenList(QStringLiteral("Weekend"));
    // Stopped only after `OpenList` has seen the page finish loading; the dialog pushed next is
    // then the one whose fetch fails.
    service.StopAndReadLog();
    Show(new FeaturePage05(QString::fromLatin1(sample::SampleService::kSampleShareId)));
    // Given 25 seconds because the alert comes only after the fetch has failed.
    ASSERT_TRUE(WaitUntil([&] { return Find(QStringLiteral("acceptButton")) != nullptr; }, std::chrono::seconds(25)));
    EXPECT_EQ(TextOf(QStringLiteral("acceptButton")), StringResources::RetryButtonText());
    Shot(QStringLiteral("retry-alert-service-stopped"));
    // Left open: back on the list, a refresh would fail with the service down, as it should.
}

}  // namespace
