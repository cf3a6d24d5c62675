/*
 * Exercises the two stacks of a NavigationPage, pushed pages and modal pages, and the order of the
 * hooks their changes cause. Operations update the stack first and run the hooks once the new page
 * is on screen: within the call when not animated, after the slide when animated. RunSync
 * therefore ends a step before the log is read. Pages belong to the navigation page from the
 * moment they are accepted, and those taken off are deleted later by the event loop, so tests
 * watch them through QPointer.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <functional>
#include <memory>

#include "tests/support/RunSync.h"
#include "tests/toolkit/ui/RecordingPage.h"
#include "toolkit/ui/NavigationPage.h"
#include "toolkit/ui/NavigationProxy.h"

namespace {

using testsupport::RunSync;
using toolkit::ui::NavigationPage;
using toolkit::ui::Page;
using uitest::FlushDeletes;
using uitest::RecordingPage;

// A navigation page on screen, with a root page and a shared hook log.
class NavigationTest : public ::testing::Test {
protected:
    NavigationTest() : log(std::make_shared<QStringList>()) {
        root = NewPage("root");
        navigation = std::make_unique<NavigationPage>(root);
        navigation->setSize(QSizeF(375, 667));
        navigation->SendAppearing();
        // Drops the root's own "+root" entry, so a test's log starts with its first operation.
        log->clear();
    }

    // The page has no owner until a navigation page accepts it.
    RecordingPage* NewPage(const QString& name) { return new RecordingPage(name, log); }

    RecordingPage* Push(const QString& name) {
        auto* page = NewPage(name);
        // Without animation the hooks have run by the time this returns, so the log is complete
        // for the caller.
        RunSync(navigation->PushAsync(page, false));
        return page;
    }

    QStringList TakeLog() { return std::exchange(*log, {}); }

    std::shared_ptr<QStringList> log;
    RecordingPage* root = nullptr;
    std::unique_ptr<NavigationPage> navigation;
};

TEST_F(NavigationTest, PushAndPopTellTheLeavingPageBeforeTheArrivingOne) {
    RecordingPage* first = Push("first");
    EXPECT_EQ(TakeLog(), (QStringList{"-root", "+first"}));
    EXPECT_EQ(navigation->NavigationStack(), (QList<Page*>{root, first}));
    EXPECT_EQ(navigation->CurrentPage(), first);

    // The popped page is still alive when the task ends, so a caller can read from it. Its
    // deletion is only scheduled, and the QPointer turns null after the flush below.
    QPointer<Page> popped = RunSync(navigation->PopAsync(false));
    EXPECT_EQ(popped, first);
    EXPECT_EQ(TakeLog(), (QStringList{"-first", "+root"}));
    EXPECT_EQ(navigation->NavigationStack(), (QList<Page*>{root}));

    FlushDeletes();
    EXPECT_TRUE(popped.isNull()) << "a popped page is deleted once the event loop runs";
}

TEST_F(NavigationTest, PopOnTheRootChangesNothing) {
    // Popping the last page is not an error but gives null, unlike popping an empty modal stack,
    // which throws.
    EXPECT_EQ(RunSync(navigation->PopAsync(false)), nullptr);
    EXPECT_EQ(navigation->NavigationStack(), (QList<Page*>{root}));
    EXPECT_TRUE(TakeLog().isEmpty());
}

TEST_F(NavigationTest, PopToRootShowsOnlyTheTopAndTheRootAndDeletesTheRest) {
    QPointer<Page> first = Push("first");
    QPointer<Page> second = Push("second");
    TakeLog();

    RunSync(navigation->PopToRootAsync(false));
    // "first" has no entry because it left the screen when "second" was pushed. It is deleted all
    // the same, although it is neither shown nor returned.
    EXPECT_EQ(TakeLog(), (QStringList{"-second", "+root"}));
    EXPECT_EQ(navigation->NavigationStack(), (QList<Page*>{root}));
    FlushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST_F(NavigationTest, RemovingAMiddlePageLeavesTheScreenAlone) {
    RecordingPage* first = Push("first");
    QPointer<Page> middle = Push("middle");
    RecordingPage* top = Push("top");
    TakeLog();

    navigation->RemovePage(middle);
    EXPECT_EQ(navigation->NavigationStack(), (QList<Page*>{root, first, top}));
    EXPECT_TRUE(TakeLog().isEmpty()) << "a page that was not on screen gets no hooks";
    // The button names the page that going back leads to, so it has to follow a change below the
    // top as well.
    EXPECT_EQ(navigation->BackButtonText(), "first");
    FlushDeletes();
    EXPECT_TRUE(middle.isNull());

    // Going back now lands on the page below the removed one.
    RunSync(navigation->PopAsync(false));
    EXPECT_EQ(navigation->CurrentPage(), first);
    EXPECT_EQ(TakeLog(), (QStringList{"-top", "+first"}));
}

TEST_F(NavigationTest, RemovingTheTopPageShowsThePageBelow) {
    RecordingPage* first = Push("first");
    RecordingPage* top = Push("top");
    TakeLog();

    navigation->RemovePage(top);
    EXPECT_EQ(navigation->NavigationStack(), (QList<Page*>{root, first}));
    // Taking off the top page changes the screen, so it causes the same hooks in the same order as
    // a pop.
    EXPECT_EQ(TakeLog(), (QStringList{"-top", "+first"}));
    EXPECT_TRUE(first->isVisible());
}

TEST_F(NavigationTest, RemovingTheRootKeepsThePagesAbove) {
    RecordingPage* first = Push("first");
    // The root has no special standing while another page remains: "first" becomes the bottom
    // page, and with nothing below it there is no way back. Removing a page that is alone on the
    // stack is refused.
    navigation->RemovePage(root);
    EXPECT_EQ(navigation->NavigationStack(), (QList<Page*>{first}));
    EXPECT_FALSE(navigation->CanGoBack());
}

TEST_F(NavigationTest, APageDeletedElsewhereLeavesTheStackAndUncoversThePageBelow) {
    RecordingPage* first = Push("first");
    // Deletes the page directly, without telling the navigation page first. The stack has to drop
    // the pointer when the page is destroyed, or it would keep a dangling one.
    delete Push("second");
    EXPECT_EQ(navigation->NavigationStack(), (QList<Page*>{root, first}));
    EXPECT_TRUE(first->isVisible());
}

TEST_F(NavigationTest, APageRemovingItselfWhileAppearingLeavesASettledStack) {
    RecordingPage* first = Push("first");
    auto* settings = NewPage("settings");
    // Runs inside the push, from the page's own appearing hook. The function being executed is a
    // member of that page, so RemovePage has to leave the deletion to the event loop.
    settings->onAppearing = [this, settings] { navigation->RemovePage(settings); };
    TakeLog();

    RunSync(navigation->PushAsync(settings, false));
    EXPECT_EQ(navigation->NavigationStack(), (QList<Page*>{root, first}));
    // The nested removal comes after "+settings", so the page gets a matching pair of hooks and
    // "first" is told that it is back. The outer push must not bring the removed page up again
    // when it resumes.
    EXPECT_EQ(TakeLog(), (QStringList{"-first", "+settings", "-settings", "+first"}));
    EXPECT_TRUE(first->isVisible());
}

TEST_F(NavigationTest, InsertPageBeforePutsThePageBelowWithoutShowingIt) {
    RecordingPage* top = Push("top");
    auto* inserted = NewPage("inserted");
    TakeLog();

    navigation->InsertPageBefore(inserted, top);
    EXPECT_EQ(navigation->NavigationStack(), (QList<Page*>{root, inserted, top}));
    // The inserted page goes under the top, so nothing on screen changes and no hook runs. Its
    // first "+inserted" comes when the pop uncovers it.
    EXPECT_TRUE(TakeLog().isEmpty());
    EXPECT_FALSE(inserted->isVisible());

    RunSync(navigation->PopAsync(false));
    EXPECT_EQ(navigation->CurrentPage(), inserted);
    EXPECT_EQ(TakeLog(), (QStringList{"-top", "+inserted"}));
}

TEST_F(NavigationTest, ModalPagesCoverThePushedPagesOnTheirOwnStack) {
    RecordingPage* pushed = Push("pushed");
    auto* modal = NewPage("modal");
    TakeLog();

    RunSync(navigation->PushModalAsync(modal, false));
    EXPECT_EQ(TakeLog(), (QStringList{"-pushed", "+modal"}));
    EXPECT_EQ(navigation->ModalStack(), (QList<Page*>{modal}));
    EXPECT_EQ(navigation->NavigationStack(), (QList<Page*>{root, pushed}));

    // Pushing under a modal page changes the stack but not the screen.
    RecordingPage* under = Push("under");
    EXPECT_TRUE(TakeLog().isEmpty());
    // CurrentPage means the top of the pushed stack, even while a modal page covers it.
    EXPECT_EQ(navigation->CurrentPage(), under);

    // The modal page's own navigation reaches the same stacks.
    EXPECT_EQ(modal->Navigation().ModalStack(), (QList<Page*>{modal}));
    QPointer<Page> popped = RunSync(modal->Navigation().PopModalAsync(false));
    EXPECT_EQ(popped, modal);
    // The page uncovered is "under", which was pushed beneath the modal page and is told only now
    // that it appears. "pushed" gets no entry, as it is no longer on top.
    EXPECT_EQ(TakeLog(), (QStringList{"-modal", "+under"}));
    EXPECT_TRUE(navigation->ModalStack().isEmpty());
    FlushDeletes();
    EXPECT_TRUE(popped.isNull());

    // The modal stack has no root page to stop at, so popping it when empty is a wrong call and
    // not a harmless one.
    EXPECT_THROW(RunSync(navigation->PopModalAsync(false)), std::logic_error);
}

TEST_F(NavigationTest, AnAnimatedPushFinishesWhenThePageIsOnScreen) {
    auto* page = NewPage("animated");
    bool finished = false;
    auto body = [&]() -> QCoro::Task<void> {
        co_await navigation->PushAsync(page, true);
        finished = true;
    };
    // The body runs up to its co_await and returns here with the slide still under way. The checks
    // before RunSync thus see the state between the change of the stack and the hooks.
    auto push = body();

    EXPECT_FALSE(finished);
    EXPECT_EQ(navigation->CurrentPage(), page) << "the stack changes at once";
    EXPECT_TRUE(TakeLog().isEmpty()) << "the hooks wait for the slide";
    RunSync(std::move(push));
    EXPECT_TRUE(finished);
    EXPECT_EQ(TakeLog(), (QStringList{"-root", "+animated"}));
    // The slide ends with the new page exactly at the left edge, and the opaque page below is
    // hidden only then.
    EXPECT_DOUBLE_EQ(page->x(), 0);
    EXPECT_FALSE(root->isVisible());
}

TEST_F(NavigationTest, AnOperationDuringASlideFinishesTheSlideFirst) {
    auto* first = NewPage("first");
    auto push = navigation->PushAsync(first, true);
    // The pop arrives while the push still slides. It brings that slide to its end first, hooks
    // included, so "first" appears before it disappears and no pair of hooks is broken.
    RunSync(navigation->PopAsync(false));
    EXPECT_EQ(TakeLog(), (QStringList{"-root", "+first", "-first", "+root"}));
    // The interrupted push must still finish for whoever awaits it, although its page is already
    // off the stack.
    RunSync(std::move(push));
    EXPECT_EQ(navigation->NavigationStack(), (QList<Page*>{root}));
    EXPECT_TRUE(root->isVisible());
    EXPECT_DOUBLE_EQ(root->x(), 0);
}

TEST_F(NavigationTest, PagesThatCannotBePushedAreRefused) {
    RecordingPage* onStack = Push("onStack");
    // Owns the "elsewhere" page. Accepting that page in a second navigation page would give it two
    // owners.
    NavigationPage other(NewPage("elsewhere"));

    const std::vector<std::pair<const char*, Page*>> cases{
        {"null page", nullptr},
        {"page already on the stack", onStack},
        {"page of another navigation page", other.RootPage()},
        {"the navigation page itself", navigation.get()},
    };
    // Pushing and pushing modally refuse the same pages, and they do so before touching a stack,
    // as the unchanged list at the end shows.
    for (const auto& [name, page] : cases) {
        EXPECT_THROW(RunSync(navigation->PushAsync(page, false)), std::invalid_argument) << name;
        EXPECT_THROW(RunSync(navigation->PushModalAsync(page, false)), std::invalid_argument) << name;
    }
    EXPECT_EQ(navigation->NavigationStack(), (QList<Page*>{root, onStack}));
}

TEST_F(NavigationTest, RemoveAndInsertRefuseWhatIsNotOnTheStack) {
    RecordingPage* stranger = NewPage("stranger");
    // Nothing accepts this page, so the test has to own it itself.
    std::unique_ptr<Page> owned(stranger);
    EXPECT_THROW(navigation->RemovePage(stranger), std::invalid_argument);
    EXPECT_THROW(navigation->RemovePage(root), std::invalid_argument) << "the only page stays";
    EXPECT_THROW(navigation->InsertPageBefore(NewPage("x"), stranger), std::invalid_argument);
}

TEST_F(NavigationTest, ThePageOnTopDecidesAboutTheBackButton) {
    RecordingPage* top = Push("top");
    top->handlesBack = true;
    TakeLog();
    // The page on top is asked first, and its true means it has dealt with the press, so the depth
    // stays at 2.
    navigation->goBack();
    EXPECT_EQ(TakeLog(), (QStringList{"back:top"}));
    EXPECT_EQ(navigation->Depth(), 2);

    top->handlesBack = false;
    navigation->goBack();
    // The stack shrinks at once, while the hooks wait for the slide. goBack gives nothing to
    // await, so the test waits for the last expected entry in the log instead.
    EXPECT_EQ(navigation->Depth(), 1);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return log->contains("+root"); })) << "the pop slides to its end";
    EXPECT_EQ(TakeLog(), (QStringList{"back:top", "-top", "+root"}));
}

TEST_F(NavigationTest, TheBackButtonShowsThePreviousPagesBackTitle) {
    Push("second");
    EXPECT_EQ(navigation->BackButtonText(), "root") << "no back title: the page's title";
    // An empty title is not the same as none: unset falls back to the page's title, while an empty
    // string is taken as it stands.
    root->SetBackButtonTitle("");
    EXPECT_EQ(navigation->BackButtonText(), "") << "an empty back title: the arrow alone";
    root->SetBackButtonTitle("Home");
    EXPECT_EQ(navigation->BackButtonText(), "Home");
}

TEST_F(NavigationTest, APageFindsItsNavigationOnceItIsPushed) {
    auto* page = NewPage("later");
    // Taken before the page is on a stack and used again after the push. The proxy has to look up
    // the navigation page at the time of a call instead of remembering that there was none.
    auto& proxy = page->Navigation();
    EXPECT_TRUE(proxy.NavigationStack().isEmpty());
    // The push below fails and takes no ownership, so the page is held here.
    std::unique_ptr<Page> nowhere(NewPage("nowhere"));
    try {
        RunSync(proxy.PushAsync(nowhere.get(), false));
        FAIL() << "pushing from a page in no navigation page must fail";
    } catch (const std::logic_error& error) {
        // The message has to name the class of the page that asked, so the faulty call can be
        // traced to it.
        EXPECT_NE(std::string(error.what()).find("RecordingPage"), std::string::npos) << error.what();
    }

    RunSync(navigation->PushAsync(page, false));
    RunSync(proxy.PushAsync(NewPage("next"), false));
    // The root, "later" and "next", which was pushed through the proxy, make three.
    EXPECT_EQ(navigation->Depth(), 3);
    EXPECT_EQ(proxy.NavigationStack(), navigation->NavigationStack());
}

}  // namespace

namespace {

TEST(NavigationPageLifetime, DeletingTheNavigationDuringASlideLetsTheAwaitingTasksFinish) {
    auto log = std::make_shared<QStringList>();
    // Held by a plain pointer because the test deletes it in the middle of a slide.
    auto* navigation = new NavigationPage(new RecordingPage("root", log));
    navigation->setSize(QSizeF(375, 667));
    // A second page is needed: a pop on the root alone would return null without a slide, and the
    // test would prove nothing.
    RunSync(navigation->PushAsync(new RecordingPage("first", log), false));

    auto pop = navigation->PopAsync(true);
    // Destroys both pages along with their container while the pop is suspended. The task has to
    // end with null here, as the page it was going to return no longer exists.
    delete navigation;
    EXPECT_EQ(RunSync(std::move(pop)), nullptr) << "the popped page went with its navigation page";
}

}  // namespace
