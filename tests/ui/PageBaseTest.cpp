/*
 * Checks the page base classes against fake services: how a page gets its view model, what it
 * reports when it appears and how a view model's failure reaches it. The fixture joins the
 * journals of the fakes, so the order of calls can be compared across services. A page gets its
 * view model while it is constructed, so services, types and culture have to be set up before the
 * page is made. Tests that count entries empty the journal or the lists after that point, so that
 * only what follows counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QThread>
#include <memory>
#include <stdexcept>
#include <thread>

#include "app/shell/LocalizationService.h"
#include "app/shell/ThemeColors.h"
#include "app/shell/UnhandledErrorReporting.h"
#include "app/shell/ui/ExtendedViewModelPage.h"
#include "app/shell/ui/ViewModelPage.h"
#include "core/services/ServiceResolver.h"
#include "tests/support/RunSync.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/di/Container.h"

namespace {

using brevinkart::BaseViewModel;
using brevinkart::ViewModelErrorEventArgs;
using testing::HasSubstr;

// Remembers the culture in force while it was made.
class TrackedViewModel : public BaseViewModel {
    Q_OBJECT

public:
    // Reading the culture in the initializer fixes the value at the moment the view model is made,
    // which shows whether the device culture was in force by then.
    explicit TrackedViewModel(QObject* parent = nullptr)
        : BaseViewModel(parent),
          CultureWhenMade(brevinkart::ServiceResolver::Resolve<brevinkart::LocalizationService>()->CurrentCulture()) {}

    QLocale CultureWhenMade;
};

// The fixture does not register this type, so asking the container for it must fail.
class UnregisteredViewModel : public BaseViewModel {
    Q_OBJECT

public:
    explicit UnregisteredViewModel(QObject* parent = nullptr) : BaseViewModel(parent) {}
};

// Q_OBJECT gives the class a meta-object of its own; the tests expect its bare name, TrackedPage,
// in the reports.
class TrackedPage : public brevinkart::ViewModelPage<TrackedViewModel> {
    Q_OBJECT
};

class PanelPage : public brevinkart::ExtendedViewModelPage<TrackedViewModel> {
    Q_OBJECT
};

class OrphanPage : public brevinkart::ViewModelPage<UnregisteredViewModel> {
    Q_OBJECT
};

// A page that handles failures itself and notes the thread it was told on.
class ErrorNotingPage : public brevinkart::ViewModelPage<TrackedViewModel> {
    Q_OBJECT

public:
    // One entry for each call, so the list shows how often the page was told as well as on which
    // thread.
    QList<QThread*> Threads;

    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override {
        Threads.append(QThread::currentThread());
        // Handing on to the base keeps the normal reporting, which the test counts as one error in
        // analytics.
        ViewModelPage::OnViewModelError(sender, args);
    }
};

// Puts the default unhandled-error handler back after a test that installs one.
struct UnhandledErrorHandlerReset {
    // A destructor runs even when a failed ASSERT leaves the test early, so the handler does not
    // carry over into the next test.
    ~UnhandledErrorHandlerReset() { toolkit::SetUnhandledErrorHandler({}); }
};

// A failure of `outer` that wraps one of `middle`, which wraps `innermost`.
std::exception_ptr TwoLevelChain() {
    // throw_with_nested wraps the exception being handled at that moment, so each level has to be
    // thrown inside the catch block of the one below. The exception_ptr keeps the whole chain
    // alive after the blocks are left.
    try {
        try {
            try {
                throw std::runtime_error("innermost");
            } catch (...) {
                std::throw_with_nested(std::logic_error("middle"));
            }
        } catch (...) {
            std::throw_with_nested(std::runtime_error("outer"));
        }
    } catch (...) {
        return std::current_exception();
    }
    // Not reached, because the block above always throws; it only gives every path a return value.
    return nullptr;
}

// An exception_ptr can be read only by rethrowing it. The argument must not be null, which
// rethrow_exception does not allow, so a report without a failure is compared with nullptr
// instead.
std::string Message(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "not a std::exception";
    }
}

// The page bases with the shell's fakes; analytics, tracker and culture
// service write into one journal.
class PageBaseTest : public ::testing::Test {
protected:
    // With one journal for all of them, entries stand in the order of the calls, whichever service
    // made them.
    PageBaseTest() {
        services.Log->Journal = services.Analytics->Journal;
        services.Localization->Journal = services.Analytics->Journal;
        services.RegisterType<TrackedViewModel>();
    }

    // Returns the entries and empties the list in one step. The list object itself stays, so the
    // fakes go on writing to the same one.
    QStringList TakeJournal() { return std::exchange(*services.Analytics->Journal, {}); }

    // Shows the page and takes it off screen again, letting queued work run.
    static void ShowOnce(toolkit::ui::Page& page) {
        // The loop runs while the page is still on screen, so work queued by the appearance gets
        // its turn before the page disappears.
        page.SendAppearing();
        testsupport::SpinEventLoop();
        page.SendDisappearing();
    }

    testsupport::ViewModelServices services;
};

TEST_F(PageBaseTest, APageGetsItsViewModelAfterTheDeviceCultureIsInForce) {
    services.Localization->DeviceCulture = QLocale(QStringLiteral("sv_SE"));
    TrackedPage page;

    ASSERT_NE(page.ViewModel(), nullptr);
    EXPECT_EQ(page.ViewModel()->CultureWhenMade, QLocale(QStringLiteral("sv_SE")));
    EXPECT_EQ(page.BindingContext(), page.ViewModel());
    EXPECT_NE(page.ViewModel()->Navigation(), nullptr);
    EXPECT_TRUE(page.IsTrackingEnabled());
}

TEST_F(PageBaseTest, EveryAppearanceReportsAPageViewAndThenTheScreenWhileTrackingIsOn) {
    for (const bool tracking : {true, false}) {
        SCOPED_TRACE(tracking ? "tracking on" : "tracking off");
        TrackedPage page;
        page.SetIsTrackingEnabled(tracking);
        // Drops what making the page wrote, leaving only the entries of the three appearances.
        TakeJournal();
        services.Analytics->Pages.clear();

        for (int shown = 0; shown < 3; ++shown) ShowOnce(page);

        const QStringList once{"TrackPage TrackedPage", "TrackScreen TrackedPage"};
        // With tracking on, three appearances give six entries, the page view before the screen
        // each time; with tracking off there must be none.
        EXPECT_EQ(TakeJournal(), tracking ? once + once + once : QStringList());
        for (const auto& view : services.Analytics->Pages)
            EXPECT_EQ(view.Properties, (QMap<QString, QString>())) << "a new, empty dictionary each time";
    }
}

TEST_F(PageBaseTest, TwoPagesOfOneTypeHaveTheirOwnViewModelsAndOneName) {
    TrackedPage first;
    TrackedPage second;
    PanelPage withPanel;

    EXPECT_NE(first.ViewModel(), second.ViewModel());
    EXPECT_EQ(first.PageName(), "TrackedPage");
    EXPECT_EQ(second.PageName(), "TrackedPage");
    EXPECT_EQ(withPanel.PageName(), "PanelPage");
    // Both base classes, the plain and the extended one, have to set the same background.
    for (const toolkit::ui::Page* page :
         {static_cast<toolkit::ui::Page*>(&first), static_cast<toolkit::ui::Page*>(&withPanel)})
        EXPECT_EQ(page->BackgroundColor(), brevinkart::ThemeColors::PageBackground);
}

TEST_F(PageBaseTest, AViewModelTheContainerCannotMakeFailsThePageNamingIt) {
    // The exception leaves the page's constructor, so no page exists afterwards; the FAIL line is
    // reached only if nothing is thrown.
    try {
        OrphanPage page;
        FAIL() << "the page was made without its view model";
    } catch (const toolkit::ResolutionError& error) {
        EXPECT_THAT(error.what(), HasSubstr("UnregisteredViewModel"));
    }
}

TEST_F(PageBaseTest, AViewModelFailureIsReportedAsItsInnermostCauseWithItsDetails) {
    struct Case {
        const char* what;
        std::exception_ptr failure;
        const char* expected;  // null: the report carries no failure
    };
    // The chain outer, middle, innermost must be reported as innermost alone. A failure that wraps
    // nothing is its own innermost cause, and a missing failure stays null instead of being
    // replaced by something made up.
    const Case cases[] = {
        {"two-level chain", TwoLevelChain(), "innermost"},
        {"single failure", std::make_exception_ptr(std::runtime_error("alone")), "alone"},
        {"no failure", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TrackedPage page;
        // Cleared for each case, so that the front entry is the report of this case.
        services.Analytics->Errors.clear();

        page.ViewModel()->RaiseError(
            {QStringLiteral("Something went wrong"), c.failure, QStringLiteral("while loading")});

        ASSERT_EQ(services.Analytics->Errors.size(), 1);
        const auto& report = services.Analytics->Errors.front();
        EXPECT_EQ(report.Details, "while loading");
        if (c.expected)
            EXPECT_EQ(Message(report.Error), c.expected);
        else
            EXPECT_EQ(report.Error, nullptr);
    }
}

TEST_F(PageBaseTest, AFailureRaisedOnAnotherThreadReachesThePageOnItsOwnThread) {
    ErrorNotingPage page;
    // The worker has ended before the wait below starts, so the call can reach the page only
    // through the event loop of the page's own thread.
    std::thread worker([&] { page.ViewModel()->RaiseError({QStringLiteral("late"), nullptr, {}}); });
    worker.join();

    ASSERT_TRUE(testsupport::WaitUntil([&] { return !page.Threads.isEmpty(); }));
    EXPECT_EQ(page.Threads, (QList<QThread*>{page.thread()}));
    EXPECT_EQ(services.Analytics->Errors.size(), 1);
}

TEST_F(PageBaseTest, AFailingPageViewReachesTheUnhandledErrorHandlerAndNoScreenIsSent) {
    UnhandledErrorHandlerReset reset;
    // The handler reports to the same analytics fake that fails the page view, which is why the
    // failure shows up as ReportError in the journal.
    brevinkart::InstallUnhandledErrorReporting(services.Analytics);
    services.Analytics->PageFailure = std::make_exception_ptr(std::runtime_error("analytics offline"));
    TrackedPage page;
    TakeJournal();

    ShowOnce(page);

    // No TrackScreen entry may stand here: the failure of the page view ends the sequence before
    // the screen is sent.
    EXPECT_EQ(TakeJournal(), (QStringList{"TrackPage TrackedPage", "ReportError"}));
    ASSERT_EQ(services.Analytics->Errors.size(), 1);
    EXPECT_EQ(Message(services.Analytics->Errors.front().Error), "analytics offline");
}

}  // namespace

#include "PageBaseTest.moc"
