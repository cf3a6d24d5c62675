/*
 * Checks which pages a NavigationPage keeps visible below the top one, depending on the alpha of
 * the backgrounds above them. Seen from the top, pages stay drawn down to and including the first
 * opaque one, and that one hides what lies under it. The rule has to hold after pushes, pops,
 * removals, insertions and a change of background. Modal pages follow it among themselves, while
 * the ordinary stack stays visible beneath them.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <memory>

#include "tests/support/RunSync.h"
#include "tests/toolkit/ui/RecordingPage.h"
#include "toolkit/ui/NavigationPage.h"

namespace {

using testsupport::RunSync;
using toolkit::ui::NavigationPage;
using uitest::RecordingPage;

// The alphas are 255, 128 and 0. Anything under 255 lets the page below through, so a dimmed and a
// clear background count alike.
const QColor kOpaque(Qt::white);
const QColor kDimmed(0, 0, 0, 128);
const QColor kClear(Qt::transparent);

// A page whose background lets light through keeps the pages below it drawn, at rest, while the
// hooks still say that only the top page is shown.
class NavigationBackdropTest : public ::testing::Test {
protected:
    NavigationBackdropTest() : log(std::make_shared<QStringList>()) {
        root = new RecordingPage("root", log);
        navigation = std::make_unique<NavigationPage>(root);
        navigation->setSize(QSizeF(375, 667));
        navigation->SendAppearing();
    }

    RecordingPage* NewPage(const QString& name, const QColor& background) {
        auto* page = new RecordingPage(name, log);
        // Set before the page is pushed, so the push already decides by this colour. The page has
        // no owner until then.
        page->SetBackgroundColor(background);
        return page;
    }

    std::shared_ptr<QStringList> log;
    RecordingPage* root = nullptr;
    std::unique_ptr<NavigationPage> navigation;
};

TEST_F(NavigationBackdropTest, PagesBelowStayDrawnWhileEveryPageAboveLetsThrough) {
    const struct {
        const char* name;
        QColor middle;
        QColor top;
        bool animated;
        bool rootDrawn;
        bool middleDrawn;
    } cases[] = {
        {"opaque over opaque", kOpaque, kOpaque, false, false, false},
        {"dimmed over opaque", kOpaque, kDimmed, false, false, true},
        {"clear over opaque, animated", kOpaque, kClear, true, false, true},
        {"dimmed over dimmed", kDimmed, kDimmed, false, true, true},
        {"opaque over dimmed", kDimmed, kOpaque, true, false, false},
    };
    // The middle page depends on the top one alone, the root on both: dimmed over dimmed draws all
    // three, while an opaque top hides the root even when the middle page is dimmed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPage* middle = NewPage("middle", c.middle);
        RecordingPage* top = NewPage("top", c.top);
        RunSync(navigation->PushAsync(middle, c.animated));
        RunSync(navigation->PushAsync(top, c.animated));
        EXPECT_EQ(root->isVisible(), c.rootDrawn);
        EXPECT_EQ(middle->isVisible(), c.middleDrawn);
        EXPECT_TRUE(top->isVisible());
        // Being drawn is not the same as having appeared: a page seen through the top one is
        // visible but has had its disappearing hook. It must also sit at the origin, with no
        // offset left over from a slide.
        for (auto* page : {root, middle}) {
            if (page->isVisible()) EXPECT_EQ(page->position(), QPointF(0, 0)) << "drawn at rest";
            EXPECT_FALSE(page->IsAppeared());
        }

        RunSync(navigation->PopAsync(c.animated));
        EXPECT_TRUE(middle->isVisible());
        EXPECT_EQ(middle->position(), QPointF(0, 0));
        // The middle page is on top now, so its own alpha decides: 255 hides the root, 128 leaves
        // it drawn.
        EXPECT_EQ(root->isVisible(), c.middle.alpha() < 255);
        // Brings the stack back to the root alone, which the next case starts from.
        RunSync(navigation->PopAsync(c.animated));
        EXPECT_TRUE(root->isVisible());
        uitest::FlushDeletes();
    }
}

TEST_F(NavigationBackdropTest, ABackgroundThatChangesShowsOrHidesThePageBelow) {
    RecordingPage* top = NewPage("top", kOpaque);
    RunSync(navigation->PushAsync(top, false));
    EXPECT_FALSE(root->isVisible());
    // No push or pop happens here: the navigation page has to notice the new colour of a page it
    // already holds and work out the visible pages again.
    top->SetBackgroundColor(kDimmed);
    EXPECT_TRUE(root->isVisible());
    top->SetBackgroundColor(kOpaque);
    EXPECT_FALSE(root->isVisible());
}

TEST_F(NavigationBackdropTest, RemovingOrInsertingKeepsWhatShowsThroughDrawn) {
    RecordingPage* dimmed = NewPage("dimmed", kDimmed);
    RecordingPage* top = NewPage("top", kOpaque);
    RunSync(navigation->PushAsync(dimmed, false));
    RunSync(navigation->PushAsync(top, false));
    EXPECT_FALSE(root->isVisible());
    navigation->RemovePage(top);
    EXPECT_TRUE(dimmed->isVisible());
    EXPECT_TRUE(root->isVisible()) << "seen through the dimmed page, now on top";

    RecordingPage* inserted = NewPage("inserted", kOpaque);
    // The stack is now root, inserted, dimmed. The inserted page shows through the dimmed one and,
    // being opaque, ends the run of drawn pages above the root.
    navigation->InsertPageBefore(inserted, dimmed);
    EXPECT_TRUE(inserted->isVisible());
    EXPECT_FALSE(root->isVisible()) << "the inserted page covers the root";
}

TEST_F(NavigationBackdropTest, AModalPageThatLetsThroughKeepsTheModalPageBelowDrawn) {
    RecordingPage* first = NewPage("first", kOpaque);
    RecordingPage* second = NewPage("second", kDimmed);
    RunSync(navigation->PushModalAsync(first, false));
    RunSync(navigation->PushModalAsync(second, false));
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(root->isVisible()) << "the stack stays under the modal layer";
    RunSync(navigation->PopModalAsync(false));
    RecordingPage* third = NewPage("third", kOpaque);
    // The modal stack is first, third. An opaque third page hides the modal page below it, which
    // the dimmed second page had left drawn.
    RunSync(navigation->PushModalAsync(third, false));
    EXPECT_FALSE(first->isVisible());
}

}  // namespace
