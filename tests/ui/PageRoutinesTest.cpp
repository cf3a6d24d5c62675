/*
 * Tests the routines that pages share: the retry alert, the empty back-button title and opening a
 * page on a tap. The alert tests raise a failure, let the event loop show the alert and answer it
 * through a test presenter. The tap tests put a list on a harness page; a tap marks the view model
 * busy and disables the list while the new page is made and pushed. However a tap ends, the view
 * model must be idle and the list enabled again, and a page that was made but not pushed must be
 * released.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>
#include <QThread>
#include <memory>
#include <stdexcept>
#include <thread>

#include "app/shell/StringResources.h"
#include "app/shell/UnhandledErrorReporting.h"
#include "app/shell/ui/PageRoutines.h"
#include "tests/support/PageHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/TestAlertPresenter.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"

namespace page_routines_test {

using brevinkart::BaseViewModel;
using brevinkart::StringResources;
using brevinkart::ViewModelErrorEventArgs;
using testsupport::RunSync;
using toolkit::ui::ContentPage;
using toolkit::ui::Page;

// Adds nothing to the base class; the tap tests watch the busy flag it inherits.
class ListViewModel : public BaseViewModel {
    Q_OBJECT

public:
    explicit ListViewModel(QObject* parent = nullptr) : BaseViewModel(parent) {}
};

// The handler outlasts a test, so it is put back in a destructor, which also covers a test that
// stops at a failed assertion.
struct UnhandledErrorHandlerReset {
    ~UnhandledErrorHandlerReset() { toolkit::SetUnhandledErrorHandler({}); }
};

TEST(RetryAlert, RaisedOnAWorkerThreadItAsksOnTheUiThreadAndRunsTheChosenAction) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "retry" : "dismiss");
        testsupport::TestAlertPresenter alerts;
        ContentPage page;
        QStringList ran;
        QList<QThread*> threads;
        // Both actions note their name and thread in locals of this loop pass, captured by
        // reference. The pass waits for the chosen action before it ends, so the lists are still
        // there when it runs.
        auto retry = [&]() -> QCoro::Task<void> {
            ran.append("retry");
            threads.append(QThread::currentThread());
            co_return;
        };
        auto fallback = [&]() -> QCoro::Task<void> {
            ran.append("fallback");
            threads.append(QThread::currentThread());
            co_return;
        };

        std::thread worker([&] {
            brevinkart::PostRetryAlert(page, {QStringLiteral("The list could not be loaded"), nullptr, {}}, retry,
                                       fallback);
        });
        // Joined before this thread handles any event, so the next check sees the alert queued but
        // not yet shown.
        worker.join();
        EXPECT_EQ(alerts.PendingCount(), 0) << "nothing is shown before the UI thread gets to it";

        ASSERT_TRUE(testsupport::WaitUntil([&] { return alerts.PendingCount() == 1; }));
        const auto& request = alerts.Requests().front();
        EXPECT_EQ(request.Title, StringResources::ErrorAlertTitle());
        EXPECT_EQ(request.Message, "The list could not be loaded");
        EXPECT_EQ(request.Accept, StringResources::RetryButtonText());
        EXPECT_EQ(request.Cancel, StringResources::ErrorDismissText());
        EXPECT_TRUE(ran.isEmpty()) << "the action waits for the answer";

        if (accept)
            alerts.Accept();
        else
            alerts.Cancel();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return !ran.isEmpty(); }));
        // Exactly one entry: the chosen action runs once and the other not at all, on the page's
        // thread although a worker raised the failure.
        EXPECT_EQ(ran, QStringList{accept ? "retry" : "fallback"});
        EXPECT_EQ(threads, (QList<QThread*>{page.thread()}));
    }
}

TEST(RetryAlert, APageGoneBeforeTheUiThreadGetsToItShowsNothing) {
    testsupport::TestAlertPresenter alerts;
    auto* page = new ContentPage();
    // The page is deleted between posting and handling, so the queued work has to notice that it
    // is gone. Empty actions will do, because no alert is shown that could call them.
    brevinkart::PostRetryAlert(*page, {QStringLiteral("failed"), nullptr, {}}, {}, {});
    delete page;
    testsupport::SpinEventLoop();
    EXPECT_TRUE(alerts.Requests().empty());
}

TEST(BackButtonTitle, ThePageBelowGivesTheBackButtonNoText) {
    auto* start = new ContentPage();
    start->SetTitle("Start");
    // Set on the page below, not on the one pushed, because the back button takes its text from
    // the page it leads back to.
    start->SetBackButtonTitle(brevinkart::EmptyBackButtonTitle());
    toolkit::ui::NavigationPage navigation(start);
    RunSync(navigation.PushAsync(new ContentPage(), false));

    EXPECT_FALSE(brevinkart::EmptyBackButtonTitle().isNull()) << "a null title would show the page's title";
    EXPECT_EQ(navigation.BackButtonText(), "");
}

// A list on the harness page of a ListViewModel; taps open pages made by
// `create` (a new content page unless a test says otherwise).
class NavigatingTapTest : public ::testing::Test {
protected:
    // The type is registered before the harness that needs a view model of it. The list has the
    // harness page as its parent, which deletes it.
    NavigatingTapTest() {
        services.RegisterType<ListViewModel>();
        harness = std::make_unique<testsupport::PageHarness<ListViewModel>>();
        list = new QQuickItem(harness->Page());
    }

    // The counter goes up before the page is made, so it tells whether a tap got as far as asking
    // for a page, even if making it throws.
    QCoro::Task<void> Tap() {
        return brevinkart::NavigateOnTapAsync(*harness->Page(), harness->ViewModel(), *list, [this]() -> Page* {
            ++made;
            return create ? create() : new ContentPage();
        });
    }

    // The harness starts with two pages, so 3 means that one page was pushed and 2 that none was.
    int Depth() const { return harness->Navigation().Depth(); }

    testsupport::ViewModelServices services;
    std::unique_ptr<testsupport::PageHarness<ListViewModel>> harness;
    QQuickItem* list = nullptr;
    std::function<Page*()> create;
    int made = 0;
};

TEST_F(NavigatingTapTest, ASecondTapWhileThePushRunsIsIgnored) {
    // The task runs up to its first wait and then goes on by itself, so the test can look at the
    // state in the middle of the push.
    toolkit::FireAndForget(Tap());
    ASSERT_TRUE(harness->ViewModel().IsBusy()) << "the animated push is still running";
    EXPECT_FALSE(list->isEnabled());

    // Kept so that it can be awaited below, where an ignored tap must finish without an exception.
    // It must not ask for a page, so the count stays at 1.
    auto second = Tap();
    EXPECT_EQ(made, 1);

    ASSERT_TRUE(testsupport::WaitUntil([&] { return !harness->ViewModel().IsBusy(); }));
    RunSync(std::move(second));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Depth(), 3);
    EXPECT_TRUE(list->isEnabled());
}

TEST_F(NavigatingTapTest, AFailedOpeningLeavesTheListUsableAndTheViewModelIdle) {
    toolkit::ui::NavigationPage elsewhere(new ContentPage());
    QPointer<Page> heldElsewhere = elsewhere.RootPage();
    struct Case {
        const char* what;
        std::function<Page*()> create;
    };
    // The failures come at different points: before there is a page, with a null page, and with a
    // page that has another holder. Only the last leaves a page that could be released by mistake.
    const Case cases[] = {
        {"making the page throws", []() -> Page* { throw std::runtime_error("no such product"); }},
        {"the page cannot be pushed", []() -> Page* { return nullptr; }},
        {"the page belongs to another navigation", [&]() -> Page* { return heldElsewhere; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        create = c.create;

        EXPECT_ANY_THROW(RunSync(Tap()));

        EXPECT_FALSE(harness->ViewModel().IsBusy());
        EXPECT_TRUE(list->isEnabled());
        EXPECT_EQ(Depth(), 2);
    }
    // Deferred deletes need the event loop, so a wrongly released page would vanish here, before
    // the check.
    testsupport::SpinEventLoop();
    EXPECT_FALSE(heldElsewhere.isNull()) << "a page another container holds is not released";
}

TEST_F(NavigatingTapTest, APageMadeButNotPushedIsReleased) {
    ContentPage loose;  // in no navigation page: nothing can be pushed from it
    QQuickItem looseList;
    // Hides the fixture's counter of the same name and turns null once the page is deleted.
    QPointer<Page> made;
    auto tap = brevinkart::NavigateOnTapAsync(loose, harness->ViewModel(), looseList,
                                              [&]() -> Page* { return made = new ContentPage(); });
    EXPECT_THROW(RunSync(std::move(tap)), std::logic_error);
    testsupport::SpinEventLoop();
    EXPECT_TRUE(made.isNull());
}

TEST_F(NavigatingTapTest, AFailingTapRunAsACommandBodyIsReportedOnce) {
    UnhandledErrorHandlerReset reset;
    brevinkart::InstallUnhandledErrorReporting(services.Analytics);
    create = []() -> Page* { throw std::runtime_error("no such product"); };

    // Nobody awaits this task, so its exception goes to the handler installed above.
    toolkit::FireAndForget(Tap());
    testsupport::SpinEventLoop();

    // A single entry shows that the tap passed the failure on without reporting it as well.
    EXPECT_EQ(*services.Analytics->Journal, QStringList{"ReportError"});
    EXPECT_FALSE(harness->ViewModel().IsBusy());
}

}  // namespace

#include "PageRoutinesTest.moc"
