/*
 * Drives a NavigationWrapper over a real navigation page and checks which pages stay on the stack,
 * which lose their view model and which are deleted. ShownStack builds a stack of three pages; the
 * table tests make a new one for each row, and the fixture inherits it. Asynchronous calls run to
 * their end through RunSync. A page taken off the stack lives on until deferred deletes are
 * handled, so the tests look at the stack first, then flush, then ask whether the page is gone.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <memory>
#include <stdexcept>

#include "app/shell/ui/NavigationWrapper.h"
#include "tests/support/RunSync.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"

namespace {

using brevinkart::NavigationWrapper;
using testsupport::RunSync;
using toolkit::ui::ContentPage;
using toolkit::ui::NavigationPage;
using toolkit::ui::Page;

// A page released with deleteLater dies only when its DeferredDelete event is handled. Sending
// those events here, with a null receiver standing for all objects, lets a test check a QPointer
// at once.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

ContentPage* NewPage(const QString& title, QObject* viewModel = nullptr) {
    auto* page = new ContentPage();
    page->SetTitle(title);
    page->SetBindingContext(viewModel);
    return page;
}

// A navigation page on screen holding root, middle and top, each bound to a
// view model of its own (root to none), and the wrapper the top page's view
// model gets.
struct ShownStack {
    // The navigation page gets its size and appears before the pushes, so middle and top arrive on
    // a page already on screen. The wrapper comes last because it is made from the navigation of
    // top.
    ShownStack() {
        root = NewPage("root");
        navigation = std::make_unique<NavigationPage>(root);
        navigation->setSize(QSizeF(375, 667));
        navigation->SendAppearing();
        middle = NewPage("middle", &middleViewModel);
        top = NewPage("top", &topViewModel);
        RunSync(navigation->PushAsync(middle, false));
        RunSync(navigation->PushAsync(top, false));
        wrapper = std::make_unique<NavigationWrapper>(top->Navigation());
    }
    // The body runs before the members are destroyed, so the flush deletes waiting pages while the
    // view models they are bound to still exist.
    ~ShownStack() {
        wrapper.reset();
        navigation.reset();
        FlushDeletes();
    }
    // The pages are bound to the addresses of this object's view models, so a copy would have
    // pages pointing into another object.
    ShownStack(const ShownStack&) = delete;
    ShownStack& operator=(const ShownStack&) = delete;

    QStringList Titles() const {
        QStringList titles;
        for (const Page* page : navigation->NavigationStack()) titles.append(page->Title());
        return titles;
    }

    QObject middleViewModel;
    QObject topViewModel;
    QObject otherViewModel;
    std::unique_ptr<NavigationPage> navigation;
    // These turn null when a page is deleted, which tells a deleted page from one merely taken off
    // the stack.
    QPointer<Page> root;
    QPointer<Page> middle;
    QPointer<Page> top;
    std::unique_ptr<NavigationWrapper> wrapper;
};

class NavigationWrapperTest : public ::testing::Test, protected ShownStack {};

TEST(NavigationWrapper, ClosingThePageOfAViewModel) {
    enum class Target { Top, Middle, Other, None };
    struct Case {
        const char* what;
        Target target;
        QStringList stackAfter;
        bool middleBound;
        bool topBound;
    };
    const Case cases[] = {
        {"top page: popped and unbound", Target::Top, {"root", "middle"}, true, false},
        {"middle page: stays, unbound", Target::Middle, {"root", "middle", "top"}, false, true},
        {"no page has it: nothing", Target::Other, {"root", "middle", "top"}, true, true},
        {"null view model: nothing, also for the unbound root", Target::None, {"root", "middle", "top"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShownStack stack;
        // Indexed by the Target value, so the entries must keep the order of the enumerators:
        // Middle is 1 and picks middleViewModel, None is 3 and picks null.
        QObject* const viewModels[] = {&stack.topViewModel, &stack.middleViewModel, &stack.otherViewModel, nullptr};
        // The top page's own wrapper serves also when it closes itself.
        QPointer<Page> top = stack.top;

        RunSync(stack.wrapper->ClosePageOfViewModelAsync(viewModels[static_cast<int>(c.target)], false));

        EXPECT_EQ(stack.Titles(), c.stackAfter);
        EXPECT_EQ(stack.middle->BindingContext() != nullptr, c.middleBound);
        ASSERT_FALSE(top.isNull()) << "a popped page waits for the event loop";
        EXPECT_EQ(top->BindingContext() != nullptr, c.topBound);
        // The root starts with no binding context, so a plain comparison with a null view model
        // would match it; it must come through each row unchanged.
        EXPECT_EQ(stack.root->BindingContext(), nullptr);
    }
}

TEST(NavigationWrapper, RemovingThePageOfAViewModelWhereverItStands) {
    enum class Target { Top, Middle, Other, None };
    struct Case {
        const char* what;
        Target target;
        QStringList stackAfter;
    };
    const Case cases[] = {
        {"middle page: taken out", Target::Middle, {"root", "top"}},
        {"top page: taken out, the one below shows", Target::Top, {"root", "middle"}},
        {"no page has it: nothing", Target::Other, {"root", "middle", "top"}},
        {"null view model: nothing", Target::None, {"root", "middle", "top"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShownStack stack;
        // In enumerator order again, since the target is used as the index.
        QObject* const viewModels[] = {&stack.topViewModel, &stack.middleViewModel, &stack.otherViewModel, nullptr};
        QPointer<Page> middle = stack.middle;

        stack.wrapper->RemovePageOfViewModel(viewModels[static_cast<int>(c.target)]);

        EXPECT_EQ(stack.Titles(), c.stackAfter);
        // Titles run from the root upwards, so the last one names the page that must show: middle
        // once top is removed, top in the other rows.
        EXPECT_EQ(stack.navigation->CurrentPage()->Title(), c.stackAfter.last());
        // The check of middle needs the flush in both directions: it must be deleted in the one
        // row that removes it and survive in the other three.
        FlushDeletes();
        EXPECT_EQ(middle.isNull(), c.target == Target::Middle) << "a removed page goes with the event loop";
    }
}

TEST_F(NavigationWrapperTest, ClosingTheTopPageWithAnimationWaitsForThePop) {
    QPointer<Page> closed = top;
    RunSync(wrapper->ClosePageOfViewModelAsync(&topViewModel, true));
    EXPECT_EQ(Titles(), (QStringList{"root", "middle"}));
    FlushDeletes();
    EXPECT_TRUE(closed.isNull());
}

TEST_F(NavigationWrapperTest, APushThatFailsReleasesOnlyAPageNobodyHolds) {
    // A page in no navigation page cannot push anything: the new page goes.
    ContentPage alone;
    NavigationWrapper unplaced(alone.Navigation());
    // This page has no owner, so it would leak if the failed push did not release it.
    QPointer<Page> orphan = NewPage("orphan");
    EXPECT_THROW(RunSync(unplaced.PushAsync(orphan, false)), std::logic_error);
    FlushDeletes();
    EXPECT_TRUE(orphan.isNull());

    // A page already on the stack stays where it is.
    EXPECT_THROW(RunSync(wrapper->PushModalAsync(middle, false)), std::invalid_argument);
    FlushDeletes();
    ASSERT_FALSE(middle.isNull());
    EXPECT_EQ(Titles(), (QStringList{"root", "middle", "top"}));
}

TEST_F(NavigationWrapperTest, AWrapperWhosePageIsGoneFailsInsteadOfReachingIt) {
    auto* gone = NewPage("gone");
    NavigationWrapper orphaned(gone->Navigation());
    // A direct delete, not a deferred one, so the page is already gone when the wrapper is used
    // next.
    delete gone;
    EXPECT_THROW(RunSync(orphaned.PopAsync(false)), std::logic_error);
    EXPECT_THROW(RunSync(orphaned.ClosePageOfViewModelAsync(&topViewModel, false)), std::logic_error);
}

}  // namespace
