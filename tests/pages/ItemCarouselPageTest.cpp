/*
 * Checks the image carousel: one child page for each image, a start index kept within the images,
 * and the messages that block and allow the menu gesture. The gesture tests hold back the page
 * view report, so they can act before and after it completes. The order matters: blocking comes
 * only after the report, allowing comes when the page leaves, and a late report must not block the
 * gesture again.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <memory>

#include "app/pages/ItemCarouselPage.h"
#include "app/pages/PageFactory.h"
#include "app/shell/AnalyticsService.h"
#include "app/shell/AppConstants.h"
#include "app/shell/IconFiles.h"
#include "tests/pages/ProductPageTestBase.h"
#include "toolkit/messaging/MessagingCenter.h"
#include "toolkit/ui/Completion.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;
using testsupport::WaitUntil;

// Records page views that complete only when the test lets them.
class HeldAnalytics : public AnalyticsService {
public:
    QStringList Pages;
    // A single completion for the whole object, so it serves one page view at a time; each test
    // here reports just one.
    toolkit::ui::Completion<void> Done;
    // The name is recorded before the wait, so a test can see that the report has begun while it
    // is still unfinished.
    QCoro::Task<void> TrackPage(QString pageName, std::optional<QMap<QString, QString>>) override {
        Pages.append(pageName);
        QCoro::Task<void> done = Done.Task();
        co_await std::move(done);
    }
    void ReportError(std::exception_ptr, const QString&) override {}
};

class ItemCarouselPageTest : public pagetests::ProductPageTestBase {
protected:
    void SetUp() override {
        ProductPageTestBase::SetUp();
        // Keeps every message in the order sent, false for blocked and true for allowed, so that
        // the tests can check the sequence and not just the last state.
        toolkit::MessagingCenter::Subscribe<bool>(&subscriber, AppConstants::MenuGestureEnabledMessage,
                                                  [this](QObject*, const bool& enabled) { gestures.append(enabled); });
    }

    QObject subscriber;
    QList<bool> gestures;
};

TEST_F(ItemCarouselPageTest, OnePagePerImageOpenedOnTheStartImageKeptInsideTheImages) {
    const QStringList three{IconFiles::PlusIcon, IconFiles::MinusIcon, IconFiles::ArrowRightIcon};
    // With three images, a start of 7 becomes 2 and a start of -2 becomes 0. Without images there
    // is nothing to show, and the index is -1.
    struct Case {
        const char* start;
        QStringList images;
        int startIndex;
        int shown;
    };
    const Case cases[] = {
        {"inside", three, 1, 1},       {"first", three, 0, 0},
        {"past the end", three, 7, 2}, {"before the start", three, -2, 0},
        {"no images", {}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // Built on the stack and never pushed: the number of pages and the index are settled by
        // the constructor alone.
        ItemCarouselPage page(c.images, c.startIndex);
        ASSERT_EQ(page.Count(), c.images.size());
        EXPECT_EQ(page.CurrentIndex(), c.shown);
        for (int i = 0; i < page.Count(); ++i) {
            auto* content = qobject_cast<toolkit::ui::ContentPage*>(page.Children()[i])->Content();
            ASSERT_NE(content, nullptr);
            EXPECT_EQ(content->property("imageText").toString(), c.images[i]);
        }
    }
}

TEST_F(ItemCarouselPageTest, TheMenuGestureIsBlockedOnceThePageViewIsReportedAndAllowedWhenThePageLeaves) {
    auto analytics = std::make_shared<HeldAnalytics>();
    services.Register<AnalyticsService>(analytics);

    // Reported, then left.
    Push(new ItemCarouselPage({IconFiles::PlusIcon}, 0));
    EXPECT_EQ(analytics->Pages, QStringList{ItemCarouselPage::CarouselTrackingName});
    // Nothing has been sent yet, although the page is on screen: the block waits for the report to
    // complete.
    EXPECT_EQ(gestures, QList<bool>());
    analytics->Done.SetResult();
    ASSERT_TRUE(WaitUntil([&] { return gestures.size() == 1; }));
    // Leaving sends the true that follows the earlier false, so the gesture is not left blocked
    // for the pages behind.
    RunSync(Navigation->PopAsync(false));
    EXPECT_EQ(gestures, (QList<bool>{false, true}));
}

TEST_F(ItemCarouselPageTest, APageLeftBeforeItsPageViewIsReportedLeavesTheMenuGestureAllowed) {
    auto analytics = std::make_shared<HeldAnalytics>();
    services.Register<AnalyticsService>(analytics);

    Push(new ItemCarouselPage({IconFiles::PlusIcon}, 0));
    Push(new toolkit::ui::ContentPage());  // the carousel leaves the screen
    analytics->Done.SetResult();
    // A block that should not come gives nothing to wait for, so the loop runs for 20 ms to let a
    // late one arrive.
    testsupport::SpinEventLoop(std::chrono::milliseconds(20));
    // The single true was sent when the carousel was covered. A false after it would leave the
    // gesture blocked on a page that isn't the carousel.
    EXPECT_EQ(gestures, QList<bool>{true});
}

TEST_F(ItemCarouselPageTest, TheFactoryAnswersThePageWithTheViewModelThatTitlesIt) {
    PageFactory factory;
    const CreatedPage<FeatureViewModel05> created = factory.CreateItemCarouselPage({IconFiles::PlusIcon}, 0);
    ASSERT_NE(created.Page, nullptr);
    Push(created.Page);
    ASSERT_NE(created.ViewModel, nullptr);
    EXPECT_EQ(created.ViewModel->Images(), QStringList{IconFiles::PlusIcon});
    // Set on the view model after the page is on screen, so the title must follow later changes
    // and not just the value at creation.
    created.ViewModel->SetTitle(QStringLiteral("Oat drink"));
    EXPECT_EQ(created.Page->Title(), QStringLiteral("Oat drink"));
    EXPECT_EQ(created.Page->BackButtonTitle(), QStringLiteral(""));
    // Null and empty strings compare equal in Qt, so the line above can't tell them apart; this
    // one shows that the title was really set to empty.
    EXPECT_FALSE(created.Page->BackButtonTitle().isNull());
}

}  // namespace
