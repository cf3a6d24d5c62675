/*
 * Drives the page of saved lists through taps and checks the effect in three places: the list
 * services, the navigation depth and the alerts asked for. OpenWith stores the lists before it
 * shows the page and returns once the rows are there, so a test can tap at once. With the page
 * open the navigation depth is 2; choosing a row brings it to 1 and opening the page for a new
 * list brings it to 3.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>

#include "app/pages/FeaturePage09.h"
#include "app/shell/StringResources.h"
#include "tests/pages/ListPagesScreen.h"
#include "tests/support/TestAlertPresenter.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;
using testsupport::WaitUntil;

class TextEntryListPageTest : public listpages::ListPagesScreen {
protected:
    // Each name passed must give a row of its own, since the wait compares the row count with the
    // number of names. The check is EXPECT_TRUE because the ASSERT macros return without a value
    // and cannot be used in a function that returns a pointer.
    FeaturePage09* OpenWith(const QStringList& names) {
        for (const QString& name : names) RunSync(lists->RealLists->AddOrIncrementAsync(nullptr, name));
        auto* page = Show(new FeaturePage09());
        EXPECT_TRUE(WaitUntil([&] { return page->EntryList()->property("count").toInt() == names.size(); }));
        return page;
    }

    // Counts up from 0 until a row is not found, so the rows must be numbered without gaps. With
    // EntryRow_0 and EntryRow_1 present, the search for EntryRow_2 finds nothing and two names are
    // returned.
    QStringList RowNames() {
        QStringList names;
        for (int i = 0;; ++i) {
            QQuickItem* row = Find(QStringLiteral("EntryRow_%1").arg(i));
            if (!row) return names;
            names << TextOf(QStringLiteral("EntryName"), row);
        }
    }
};

TEST_F(TextEntryListPageTest, ShowsOneRowPerSavedListUnderItsTitle) {
    FeaturePage09* page = OpenWith({"Garden", "Party"});
    EXPECT_EQ(page->Title(), StringResources::FeaturePage09Title());
    EXPECT_EQ(RowNames(), (QStringList{"Garden", "Party"}));
    EXPECT_EQ(TextOf(QStringLiteral("NewListButton")), StringResources::FeaturePage09ActionText());
}

// A row tap hands the name over (the saved lists page then goes back); while the view model is
// busy the tap does nothing and the row stays selected.
TEST_F(TextEntryListPageTest, ARowTapChoosesTheListUnlessTheViewModelIsBusy) {
    FeaturePage09* page = OpenWith({"Garden", "Party"});
    // The current list starts as the one in row 0, so that a tap on row 1 that got through would
    // be visible as a change to "Party".
    lists->CurrentList->SetCurrentListName(QStringLiteral("Garden"));
    page->ViewModel()->SetIsBusy(true);
    Tap(Find(QStringLiteral("EntryRow_1")));
    // Nothing is meant to happen, so there is no condition to wait for. Running the event loop
    // gives an unwanted navigation the chance to show itself before the checks.
    testsupport::SpinEventLoop();
    EXPECT_EQ(page->EntryList()->property("currentIndex").toInt(), 1) << "the row stays selected";
    EXPECT_EQ(lists->CurrentList->GetCurrentListName(), QStringLiteral("Garden"));
    EXPECT_EQ(navigation->Depth(), 2);

    page->ViewModel()->SetIsBusy(false);
    // Going back may delete the page. The guarded pointer turns null in that case, and the checks
    // on the page below are then skipped instead of reading a deleted object.
    QPointer<FeaturePage09> guard(page);
    Tap(Find(QStringLiteral("EntryRow_1")));
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 1; }));
    EXPECT_EQ(lists->CurrentList->GetCurrentListName(), QStringLiteral("Party"));
    if (guard) {
        EXPECT_EQ(guard->EntryList()->property("currentIndex").toInt(), -1) << "the selection was cleared";
        EXPECT_TRUE(guard->EntryList()->isEnabled());
        EXPECT_FALSE(guard->ViewModel()->IsBusy());
    }
}

// The row icon asks, naming the list; only accept deletes it.
TEST_F(TextEntryListPageTest, TheRowIconDeletesTheListOnlyAfterAConfirmationNamingIt) {
    FeaturePage09* page = OpenWith({"Garden", "Party"});
    testsupport::TestAlertPresenter alerts;
    // Cancel comes first because it must leave the list in place for the second pass, which then
    // deletes it.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accept" : "cancel");
        // The icon is looked up inside row 0, since the other row has an icon of the same name.
        Tap(Find(QStringLiteral("EntryIcon"), Find(QStringLiteral("EntryRow_0"))));
        ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
        EXPECT_EQ(alerts.Requests().back().Title, QStringLiteral("Remove “Garden”?"));
        EXPECT_EQ(alerts.Requests().back().Message, StringResources::EntryConfirmText());
        if (accept)
            alerts.Accept();
        else
            alerts.Cancel();
        // Asks the list service and not the page, so the check is about what is stored and not
        // about what is drawn.
        const auto kept = [&] { return RunSync(lists->Lists->GetListsAsync()).contains(QStringLiteral("Garden")); };
        // A deletion can be waited for, but a cancel has no visible end, so that branch lets 50 ms
        // pass in which a wrong deletion could happen.
        if (accept)
            EXPECT_TRUE(WaitUntil([&] { return !kept(); }));
        else
            testsupport::SpinEventLoop(std::chrono::milliseconds(50));
        EXPECT_EQ(kept(), !accept);
    }
    EXPECT_EQ(navigation->Depth(), 2) << "no row was chosen";
    // The rows must follow the deletion too: the count goes from 2 to 1 on the page that is still
    // open.
    ASSERT_TRUE(WaitUntil([&] { return page->EntryList()->property("count").toInt() == 1; }));
}

TEST_F(TextEntryListPageTest, TheButtonOpensAPageForANewList) {
    OpenWith({"Garden"});
    Tap(Find(QStringLiteral("NewListButton")));
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 3; }));
    EXPECT_EQ(services.Pages->Operations(), QStringList{"CreateProductListPage"});
}

}  // namespace
