/*
 * Checks the small pieces that connect the app to analytics and the Qt log: category texts, log
 * levels and the reporting of errors nobody caught. A capture object takes over Qt's message
 * handler for as long as it lives, so tests can compare the type, category and text of each line.
 * The error tests install a process-wide handler backed by a recording analytics service, let
 * detached tasks fail, and expect one report and one warning for each. Both kinds of global state
 * are undone afterwards.
 */
#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QList>
#include <QLoggingCategory>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "app/shell/AnalyticsEventCategory.h"
#include "app/shell/AppLog.h"
#include "app/shell/UnhandledErrorReporting.h"
#include "tests/support/RecordingAnalyticsService.h"
#include "tests/support/RunSync.h"
#include "toolkit/async/FireAndForget.h"

using namespace brevinkart;
using namespace std::chrono_literals;

namespace {

// Collects what reaches the Qt log while it lives, with debug output switched on.
class LogCapture {
public:
    struct Line {
        QtMsgType Type;
        QString Category;
        QString Message;
    };

    // The instance pointer is set before the handler is installed, because the handler follows it
    // without a check. The destructor goes the other way round and removes the handler before
    // clearing the pointer.
    LogCapture() {
        QLoggingCategory::setFilterRules(QStringLiteral("brevinkart.*.debug=true"));
        instance_ = this;
        previous_ = qInstallMessageHandler(&LogCapture::Handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(previous_);
        instance_ = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }

    QList<Line> Lines;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        // Converts the category into an owned string, since the context's pointers are not meant
        // to be kept after the handler returns.
        instance_->Lines.append({type, QString::fromUtf8(context.category), message});
    }

    // Qt takes a plain function with no user data, so the handler finds its object through this
    // pointer. Captures therefore must not overlap.
    static inline LogCapture* instance_ = nullptr;
    QtMessageHandler previous_ = nullptr;
};

// An exception_ptr can be read only by rethrowing it. The pointer must not be null, and an
// exception not derived from std::exception passes straight through to the caller.
QString What(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return QString::fromUtf8(exception.what());
    }
}

}  // namespace

TEST(AnalyticsEventCategoryTest, TheCategoryTextIsTheMemberNameInLowerCase) {
    const struct {
        AnalyticsEventCategory category;
        int code;
        const char* text;
    } cases[] = {
        {AnalyticsEventCategory::Product, 0, "product"}, {AnalyticsEventCategory::List, 1, "list"},
        {AnalyticsEventCategory::Store, 2, "store"},     {AnalyticsEventCategory::Category, 3, "category"},
        {AnalyticsEventCategory::Card, 4, "card"},       {AnalyticsEventCategory::Contact, 5, "contact"},
        {AnalyticsEventCategory::Region, 6, "region"},
    };
    for (const auto& c : cases) {
        // Pins the numeric values as well as the texts, so reordering the enum's members fails
        // here.
        EXPECT_EQ(static_cast<int>(c.category), c.code) << c.text;
        EXPECT_EQ(AnalyticsCategoryText(c.category), QString::fromUtf8(c.text));
    }
    // A value outside the enum falls back to its number as text.
    EXPECT_EQ(AnalyticsCategoryText(static_cast<AnalyticsEventCategory>(42)), QStringLiteral("42"));
}

TEST(AppLogTest, LevelsMapToQtMessageTypes) {
    // Levels up to 3 are debug, 4 is info, 5 is a warning, and 6 upwards are critical. The values
    // -1 and 1000 show that both ends are open and nothing is rejected.
    const struct {
        int level;
        QtMsgType type;
    } cases[] = {
        {-1, QtDebugMsg},  {0, QtDebugMsg},    {3, QtDebugMsg},    {4, QtInfoMsg},
        {5, QtWarningMsg}, {6, QtCriticalMsg}, {7, QtCriticalMsg}, {1000, QtCriticalMsg},
    };
    AppLog log;
    for (const auto& c : cases) {
        // A new capture for each level starts with no lines, and its destructor restores the
        // handler even when an assertion leaves the test early.
        LogCapture capture;
        log.Log(c.level, QStringLiteral("Culture"), QStringLiteral("no map entry for XY"));
        ASSERT_EQ(capture.Lines.size(), 1) << "level " << c.level;
        EXPECT_EQ(capture.Lines[0].Type, c.type) << "level " << c.level;
        EXPECT_EQ(capture.Lines[0].Category, QStringLiteral("brevinkart.app.log"));
        EXPECT_EQ(capture.Lines[0].Message, QStringLiteral("[Culture] no map entry for XY"));
    }
}

namespace {

class UnhandledErrorReportingTest : public ::testing::Test {
protected:
    // The handler is global and would otherwise stay in force for later tests in the same process.
    void TearDown() override { toolkit::SetUnhandledErrorHandler({}); }

    std::shared_ptr<testsupport::RecordingAnalyticsService> analytics =
        std::make_shared<testsupport::RecordingAnalyticsService>();
};

}  // namespace

TEST_F(UnhandledErrorReportingTest, AFailingFireAndForgetTaskIsReportedOnceAndLogged) {
    InstallUnhandledErrorReporting(analytics);

    auto failAtOnce = []() -> QCoro::Task<void> {
        throw std::runtime_error("failed at once");
        // Never reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the call itself and never be stored in a task.
        co_return;
    };
    auto failAfterWaiting = []() -> QCoro::Task<void> {
        // Suspends first, so the exception arises later from the event loop, after FireAndForget
        // has already returned.
        co_await QCoro::sleepFor(1ms);
        throw std::runtime_error("failed after waiting");
    };
    const struct {
        const char* name;
        std::function<QCoro::Task<void>()> body;
        const char* message;
    } cases[] = {
        {"before its first suspension", failAtOnce, "failed at once"},
        {"after a suspension", failAfterWaiting, "failed after waiting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One installed handler and one recorder serve both cases, so the first case's report has
        // to be removed.
        analytics->Errors.clear();
        LogCapture capture;
        toolkit::FireAndForget(c.body());
        ASSERT_TRUE(testsupport::WaitUntil([&] { return !analytics->Errors.isEmpty(); }));
        // Gives a second, unwanted report time to arrive; checking straight after the first would
        // miss a duplicate.
        testsupport::SpinEventLoop(10ms);

        ASSERT_EQ(analytics->Errors.size(), 1);
        EXPECT_EQ(What(analytics->Errors[0].Error), QString::fromUtf8(c.message));
        EXPECT_TRUE(analytics->Errors[0].Details.isEmpty());
        ASSERT_EQ(capture.Lines.size(), 1);
        EXPECT_EQ(capture.Lines[0].Type, QtWarningMsg);
        EXPECT_EQ(capture.Lines[0].Category, QStringLiteral("brevinkart.app.unhandled"));
        EXPECT_TRUE(capture.Lines[0].Message.contains(QString::fromUtf8(c.message)))
            << capture.Lines[0].Message.toStdString();
    }
}

TEST_F(UnhandledErrorReportingTest, ANullServiceIsRefusedAndTheInstalledReportingStays) {
    InstallUnhandledErrorReporting(analytics);
    // The refusal must come before anything is replaced, which the report below proves by still
    // reaching the first service.
    EXPECT_THROW(InstallUnhandledErrorReporting(nullptr), std::invalid_argument);

    toolkit::ReportUnhandledError(std::make_exception_ptr(std::runtime_error("still reported")));
    ASSERT_EQ(analytics->Errors.size(), 1);
    EXPECT_EQ(What(analytics->Errors[0].Error), QStringLiteral("still reported"));
}
