/*
 * Checks which child a tabbed page, a carousel and a master-detail page show, and which hooks run
 * when that changes. The RecordingPage children write "+name" and "-name" into one shared log, so
 * the order of hooks can be compared as a list of strings. The containers own their pages and
 * delete removed or replaced ones through the event loop, which is why FlushDeletes comes before a
 * check that a page is gone.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <memory>

#include "tests/toolkit/ui/RecordingPage.h"
#include "toolkit/ui/CarouselPage.h"
#include "toolkit/ui/MasterDetailPage.h"
#include "toolkit/ui/NavigationPage.h"
#include "toolkit/ui/TabbedPage.h"

namespace {

using toolkit::ui::CarouselPage;
using toolkit::ui::MasterDetailPage;
using toolkit::ui::NavigationPage;
using toolkit::ui::Page;
using toolkit::ui::TabbedPage;
using uitest::FlushDeletes;
using uitest::RecordingPage;

class TabsTest : public ::testing::Test {
protected:
    TabsTest() : log(std::make_shared<QStringList>()) {
        for (const char* name : {"one", "two", "three"}) {
            auto* page = new RecordingPage(name, log);
            pages.append(page);
            tabs.AddChild(page);
        }
        // Sent after the children are added, so the first page appears during setup; clearing the
        // log lets a test see just the hooks it causes itself.
        tabs.SendAppearing();
        log->clear();
    }
    // Returns the entries so far and leaves an empty list in the same shared object, which the
    // pages go on writing to.
    QStringList TakeLog() { return std::exchange(*log, {}); }

    std::shared_ptr<QStringList> log;
    TabbedPage tabs;
    // Plain pointers to pages that tabs owns: an entry dangles once its page has been removed and
    // the deferred deletion has run.
    QList<RecordingPage*> pages;
};

TEST_F(TabsTest, TheFirstChildIsCurrentAndOnlyItIsShown) {
    EXPECT_EQ(tabs.CurrentPage(), pages[0]);
    EXPECT_EQ(tabs.CurrentIndex(), 0);
    EXPECT_TRUE(pages[0]->isVisible());
    EXPECT_FALSE(pages[1]->isVisible());
    EXPECT_TRUE(pages[0]->IsAppeared());
    EXPECT_FALSE(pages[1]->IsAppeared());
}

TEST_F(TabsTest, SwitchingTabsTellsTheLeavingPageFirst) {
    tabs.SetCurrentIndex(2);
    EXPECT_EQ(TakeLog(), (QStringList{"-one", "+three"}));
    EXPECT_TRUE(pages[2]->isVisible());
    EXPECT_FALSE(pages[0]->isVisible());

    tabs.SetCurrentPage(pages[2]);
    EXPECT_TRUE(TakeLog().isEmpty()) << "the same page again changes nothing";
}

TEST_F(TabsTest, RemovingTheCurrentTabShowsItsNeighbour) {
    tabs.SetCurrentIndex(1);
    TakeLog();
    QPointer<Page> removed = pages[1];
    // With "two" gone from index 1, "three" moves into its place and becomes current. The removed
    // page is still told that it leaves, before its neighbour is told that it arrives.
    tabs.RemoveChild(pages[1]);
    EXPECT_EQ(tabs.CurrentPage(), pages[2]);
    EXPECT_EQ(TakeLog(), (QStringList{"-two", "+three"}));
    EXPECT_EQ(tabs.Count(), 2);
    FlushDeletes();
    EXPECT_TRUE(removed.isNull());

    // "three" is now last, at index 1 of two, so nothing can move into its place and the selection
    // falls back to index 0.
    tabs.RemoveChild(pages[2]);
    EXPECT_EQ(tabs.CurrentPage(), pages[0]) << "the last tab's neighbour is the one before";
}

TEST_F(TabsTest, PagesThatAreNotChildrenAreRefused) {
    RecordingPage stranger("stranger", log);
    EXPECT_THROW(tabs.SetCurrentPage(&stranger), std::invalid_argument);
    // The three children have the indexes 0 to 2, which makes 3 the first one out of range.
    EXPECT_THROW(tabs.SetCurrentIndex(3), std::out_of_range);
    EXPECT_THROW(tabs.RemoveChild(&stranger), std::invalid_argument);
    EXPECT_THROW(tabs.AddChild(pages[0]), std::invalid_argument);
    EXPECT_EQ(tabs.CurrentPage(), pages[0]);
}

TEST(CarouselPage, ASwipeLandsOnTheNeighbourOnlyWhenItWentFarEnough) {
    auto log = std::make_shared<QStringList>();
    CarouselPage carousel;
    // The width turns positions into pages: at 300 wide the children start at 0, 300 and 600, so
    // index 1 rests at 300.
    carousel.setSize(QSizeF(300, 500));
    for (const char* name : {"a", "b", "c"}) carousel.AddChild(new RecordingPage(name, log));
    carousel.SetCurrentIndex(1);

    struct Case {
        double start, end;
        int expected;
    };
    // The swipes start at the resting position of index 1. A move of 55 in either direction stays
    // and a move of 61 changes the page, so the limit lies between them at this width. The swipe
    // to 900 covers two widths and still lands on 2, the last page.
    for (const Case& swipe : {Case{300, 300, 1}, Case{300, 355, 1}, Case{300, 361, 2}, Case{300, 900, 2},
                              Case{300, 239, 0}, Case{300, 245, 1}}) {
        EXPECT_EQ(carousel.IndexAfterSwipe(swipe.start, swipe.end), swipe.expected)
            << swipe.start << " -> " << swipe.end;
    }
    carousel.SetCurrentIndex(2);
    EXPECT_EQ(carousel.IndexAfterSwipe(600, 900), 2) << "no page after the last";

    // IndexAfterSwipe just computes an index, while swipeEnded also makes it current. Going from
    // 600 to 400 is 200 back, well past the limit, so 2 becomes 1.
    carousel.swipeEnded(600, 400);
    EXPECT_EQ(carousel.CurrentIndex(), 1);
    EXPECT_DOUBLE_EQ(carousel.Children()[2]->x(), 600) << "children stand side by side";
}

TEST(MasterDetailPage, SplitsByBehaviourAndWindowShape) {
    using Behavior = MasterDetailPage::MasterBehavior;
    struct Case {
        Behavior behavior;
        double width, height;
        bool split;
    };
    // Popover stays unsplit even at 1024x768 and Split splits even at 375x667, while the two
    // orientation behaviours compare width with height. Comparison alone would take 375x0 for
    // landscape and 0x667 for portrait, which is why the last two rows need a check that both
    // sides are set.
    for (const Case& c :
         {Case{Behavior::Default, 375, 667, false}, Case{Behavior::Default, 1024, 768, true},
          Case{Behavior::Popover, 1024, 768, false}, Case{Behavior::Split, 375, 667, true},
          Case{Behavior::SplitOnLandscape, 1024, 768, true}, Case{Behavior::SplitOnLandscape, 768, 1024, false},
          Case{Behavior::SplitOnPortrait, 768, 1024, true},
          // A page still being sized (its height not yet set) splits by neither shape.
          Case{Behavior::SplitOnLandscape, 375, 0, false}, Case{Behavior::SplitOnPortrait, 0, 667, false}}) {
        EXPECT_EQ(MasterDetailPage::ShouldSplit(c.behavior, c.width, c.height), c.split)
            << static_cast<int>(c.behavior) << " " << c.width << "x" << c.height;
    }
}

TEST(MasterDetailPage, TheEdgeSwipeOpensTheMenuOnlyWhileTheGestureIsEnabled) {
    MasterDetailPage page;
    page.setSize(QSizeF(375, 667));
    page.edgeSwipeEnded(20);
    EXPECT_FALSE(page.IsPresented()) << "too short for a swipe";
    page.SetIsGestureEnabled(false);
    // The same distance opens the menu further down, so it is the disabled gesture that keeps it
    // closed here, not the length of the swipe.
    page.edgeSwipeEnded(120);
    EXPECT_FALSE(page.IsPresented());
    page.SetIsGestureEnabled(true);
    page.edgeSwipeEnded(120);
    EXPECT_TRUE(page.IsPresented());
    // A negative distance is a swipe back towards the edge, which closes the menu.
    page.menuSwipeEnded(-120);
    EXPECT_FALSE(page.IsPresented());
}

TEST(MasterDetailPage, ADetailNavigationOffersTheMenuButtonAndAReplacedDetailIsDeleted) {
    auto log = std::make_shared<QStringList>();
    MasterDetailPage page;
    page.setSize(QSizeF(375, 667));
    page.SetMaster(new RecordingPage("menu", log));
    auto* detail = new NavigationPage(new RecordingPage("start", log));
    page.SetDetail(detail);
    page.SendAppearing();
    // The master is told first, and it appears although the menu has not been opened. The
    // navigation page passes the hook on to its own root page.
    EXPECT_EQ(*log, (QStringList{"+menu", "+start"}));
    EXPECT_TRUE(detail->ShowsMenuButton());

    detail->openMenu();
    EXPECT_TRUE(page.IsPresented());

    log->clear();
    QPointer<Page> old = detail;
    page.SetDetail(new NavigationPage(new RecordingPage("other", log)));
    // Only the detail side changes hands, so the log holds no entry for "menu".
    EXPECT_EQ(*log, (QStringList{"-start", "+other"}));
    FlushDeletes();
    EXPECT_TRUE(old.isNull());

    // At this size the default behaviour splits, so master and detail stand side by side and the
    // detail needs no button to reach the menu.
    page.setSize(QSizeF(1024, 768));
    EXPECT_TRUE(page.IsSplit());
    EXPECT_FALSE(qobject_cast<NavigationPage*>(page.Detail())->ShowsMenuButton()) << "the menu is always shown";
}

}  // namespace
