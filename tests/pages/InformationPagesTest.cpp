/*
 * Clicks through the two information pages with their real view models and a page factory whose
 * results the tests can see. A button press travels from the page through its view model to the
 * factory, which either makes a page titled by its kind or counts a request for a new root page.
 * The services must be registered before `Show` and a push, and the last test uses a small window
 * to compare how the two pages handle lack of space.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "app/pages/FeaturePage11.h"
#include "app/pages/FeaturePage12.h"
#include "app/pages/PageFactory.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/EmptyViewModel.h"
#include "app/viewmodels/ForwardPageViewModel.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PageScreen.h"
#include "tests/support/RunSync.h"
#include "tests/support/ViewModelServices.h"
#include "tests/support/WarningLog.h"
#include "toolkit/ui/ContentPage.h"

namespace information_pages_test {

using namespace brevinkart;
using testsupport::FindItem;
using testsupport::PageScreen;
using testsupport::WaitUntil;

// The two information pages over their real view models, on screen with the
// app's styles. The page factory makes a plain page titled "kind N" for page
// kind N and records each new root page it is asked to show.
class InformationPagesTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        // The factory awaits its maker, so this is a coroutine even though it has nothing to wait
        // for. The title carries the kind, which lets a test read from the stack which page was
        // asked for.
        factory->SetPageOfKindMaker([](int kind) -> QCoro::Task<toolkit::ui::Page*> {
            auto* page = new toolkit::ui::ContentPage();
            page->SetTitle(QStringLiteral("kind %1").arg(kind));
            co_return page;
        });
        // Only counts the request; no root page is replaced, so the test's own screen stays in
        // place.
        factory->SetRootPageShower([this] { ++rootPagesShown; });
        services.Register<SettingsStore>(std::make_shared<testsupport::MemorySettingsStore>());
        services.Register<IPageFactory>(factory);
        services.RegisterType<ForwardPageViewModel>();
        services.RegisterType<EmptyViewModel>();
    }
    // Closes the screen before reading the log, so warnings from destroying the pages are
    // included.
    void TearDown() override {
        screen.reset();
        EXPECT_EQ(warnings.Text().toStdString(), "");
        EnglishTexts::TearDown();
    }

    // Not part of `SetUp`, because each test chooses its window size; it must be called before
    // anything is pushed.
    void Show(QSize size = toolkit::ui::Application::kPhoneWindowSize) { screen = std::make_unique<PageScreen>(size); }
    // A missing item fails the test here instead of crashing in the click. The assertion leaves
    // only this method, so the calling test goes on.
    void Click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        screen->Click(item);
    }

    testsupport::WarningLog warnings;
    testsupport::ViewModelServices services;
    std::shared_ptr<PageFactory> factory = std::make_shared<PageFactory>();
    std::unique_ptr<PageScreen> screen;
    int rootPagesShown = 0;
};

TEST_F(InformationPagesTest, TheFirstPageGoesOnAndLeavesTheStack) {
    Show();
    auto* page = new FeaturePage11();
    screen->Push(page);
    ASSERT_NE(page->InfoScrollView(), nullptr);
    ASSERT_NE(page->InfoHeadingLabel(), nullptr);
    EXPECT_EQ(page->InfoHeadingLabel()->property("text").toString(), StringResources::FeaturePage11Heading());
    EXPECT_EQ(FindItem(page, "InfoTextLabel")->property("text").toString(), StringResources::FeaturePage11Text());
    EXPECT_EQ(FindItem(page, "InfoButton")->property("text").toString(), StringResources::FeaturePage11ButtonText());
    // Compares equal for a null title as well, so this only shows that the page has no back button
    // text.
    EXPECT_EQ(page->BackButtonTitle(), QStringLiteral(""));
    EXPECT_FALSE(FindItem(page, "InfoImage")->property("source").toUrl().isEmpty());
    (void)screen->Grab(QStringLiteral("card-pages-information-first"));

    Click(FindItem(page, "InfoButton"));
    // The new page stands directly on the root, so the information page has been removed from
    // beneath it. The stack changes over several steps, hence the wait.
    ASSERT_TRUE(WaitUntil([&] { return screen->StackTitles() == QStringList{"root", "kind 1"}; }));
}

TEST_F(InformationPagesTest, TheSecondPageShowsANewRootPage) {
    Show();
    auto* page = new FeaturePage12();
    screen->Push(page);
    ASSERT_NE(page->InfoRoot(), nullptr);
    EXPECT_EQ(FindItem(page, "InfoHeadingLabel")->property("text").toString(), StringResources::FeaturePage12Heading());
    EXPECT_EQ(FindItem(page, "InfoButton")->property("text").toString(), StringResources::FeaturePage12ButtonText());
    (void)screen->Grab(QStringLiteral("card-pages-information-second"));

    Click(FindItem(page, "InfoButton"));
    // Checked without a wait, so the request for a new root page must be made before the click
    // returns.
    EXPECT_EQ(rootPagesShown, 1);
}

TEST_F(InformationPagesTest, OnASmallScreenOnlyTheFirstPageScrolls) {
    Show(QSize(320, 240));
    auto* first = new FeaturePage11();
    screen->Push(first);
    QQuickItem* scroll = first->InfoScrollView();
    ASSERT_NE(scroll, nullptr);
    // The scroll view's `contentItem` is the flickable inside it, which knows the full height of
    // the content.
    auto* flickable = scroll->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(flickable, nullptr);
    // The content height is 0 until the layout has run, and comparing it earlier would fail for
    // the wrong reason.
    ASSERT_TRUE(WaitUntil([&] { return flickable->property("contentHeight").toReal() > 0; }));
    EXPECT_GT(flickable->property("contentHeight").toReal(), scroll->height()) << "the button lies below the screen";

    auto* second = new FeaturePage12();
    screen->Push(second);
    EXPECT_EQ(second->InfoRoot()->height(), second->height()) << "the second page fills the screen";
    // Together with the equal heights above, this shows that the second page fits itself to the
    // window and has no scroll view to fall back on.
    EXPECT_EQ(FindItem(second, "InfoScrollView"), nullptr);
}

}  // namespace
