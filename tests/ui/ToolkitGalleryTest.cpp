/*
 * Puts page trees into an application window, plays taps, drags and keys into it, and checks both
 * the page objects and the items drawn for them. DemoPage builds a page with sample content, Find
 * looks up items by objectName, Tap and Drag send the input, and Shot saves a picture. Transitions
 * take time, so a test awaits a page's task through RunSync or polls with WaitUntil before it
 * relies on the end state. Each test gets a new fixture, so no page carries over to the next.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QTest>
#include <functional>

#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "tests/ui/DemoViewModel.h"
#include "toolkit/data/Command.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/CarouselPage.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/MasterDetailPage.h"
#include "toolkit/ui/NavigationPage.h"
#include "toolkit/ui/OverlayAlertPresenter.h"
#include "toolkit/ui/TabbedPage.h"
#include "toolkit/ui/ViewTree.h"

namespace {

using testsupport::RunSync;
using testsupport::WaitUntil;
using toolkit::ui::Application;
using toolkit::ui::CarouselPage;
using toolkit::ui::ContentPage;
using toolkit::ui::MasterDetailPage;
using toolkit::ui::NavigationPage;
using toolkit::ui::Page;
using toolkit::ui::TabbedPage;
using uigallery::DemoViewModel;

// deleteLater only posts an event. Sending those events now, for all receivers, makes the
// deletions happen before the next check instead of at some later turn of the event loop.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Every page kind on a phone-sized window, driven the way a user would
// (taps, swipes, typing), with a screenshot at each step under
// <build>/screenshots/gallery-*.png for review.
class Gallery : public ::testing::Test {
protected:
    // The window must be exposed before it can be grabbed or clicked, and activation is asked for
    // so that typed keys reach it.
    Gallery() {
        app.Show();
        app.Window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&app.Window()));
    }

    // The page comes back without a parent; the caller hands it to a container page, the
    // navigation or the application. Its binding context is set before the view tree is built, so
    // the content finds the view model in place.
    ContentPage* DemoPage(const QString& title, const QString& headline, const QStringList& rows,
                          const QColor& accent = QColor("#60AFDC")) {
        auto* page = new ContentPage;
        page->SetTitle(title);
        page->SetBackgroundColor(QColor("#F2F2F7"));
        page->SetBindingContext(new DemoViewModel(headline, rows, accent, page));
        toolkit::ui::BuildViewTree(
            *page, QUrl::fromLocalFile(QStringLiteral(BREVINKART_SOURCE_DIR "/tests/ui/fixtures/DemoContent.qml")));
        return page;
    }

    // The visible item with this objectName, searched through the scene.
    QQuickItem* Find(const QString& name) {
        std::function<QQuickItem*(QQuickItem*)> search = [&](QQuickItem* item) -> QQuickItem* {
            // Stops at a hidden item without looking at its children, so a null result means
            // absent or hidden. Opacity does not count: a fully transparent item is still found.
            if (!item->isVisible()) return nullptr;
            if (item->objectName() == name) return item;
            // Depth first, in child order: with several items of the same name, the first one
            // reached wins.
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = search(child)) return found;
            return nullptr;
        };
        return search(app.Window().contentItem());
    }

    // Gives null when the wait runs out, since the result of WaitUntil is dropped; callers assert
    // on the pointer.
    QQuickItem* WaitFor(const QString& name) {
        QQuickItem* found = nullptr;
        WaitUntil([&] { return (found = Find(name)) != nullptr; });
        return found;
    }

    // For null the assertion records a failure and leaves only this helper: no click is sent, and
    // the calling test goes on.
    void Tap(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        const QPointF center = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&app.Window(), Qt::LeftButton, {}, center.toPoint());
    }

    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(&app.Window(), Qt::LeftButton, {}, from);
        // A flickable starts to follow only after the pointer has moved some way, so the path is
        // sent in 12 moves, 16 ms apart. From x 320 to 60 the first move goes to 298 (a twelfth of
        // -260, rounded) and the last exactly to 60; multiplying before dividing keeps rounding
        // from adding up.
        for (int step = 1; step <= 12; ++step) QTest::mouseMove(&app.Window(), from + (to - from) * step / 12, 16);
        QTest::mouseRelease(&app.Window(), Qt::LeftButton, {}, to, 16);
    }

    // Waits until `settled` holds (what a running animation has yet to reach), then writes the
    // screenshot.
    QImage Shot(
        const QString& name, const std::function<bool()>& settled = [] { return true; }) {
        // A scene that does not settle fails the test, but the picture is still taken and shows
        // the state it was stuck in.
        EXPECT_TRUE(WaitUntil(settled)) << name.toStdString() << " did not settle";
        const QImage image = app.Window().grabWindow();
        QDir().mkpath(testsupport::QmlHarness::ScreenshotFolder());
        image.save(QDir(testsupport::QmlHarness::ScreenshotFolder()).filePath("gallery-" + name + ".png"));
        EXPECT_FALSE(testsupport::QmlHarness::IsBlank(image)) << name.toStdString();
        return image;
    }

    Application app;
};

TEST_F(Gallery, NavigationPushRemoveFromTheMiddleAndPop) {
    auto* home = DemoPage("Brevinkart", "Good morning", {"Search products", "Find a store", "My lists"});
    int edits = 0;
    // The command is a child of the page and goes with it; the toolbar tap below must run its body
    // exactly once.
    home->AddToolbarItem(new toolkit::ui::ToolbarItem("Edit", {}, new toolkit::Command([&] { ++edits; }, home)));
    auto* navigation = new NavigationPage(home);
    app.SetMainPage(navigation);
    Shot("01-navigation-root");
    Tap(Find("toolbarItem_Edit"));
    EXPECT_EQ(edits, 1);

    auto* products = DemoPage("Products", "Coffee", {"Dark roast", "Espresso beans", "Decaf"}, QColor("#E07A5F"));
    RunSync(navigation->PushAsync(products, true));
    auto* details = DemoPage("Espresso beans", "Espresso beans", {"Overview", "Reviews", "Stores"}, QColor("#3D405B"));
    RunSync(navigation->PushAsync(details, true));
    Shot("02-navigation-pushed");

    navigation->RemovePage(products);
    // The stack is listed from the root up. With the middle page gone, the back button names the
    // page now below the top, "Brevinkart" instead of "Products".
    EXPECT_EQ(navigation->NavigationStack(), (QList<Page*>{home, details}));
    EXPECT_EQ(navigation->BackButtonText(), "Brevinkart");
    Shot("03-navigation-middle-removed");

    Tap(Find("backButton"));
    // The tap does not wait for the transition, so both the depth and the return of the root page
    // are polled for.
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 1 && home->IsAppeared(); }));
    Shot("04-navigation-back-at-root");
    EXPECT_FALSE(Find("backButton"));
}

TEST_F(Gallery, AlertsAreDrawnOverTheWindowAndAnsweredByTapsAndTyping) {
    auto* page = DemoPage("Shopping list", "Weekend", {"Milk", "Bread", "Apples"});
    app.SetMainPage(new NavigationPage(page));

    // The task is kept, not awaited yet: the alert has to be on screen and tapped before there is
    // an answer to wait for.
    auto confirm = page->DisplayAlert("Delete list?", "The list \"Weekend\" and its 3 products will be deleted.",
                                      "Delete", "Cancel");
    ASSERT_TRUE(WaitFor("acceptButton"));
    Shot("05-alert-confirm");
    Tap(Find("acceptButton"));
    EXPECT_TRUE(RunSync(std::move(confirm)));

    auto choice = page->DisplayActionSheet("Sort by", "Cancel", "Delete list", {"Name", "Price", "Shelf order"});
    ASSERT_TRUE(WaitFor("sheetButton_1"));
    Shot("06-action-sheet");
    // Choices are numbered from 0, so button 1 of Name, Price and Shelf order answers "Price".
    Tap(Find("sheetButton_1"));
    EXPECT_EQ(RunSync(std::move(choice)), "Price");

    auto name = page->DisplayPrompt("New list", "Name the list (3 to 30 characters).", "Create", "Cancel", "List name");
    QQuickItem* field = WaitFor("promptField");
    ASSERT_TRUE(field);
    // Keys go to the window, which passes them to the item with focus, so the field is tapped
    // before typing.
    Tap(field);
    for (char letter : std::string("Party")) QTest::keyClick(&app.Window(), letter);
    Shot("07-text-prompt");
    Tap(Find("acceptButton"));
    EXPECT_EQ(RunSync(std::move(name)), QString("Party"));

    auto dismissed = page->DisplayActionSheet("Share", "Cancel", {}, {"Mail", "Message"});
    ASSERT_TRUE(WaitFor("alertBackdrop"));
    Tap(Find("alertBackdrop"));
    EXPECT_EQ(RunSync(std::move(dismissed)), "Cancel") << "a tap beside the sheet cancels it";
    // This wait has to fail: an overlay still there now, or one that shows up within 50 ms, breaks
    // the test.
    EXPECT_FALSE(WaitUntil([&] { return Find("alertOverlay") != nullptr; }, std::chrono::milliseconds(50)));
}

TEST_F(Gallery, AModalPageCoversThePushedPages) {
    auto* home = DemoPage("Stores", "Stores near you", {"Centrum", "Harbour", "North"});
    auto* navigation = new NavigationPage(home);
    app.SetMainPage(navigation);
    RunSync(navigation->PushAsync(DemoPage("Centrum", "Centrum", {"Opening hours", "Map"}), false));

    auto* region = DemoPage("Region", "Choose your region", {"Norway", "Sweden", "Denmark"}, QColor("#81B29A"));
    RunSync(navigation->PushModalAsync(region, true));
    Shot("08-modal");
    EXPECT_EQ(QRectF(region->mapToScene(QPointF(0, 0)), region->size()), QRectF(QPointF(0, 0), app.Window().size()))
        << "the modal page covers the whole window, navigation bar included";

    // Depth counts the pushed pages only: home and Centrum are still 2 once the modal page has
    // gone.
    RunSync(navigation->PopModalAsync(true));
    EXPECT_TRUE(Find("backButton"));
    EXPECT_EQ(navigation->Depth(), 2);
}

TEST_F(Gallery, TabsSwitchOnATap) {
    auto* tabs = new TabbedPage;
    tabs->SetTitle("Espresso beans");
    tabs->AddChild(DemoPage("Overview", "Espresso beans", {"Price 89.90", "In stock"}));
    tabs->AddChild(DemoPage("Reviews", "4.5 of 5", {"Great crema", "A bit bitter"}, QColor("#E07A5F")));
    tabs->AddChild(DemoPage("Stores", "Available in 12 stores", {"Centrum", "Harbour"}, QColor("#3D405B")));
    app.SetMainPage(new NavigationPage(tabs));
    Shot("09-tabs-first");

    // Tabs count from 0, so this is "Reviews". The checks follow without a wait: the tap itself
    // has to switch the page and move the appeared state.
    Tap(Find("tab_1"));
    EXPECT_EQ(tabs->CurrentIndex(), 1);
    EXPECT_TRUE(tabs->Children()[1]->IsAppeared());
    EXPECT_FALSE(tabs->Children()[0]->IsAppeared());
    Shot("10-tabs-second");
}

TEST_F(Gallery, TheCarouselFollowsASwipe) {
    auto* carousel = new CarouselPage;
    carousel->SetTitle("Images");
    // Only the first element spells out std::pair; the loop's element type is deduced from it and
    // the others convert to it.
    for (const auto& [name, colour] : {std::pair{"Front", "#60AFDC"}, {"Back", "#E07A5F"}, {"Label", "#81B29A"}})
        carousel->AddChild(DemoPage(name, name, {}, QColor(colour)));
    app.SetMainPage(carousel);

    // The strip has glided to the current page and the finger is off it.
    const auto glidedTo = [&](int index) {
        QQuickItem* flick = Find("carouselFlick");
        // qFuzzyCompare works relative to the values and is of no use near 0, so 1 is added to
        // both sides; index 0 then compares 1 with 1.
        return flick && !flick->property("moving").toBool() &&
               qFuzzyCompare(flick->property("contentX").toReal() + 1, index * flick->width() + 1);
    };
    // 260 pixels to the left turn to the next page; the 20 pixels further down are too few.
    Drag(QPoint(320, 300), QPoint(60, 300));
    ASSERT_TRUE(WaitUntil([&] { return carousel->CurrentIndex() == 1; }));
    Shot("11-carousel-swiped", [&] { return glidedTo(1); });

    Drag(QPoint(200, 300), QPoint(180, 300));
    EXPECT_TRUE(WaitUntil([&] { return glidedTo(1); }));
    EXPECT_EQ(carousel->CurrentIndex(), 1) << "a short drag springs back";
}

TEST_F(Gallery, TheMenuOpensFromItsButtonOrAnEdgeSwipeAndClosesBesideIt) {
    auto* root = new MasterDetailPage;
    auto* menu =
        DemoPage("Menu", "Brevinkart", {"Start", "Products", "Stores", "My lists", "Loyalty card"}, QColor("#3D405B"));
    root->SetMaster(menu);
    root->SetDetail(new NavigationPage(DemoPage("Start", "Welcome", {"Offers", "New products"})));
    app.SetMainPage(root);
    // Checked without a wait, so a menu that is visible even briefly at the start is caught.
    EXPECT_FALSE(Find("masterArea")) << "the hidden menu slid into its place when the page came";
    Shot("12-menu-closed");

    Tap(Find("menuButton"));
    EXPECT_TRUE(root->IsPresented());
    Shot("13-menu-open", [&] {
        QQuickItem* menu = Find("masterArea");
        return menu && menu->x() == 0;
    });

    // The point lies beside the open menu. IsPresented turns false at once, while the slide out
    // may still be running.
    QTest::mouseClick(&app.Window(), Qt::LeftButton, {}, QPoint(350, 400));
    EXPECT_FALSE(root->IsPresented());
    // The menu leaves the tree once its slide out has ended, however long that takes.
    EXPECT_TRUE(WaitUntil([&] { return !Find("masterArea"); }));

    // The same drag runs twice from 4 pixels off the left edge, first blocked and then allowed, so
    // only the flag can explain the different outcome.
    root->SetIsGestureEnabled(false);
    Drag(QPoint(4, 300), QPoint(220, 300));
    EXPECT_FALSE(root->IsPresented()) << "the swipe is blocked (as while a carousel is shown)";
    root->SetIsGestureEnabled(true);
    Drag(QPoint(4, 300), QPoint(220, 300));
    EXPECT_TRUE(root->IsPresented()) << "a swipe from the left edge opens the menu";
}

TEST_F(Gallery, ReplacingTheMainPageFreesTheWholeOldTree) {
    auto* menuDetail = new MasterDetailPage;
    menuDetail->SetMaster(DemoPage("Menu", "Menu", {"Start"}));
    auto* start = DemoPage("Start", "Welcome", {"Offers"});
    menuDetail->SetDetail(new NavigationPage(start));
    app.SetMainPage(menuDetail);
    // A QPointer turns null when its object is destroyed. All four are taken before the
    // replacement, while the old pages can still be asked for their content and view model.
    QPointer<Page> oldRoot = menuDetail;
    QPointer<Page> oldStart = start;
    QPointer<QQuickItem> oldContent = start->Content();
    QPointer<QObject> oldViewModel = start->BindingContext();

    auto* update = DemoPage("", "Please update the app", {"This version can no longer be used."}, QColor("#E07A5F"));
    app.SetMainPage(update);
    // Has to stand before FlushDeletes: start is a plain pointer and dangles once the old tree is
    // deleted.
    EXPECT_FALSE(start->IsAppeared());
    FlushDeletes();
    EXPECT_TRUE(oldRoot.isNull());
    EXPECT_TRUE(oldStart.isNull());
    EXPECT_TRUE(oldContent.isNull());
    EXPECT_TRUE(oldViewModel.isNull());
    EXPECT_EQ(app.MainPage(), update);
    Shot("14-main-page-replaced");
}

}  // namespace
