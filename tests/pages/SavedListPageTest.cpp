/*
 * Opens a ProductListPage within the ListPagesScreen fixture and checks what a user would see of
 * it: panels, header, toolbar, sheets, prompts and alerts. The tests arrange rows, settings and
 * scripted failures through `lists`, wait for the view model to be ready, and then mostly execute
 * its commands. A TestAlertPresenter answers what the page asks, either from answers queued before
 * the command or while a request is pending. Work runs on the event loop, so results are read
 * after a wait on a condition or a spin of the loop. Table tests share one set of services, so a
 * case must undo or reset what the next one depends on.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>

#include "app/pages/PageFactory.h"
#include "app/pages/ProductListPage.h"
#include "app/shell/AppConstants.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "core/entities/NumberValue.h"
#include "tests/pages/ListPagesScreen.h"
#include "tests/support/TestAlertPresenter.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/messaging/MessagingCenter.h"
#include "toolkit/ui/ToolbarItem.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;
using testsupport::WaitUntil;
using toolkit::ui::AlertAnswer;
using toolkit::ui::AlertKind;

// Reduces a toolbar to its captions in order, so that one comparison covers which items are there,
// their order and the absence of extra ones.
QStringList Texts(const QList<toolkit::ui::ToolbarItem*>& items) {
    QStringList texts;
    for (const auto* item : items) texts << item->Text();
    return texts;
}

// Sets the id, which the saved store setting is matched against, and the name the header draws;
// other fields keep their defaults.
std::shared_ptr<Store> MakeStore(int id, const QString& name) {
    auto store = std::make_shared<Store>();
    store->Id = id;
    store->Name = name;
    return store;
}

// Adds to the screen fixture a way to open the page fully loaded, and the captions from which the
// expected toolbars are put together.
class SavedListPageTest : public listpages::ListPagesScreen {
protected:
    // Without a name the page takes the current list. The wait is an EXPECT because a gtest ASSERT
    // cannot be used in a function that returns a value: a timeout is recorded as a failure, but
    // the page is still returned and the test runs on.
    ProductListPage* Open(const std::optional<QString>& listName = std::nullopt) {
        auto* page = Show(new ProductListPage(listName));
        EXPECT_TRUE(WaitUntil([page] { return page->ViewModel()->IsReady(); }));
        return page;
    }

    // Asks the lists service rather than the page. The names come in the key order of the
    // container, and the chooser test compares them one for one with the buttons of the sheet.
    QStringList ListNames() {
        const ProductLists all = RunSync(lists->Lists->GetListsAsync());
        return all.keys();
    }

    // These are instance fields, so the texts are read when the fixture object of a test is built
    // and not during static initialisation.
    const QString sort = StringResources::ToolbarSortText();
    const QString share = StringResources::ToolbarShareText();
    const QString clear = StringResources::ToolbarClearText();
    const QString scan = StringResources::ToolbarScanText();
    const QString choose = StringResources::ToolbarListsText();
    const QString del = StringResources::ToolbarDeleteListText();
};

// The page as it comes up for a list with rows or none, with a chosen store or none: which panel
// shows, what the header says, and the toolbar after the first load.
TEST_F(SavedListPageTest, ShowsTheListTheHeaderAndTheToolbarForWhatTheListHolds) {
    // Each case's list is made beside those of the cases before it: the first is the only list.
    const struct {
        const char* name;
        // With 0 nothing is saved under the case's name, and the page has to come up with the
        // empty panel.
        int rows;
        // Decides the saved store setting: 105 when true, 0 when false.
        bool store;
        bool another;  // another list exists, so this one may be deleted
    } cases[] = {{"two rows with a store", 2, true, false},
                 {"two rows without a store", 2, false, true},
                 {"empty", 0, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString listName = QString::fromLatin1(c.name);
        // Two rows become ids 4100000001 and 4100000002, named "Product 0" and "Product 1". The
        // next case uses the same ids again, but in a list of its own name, so the row count stays
        // that of the case.
        for (int i = 0; i < c.rows; ++i)
            Save(4100000001 + i, QStringLiteral("Product %1").arg(i), 10.0 + i, 2, listName);
        lists->StoreList->StoreList = {MakeStore(105, QStringLiteral("Brevinkart Ekeby"))};
        // Store 105 is on offer in every case, so the setting alone decides what the header shows:
        // 105 finds the store, 0 finds none.
        lists->Settings->SetValue(SettingsKeys::MyStoreKey, NumberValue(c.store ? 105 : 0));

        ProductListPage* page = Open(listName);
        ProductListViewModel* viewModel = page->ViewModel();
        EXPECT_EQ(lists->CurrentList->GetCurrentListName(), listName) << "the page's list became the current one";
        EXPECT_EQ(page->TitleLabel()->property("text").toString(), listName);
        EXPECT_EQ(page->Title(), StringResources::ProductListPageTitle()) << "the bar's title";
        EXPECT_EQ(page->EmptyPanel()->isVisible(), c.rows == 0);
        EXPECT_EQ(page->ListPanel()->isVisible(), c.rows > 0);
        // Deleting comes last and only where another list exists. Adding an empty QStringList
        // changes nothing, so the cases expect five, six and three items in turn.
        const QStringList last = c.another ? QStringList{del} : QStringList{};
        if (c.rows == 0) {
            EXPECT_EQ(Texts(page->ToolbarItems()), (QStringList{scan, choose} + last));
            EXPECT_EQ(TextOf("EmptyListButton"), StringResources::EmptyListButtonText());
        } else {
            EXPECT_EQ(Texts(page->ToolbarItems()), (QStringList{sort, share, clear, scan, choose} + last));
            EXPECT_EQ(page->EntriesList()->property("count").toInt(), c.rows);
            QQuickItem* list = page->EntriesList();
            // The header and the rows are looked up beneath the list item, because they are drawn
            // as part of it.
            EXPECT_EQ(TextOf("ListNameLabel", list), listName);
            EXPECT_EQ(TextOf("TotalLabel", list), viewModel->TotalText());
            EXPECT_FALSE(viewModel->TotalText().isEmpty());
            EXPECT_EQ(TextOf("CheckedTotalLabel", list), viewModel->CheckedTotalText());
            // TextOf is expected to give "<not shown>" for the label that does not apply. Checking
            // both labels shows that the right one is up and that the other is not up beside it.
            EXPECT_EQ(TextOf("StoreNameLabel", list),
                      c.store ? QStringLiteral("Brevinkart Ekeby") : QStringLiteral("<not shown>"));
            EXPECT_EQ(TextOf("NoStoreLabel", list),
                      c.store ? QStringLiteral("<not shown>") : StringResources::NoStoreSelectedText());
            // Just one of the two links may be found: the change link with a store, the choose
            // link without one.
            EXPECT_EQ(Find("ChangeStoreLink", list) != nullptr, c.store);
            EXPECT_EQ(Find("ChooseStoreLink", list) != nullptr, !c.store);
            EXPECT_EQ(TextOf("NameLabel", list), QStringLiteral("Product 0")) << "the rows are drawn";
        }
        // Takes the case's page off, so that the next case does not open on top of a page for the
        // previous list.
        RunSync(navigation->PopAsync(false));
    }
}

// The toolbar follows the view model's state: the list items while the list has rows, the page
// items always and last; nothing before the first state; a repeat changes nothing.
TEST_F(SavedListPageTest, TheToolbarFollowsTheListsState) {
    // The flags are kept apart rather than as one value, because some cases need both of them
    // false.
    struct State {
        bool hasItems;
        bool isEmpty;
    };
    // Neither toolbar has the delete item, as this test saves to a single list.
    const QStringList five{sort, share, clear, scan, choose};
    const QStringList two{scan, choose};
    const struct {
        const char* name;
        // Applied in order, on top of the empty state that the loop sets before every case.
        std::vector<State> states;
        QStringList toolbar;
    } cases[] = {
        {"rows", {{true, false}}, five},
        {"rows, then emptied", {{true, false}, {false, true}}, two},
        {"rows twice", {{true, false}, {true, false}}, five},
        {"empty twice", {{false, true}, {false, true}}, two},
        {"rows, then neither flag (the list items stay)", {{true, false}, {false, false}}, five},
        {"neither flag after empty", {{false, false}}, two},
    };
    // The first load is held so that the page has no state of its own yet.
    lists->Scripted->ForProductsDelay = std::chrono::milliseconds(200);
    Save(4100000001, QStringLiteral("Held"), 1.0);
    // Show is used instead of Open, because Open waits until the view model is ready and the
    // toolbar before the first state could no longer be seen.
    auto* page = Show(new ProductListPage());
    EXPECT_TRUE(page->ToolbarItems().isEmpty()) << "no toolbar before the view model first tells its state";
    // The held load has to end before the flags are set by hand, otherwise its own result could
    // overwrite the state of a case.
    ASSERT_TRUE(WaitUntil([page] { return page->ViewModel()->IsReady(); }));

    ProductListViewModel* viewModel = page->ViewModel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty list.
        viewModel->SetHasItems(false);
        viewModel->SetIsEmpty(true);
        // With neither flag set the toolbar stays as it was. In "rows, then neither flag" it has
        // two items after the reset, five after {true, false} and still five after {false, false};
        // in "neither flag after empty" it keeps the two of the reset.
        for (const State& state : c.states) {
            // HasItems goes first: the state change comes with IsEmpty, and the toolbar built from
            // it must find both flags up to date.
            viewModel->SetHasItems(state.hasItems);
            viewModel->SetIsEmpty(state.isEmpty);  // raises the state change
        }
        EXPECT_EQ(Texts(page->ToolbarItems()), c.toolbar);
    }
    // The last case leaves neither flag set and two items on the toolbar, so the state told by the
    // store change has to keep those two.
    viewModel->SetSelectedStore(MakeStore(7, QStringLiteral("Alder")));
    EXPECT_EQ(Texts(page->ToolbarItems()), two) << "a store change tells the state too";
}

// The list chooser offers the names and a new-list entry, picked by position; the new-list entry
// asks for a name of 3 to 30 characters and one accepted name makes one list.
TEST_F(SavedListPageTest, TheListChooserSwitchesListsOrCreatesOne) {
    // Put together from the page's own prefix and text, so the expected button follows both. The
    // case with a list saved as "+ New list" has the same words on two buttons, which only the
    // position can tell apart.
    const QString newEntry = ProductListPage::NewListPrefix + StringResources::NewListText();
    const QString cancel = StringResources::CancelButtonText();
    const struct {
        const char* name;
        QStringList savedLists;  // besides the current list
        // The last number is the position in the sheet: saved names in key order, then the
        // new-list entry. Alpha, Beta and Weekly take 0 to 2, so Beta is 1; with Alpha and Weekly
        // alone the new-list entry is 2.
        AlertAnswer choice;
        QStringList typed;  // names typed into the prompt, in turn; the last may be cancelled
        bool cancelPrompt;  // the prompt is cancelled after the typed names
        // Left empty where the current list has to stay Weekly.
        QString current;    // the current list afterwards
        // A refused name brings the prompt up again, so "Ab" followed by "Abc" counts 2, and so
        // does a name of 31 characters followed by a cancel.
        int prompts;        // prompts shown
    } cases[] = {
        {"an existing name", {"Alpha", "Beta"}, {true, "Beta", {}, 1}, {}, false, "Beta", 0},
        {"cancel", {"Alpha"}, {false, "Cancel", {}, -1}, {}, false, "", 0},
        {"a list named like the cancel text", {"Cancel"}, {true, "Cancel", {}, 0}, {}, false, "Cancel", 0},
        {"a list named like the new-list entry",
         {"+ New list"},
         {true, "+ New list", {}, 0},
         {},
         false,
         "+ New list",
         0},
        {"the new-list entry, 3 characters", {"Alpha"}, {true, newEntry, {}, 2}, {"Abc"}, false, "Abc", 1},
        {"the new-list entry, 30 characters",
         {},
         {true, newEntry, {}, 1},
         {QString(30, 'x')},
         false,
         QString(30, 'x'),
         1},
        {"2 characters, then 3", {}, {true, newEntry, {}, 1}, {"Ab", "Abc"}, false, "Abc", 2},
        {"31 characters, then cancel", {}, {true, newEntry, {}, 1}, {QString(31, 'y')}, true, "", 2},
        {"the new-list entry, prompt cancelled", {}, {true, newEntry, {}, 1}, {}, true, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the lists of the previous case, since one left behind would shift the button
        // positions. ListNames returns a list of its own, so deleting while looping over it is no
        // trouble.
        for (const QString& name : ListNames()) RunSync(lists->RealLists->DeleteListAsync(name));
        // Has to come before Open, which takes the current list when given no name; the case
        // before may have left another one current, such as Beta.
        lists->CurrentList->SetCurrentListName(QStringLiteral("Weekly"));
        Save(4100000001, QStringLiteral("Milk"), 1.0, 1, QStringLiteral("Weekly"));
        for (const QString& name : c.savedLists) Save(4100000002, QStringLiteral("Bread"), 2.0, 1, name);
        ProductListPage* page = Open();
        const QStringList before = ListNames();

        // A presenter for each case keeps requests and unused answers from running over into the
        // next.
        testsupport::TestAlertPresenter alerts;
        alerts.QueueAnswer(c.choice);
        // Answers are queued in the order the page asks: the sheet, a prompt for each name, and
        // after a name outside 3 to 30 characters the error alert that precedes the next prompt.
        // "Ab" then "Abc" queues sheet, prompt, error, prompt.
        for (const QString& name : c.typed) {
            alerts.QueueAnswer({true, StringResources::AcceptButtonText(), name});
            if (name.size() < ProductListPage::NewListMinLength || name.size() > ProductListPage::NewListMaxLength)
                alerts.QueueAnswer({false, StringResources::PromptErrorButtonText(), {}});
        }
        if (c.cancelPrompt) alerts.QueueAnswer({false, cancel, {}});
        // Cleared only now, so that the count further down takes in what the chooser adds and
        // nothing from setting up the case.
        lists->Lists->Added.clear();
        page->ViewModel()->ChooseListCommand()->Execute();
        const QString expected = c.current.isEmpty() ? QStringLiteral("Weekly") : c.current;
        // Where the list stays Weekly the name matches from the start, so it is the request count
        // that holds the wait until the command has asked.
        ASSERT_TRUE(WaitUntil([&] {
            return alerts.Requests().size() >= 1 && lists->CurrentList->GetCurrentListName() == expected &&
                   page->ViewModel()->IsReady() && !page->ViewModel()->IsBusy();
        }));
        // Gives a surplus prompt or a second creation time to turn up before the requests are
        // counted.
        testsupport::SpinEventLoop();

        const auto& sheet = alerts.Requests().front();
        EXPECT_EQ(sheet.Kind, AlertKind::ActionSheet);
        EXPECT_EQ(sheet.Title, StringResources::ChooseListTitle());
        EXPECT_EQ(sheet.Cancel, cancel);
        EXPECT_EQ(sheet.Buttons.last(), newEntry);
        EXPECT_EQ(sheet.Buttons.mid(0, sheet.Buttons.size() - 1), before) << "every saved list, in order";
        int prompts = 0;
        for (const auto& request : alerts.Requests()) {
            // Skips the sheet and the error alerts for refused names, leaving only the prompts in
            // the count.
            if (request.Kind != AlertKind::Prompt) continue;
            ++prompts;
            EXPECT_EQ(request.Title, StringResources::NewListText());
            EXPECT_EQ(request.Message, StringResources::NewListPromptText());
        }
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_EQ(page->ViewModel()->CurrentListName(), expected);
        // A name that was not among the saved ones must come from the prompt; a picked list or an
        // unchanged Weekly gives false, and then no list may be added.
        const bool created = !before.contains(expected);
        int adds = 0;
        for (const auto& [name, entry] : lists->Lists->Added)
            if (name == expected && !entry) ++adds;
        EXPECT_EQ(adds, created ? 1 : 0) << "one accepted name makes one list";
        EXPECT_EQ(ListNames().size(), before.size() + (created ? 1 : 0));
        RunSync(navigation->PopAsync(false));
    }
}

// The sheet has three buttons for two names, so the new-list entry has to be added to a copy and
// not to the names of the caller.
TEST_F(SavedListPageTest, TheChooserLeavesTheNamesItWasGivenAsTheyWere) {
    ProductListPage* page = Open();
    testsupport::TestAlertPresenter alerts;
    const QStringList names{"Alpha", "Beta"};
    page->ShowListChooser(names);
    // No answer is queued, so the sheet stays pending until it is cancelled below.
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    alerts.Cancel();
    EXPECT_EQ(names, (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(alerts.Requests().front().Buttons.size(), 3);
}

// The sort sheet offers the five orders; a choice is stored and applied, cancel changes nothing.
TEST_F(SavedListPageTest, TheSortChoiceIsStoredAndAppliedCancelChangesNothing) {
    // Zucchini is saved first, so Apples in row 0 after the choice cannot come from the order of
    // saving.
    Save(4100000001, QStringLiteral("Zucchini"), 1.0);
    Save(4100000002, QStringLiteral("Apples"), 2.0);
    ProductListPage* page = Open();
    ProductListViewModel* viewModel = page->ViewModel();
    const int before = viewModel->SortOption();

    testsupport::TestAlertPresenter alerts;
    viewModel->ShowSortOptionsCommand()->Execute();
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    EXPECT_EQ(alerts.Requests().back().Title, StringResources::SortOptionsTitle());
    EXPECT_EQ(alerts.Requests().back().Buttons.size(), 5);
    alerts.Cancel();
    // A cancel that changes nothing leaves no condition to wait for; the loop is run so that a
    // wrong change would have time to show.
    testsupport::SpinEventLoop();
    EXPECT_EQ(viewModel->SortOption(), before);

    viewModel->ShowSortOptionsCommand()->Execute();
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    // The answer carries the button's text as well as its position 0, and 0 is what the option and
    // the setting must hold afterwards.
    alerts.Answer({true, alerts.Requests().back().Buttons.at(0), {}, 0});  // by name
    ASSERT_TRUE(WaitUntil([&] { return viewModel->Items()->At(0)->Name() == QStringLiteral("Apples"); }));
    EXPECT_EQ(viewModel->SortOption(), 0);
    // The fallback of -1 keeps a missing setting from passing for a stored 0.
    EXPECT_EQ(lists->Settings->GetValue(ProductListViewModel::SortOptionKey, -1), 0) << "remembered";
}

// The three messages are answered only while the page is shown; each confirmation runs its
// command on accept only; an item confirmation without a found product asks nothing.
TEST_F(SavedListPageTest, ConfirmationsRunTheirCommandOnAcceptAndOnlyWhileThePageIsShown) {
    Save(4100000001, QStringLiteral("Milk"), 1.0);
    ProductListPage* page = Open();
    ProductListViewModel* viewModel = page->ViewModel();
    testsupport::TestAlertPresenter alerts;

    // Covered by another page: not handled.
    RunSync(navigation->PushAsync(new toolkit::ui::ContentPage(), false));
    viewModel->ClearListCommand()->Execute();
    // A message nobody handles leaves nothing to wait for, so the loop is run before the absence
    // of requests is checked.
    testsupport::SpinEventLoop();
    EXPECT_TRUE(alerts.Requests().empty());
    RunSync(navigation->PopAsync(false));
    // Whatever the return to the page starts has to end first, so that the next command does not
    // meet a busy view model.
    ASSERT_TRUE(WaitUntil([&] { return viewModel->IsReady() && !viewModel->IsBusy(); }));

    // Clear: cancel keeps the rows, accept empties the list.
    viewModel->ClearListCommand()->Execute();
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    EXPECT_EQ(alerts.Requests().back().Title, StringResources::ConfirmActionTitle());
    alerts.Cancel();
    testsupport::SpinEventLoop();
    EXPECT_EQ(viewModel->Items()->Count(), 1);
    viewModel->ClearListCommand()->Execute();
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    alerts.Accept();
    // The rest of the test builds on the empty list: the scanned product has to be its only row at
    // the end.
    ASSERT_TRUE(WaitUntil([&] { return viewModel->IsEmpty(); }));

    // An item confirmation with no product found asks nothing.
    const size_t asked = alerts.Requests().size();
    // Sent directly in the view model's name, before any product is set. The same message with the
    // same code follows below with a product, so the product alone makes the difference.
    toolkit::MessagingCenter::Send(viewModel, AppConstants::ConfirmItemActionMessage, QStringLiteral("7310000000000"));
    testsupport::SpinEventLoop();
    EXPECT_EQ(alerts.Requests().size(), asked);

    // A scanned product is asked about by its name and added on accept.
    auto found = std::make_shared<Product>();
    found->Id = 4100000009;
    found->Name = QStringLiteral("Oat drink");
    // Stored under its id in the scripted service as well as set on the view model, so that a
    // lookup by id after the accept finds it too.
    lists->Scripted->Products.insert(found->Id, found);
    viewModel->SetScannedProduct(found);
    toolkit::MessagingCenter::Send(viewModel, AppConstants::ConfirmItemActionMessage, QStringLiteral("7310000000000"));
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    EXPECT_EQ(alerts.Requests().back().Title, QStringLiteral("Oat drink"));
    EXPECT_EQ(alerts.Requests().back().Message, StringResources::ConfirmItemActionText());
    alerts.Accept();
    ASSERT_TRUE(WaitUntil([&] { return viewModel->Items()->Count() == 1 && viewModel->IsReady(); }));
    EXPECT_EQ(viewModel->Items()->At(0)->Name(), QStringLiteral("Oat drink"));
}

TEST_F(SavedListPageTest, DeletingTheListAsksByItsName) {
    // Opening by name also makes Party the current list, which is what the last check reads after
    // the cancel.
    ProductListPage* page = Open(QStringLiteral("Party"));
    testsupport::TestAlertPresenter alerts;
    // Queued before the command runs, so the question is cancelled as soon as it is asked and the
    // test waits for a request, not for a pending one.
    alerts.QueueAnswer({false, StringResources::CancelButtonText(), {}});
    page->ViewModel()->DeleteListCommand()->Execute();
    ASSERT_TRUE(WaitUntil([&] { return alerts.Requests().size() == 1; }));
    EXPECT_EQ(alerts.Requests().front().Message, QStringLiteral("Delete the list “Party”?"));
    EXPECT_EQ(alerts.Requests().front().Title, QString());
    testsupport::SpinEventLoop();
    EXPECT_EQ(lists->CurrentList->GetCurrentListName(), QStringLiteral("Party")) << "cancel deletes nothing";
}

// A refused camera shows the permission alert; a failed share shows one alert and keeps the page;
// the retry alert of a failed load loads again on accept and goes back on cancel.
TEST_F(SavedListPageTest, PermissionAndFailuresAreShownAndRetryLoadsAgain) {
    Save(4100000001, QStringLiteral("Milk"), 1.0);
    ProductListPage* page = Open();
    ProductListViewModel* viewModel = page->ViewModel();
    testsupport::TestAlertPresenter alerts;

    // Set after the page has opened: the status counts when the scan command runs, not when the
    // page loads.
    lists->Permissions->Statuses.insert(toolkit::Permission::Camera, toolkit::PermissionStatus::Denied);
    viewModel->ScanCommand()->Execute();
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    EXPECT_EQ(alerts.Requests().back().Title, StringResources::PermissionAlertTitle());
    EXPECT_EQ(alerts.Requests().back().Message, StringResources::PermissionAlertMessage());
    alerts.Cancel();

    // The depth and the request count are noted here, so that the permission alert above is not
    // counted against the share.
    const auto depth = navigation->Depth();
    const auto asked = alerts.Requests().size();
    lists->Lists->ShareFailure = std::make_exception_ptr(std::runtime_error("offline"));
    viewModel->ShareListCommand()->Execute();
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    // Runs the loop on after the first alert, so that a second one for the same failure would be
    // counted.
    testsupport::SpinEventLoop();
    ASSERT_EQ(alerts.Requests().size(), asked + 1) << "one failure, one alert";
    EXPECT_EQ(alerts.Requests().back().Title, StringResources::ErrorAlertTitle());
    EXPECT_EQ(alerts.Requests().back().Accept, QString()) << "a single button";
    // An alert with one button carries its text as Cancel and leaves Accept empty.
    EXPECT_EQ(alerts.Requests().back().Cancel, StringResources::AcceptButtonText());
    alerts.Accept();
    testsupport::SpinEventLoop();
    EXPECT_EQ(navigation->Depth(), depth) << "the list stays";
    EXPECT_TRUE(viewModel->HasItems());

    // A load that cannot fetch the products shows the stored rows and the retry alert: accept loads
    // again, cancel goes back.
    lists->Scripted->ForProductsRefused = true;
    // Started without waiting for its end, because the alert it brings up has to be answered by
    // this same test.
    toolkit::FireAndForget(viewModel->LoadAsync());
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    EXPECT_EQ(alerts.Requests().back().Accept, StringResources::RetryButtonText());
    EXPECT_TRUE(viewModel->HasItems()) << "the stored rows";
    // The refusal is lifted before the accept so that the retry can succeed, and the calls are
    // counted before it so that a higher number must come from the retry.
    lists->Scripted->ForProductsRefused = false;
    const auto loads = lists->Scripted->ForProductsCalls.size();
    alerts.Accept();  // retry
    ASSERT_TRUE(WaitUntil([&] { return lists->Scripted->ForProductsCalls.size() > loads; }))
        << "retry loads the list again";

    // The retry alert's cancel goes back.
    QPointer<ProductListPage> guard(page);
    // The error is handed to the page directly instead of coming from a failing load, so only the
    // answer to the alert is tried here.
    page->OnViewModelError(viewModel, {StringResources::ErrorMessageText(), nullptr, {}});
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    alerts.Cancel();
    // A depth of 1 leaves the root page alone, so the list page has been popped.
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 1; }));
}

// Creating the named page makes Garden current even before it is shown. The second page is made
// without a name and therefore has to come up for Garden as well.
TEST_F(SavedListPageTest, ThePageFactoryMakesThePageForANamedOrTheCurrentList) {
    PageFactory factory;
    auto named = factory.CreateProductListPage(QStringLiteral("Garden"));
    ASSERT_NE(named.Page, nullptr);
    // The factory returns page and view model as a pair; the view model must be the page's own and
    // not a second one.
    EXPECT_EQ(named.ViewModel, qobject_cast<ProductListPage*>(named.Page)->ViewModel());
    EXPECT_EQ(lists->CurrentList->GetCurrentListName(), QStringLiteral("Garden"));
    Show(named.Page);
    auto current = factory.CreateProductListPage(std::nullopt);
    EXPECT_EQ(current.ViewModel->CurrentListName(), QStringLiteral("Garden"));
    Show(current.Page);
    ASSERT_TRUE(WaitUntil([&] { return current.ViewModel->IsReady(); }));
}

}  // namespace
