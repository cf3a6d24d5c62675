/*
 * Drives a ToastNotifier through its list of open toasts and the signal it raises on a tap. Notify
 * puts the toast in the list at once and returns a task that gives true for a tapped toast and
 * false for one that ended untapped, so a test can inspect or tap the toast before RunSync runs
 * the task to its result.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <limits>
#include <stdexcept>

#include "tests/support/RunSync.h"
#include "toolkit/ui/toast/ToastNotifier.h"

namespace {

using toolkit::ToastKind;
using toolkit::ui::Toast;
using toolkit::ui::ToastNotifier;

TEST(ToastNotifier, AToastGoesAwayAfterItsDurationUntapped) {
    ToastNotifier notifier;
    QSignalSpy clicks(&notifier, &ToastNotifier::ToastClicked);
    // The duration is in seconds: 0.05 keeps the toast up long enough for the checks below, while
    // the test still ends quickly by expiry.
    auto task = notifier.Notify(ToastKind::Warning, QStringLiteral("Title"), QStringLiteral("Text"), 0.05);
    ASSERT_EQ(notifier.Toasts().size(), 1);
    const Toast* shown = notifier.Toasts().first();
    EXPECT_EQ(shown->KindCode(), 3);
    EXPECT_EQ(shown->Title(), QStringLiteral("Title"));
    EXPECT_EQ(shown->Text(), QStringLiteral("Text"));
    EXPECT_TRUE(shown->IsClickable());

    EXPECT_FALSE(testsupport::RunSync(std::move(task)));
    EXPECT_TRUE(notifier.Toasts().empty());
    EXPECT_EQ(clicks.count(), 0);
}

TEST(ToastNotifier, TappingAClickableToastRaisesTheEventWithItsContextOnce) {
    ToastNotifier notifier;
    QSignalSpy clicks(&notifier, &ToastNotifier::ToastClicked);
    // Thirty seconds outlast the test, so a toast that leaves the list here left because of the
    // tap and not because its time was up.
    auto older = notifier.Notify(ToastKind::Information, QStringLiteral("Older"), {}, 30, QStringLiteral("first"));
    auto task = notifier.Notify(ToastKind::Success, QStringLiteral("Newer"), {}, 30, QVariant(42));
    ASSERT_EQ(notifier.Toasts().size(), 2);
    Toast* newest = notifier.Toasts().first();
    EXPECT_EQ(newest->Title(), QStringLiteral("Newer"));  // newest on top

    notifier.Tap(newest);
    notifier.Tap(newest);  // a second tap on a closed toast changes nothing
    EXPECT_TRUE(testsupport::RunSync(std::move(task)));
    ASSERT_EQ(clicks.count(), 1);
    // First signal, first argument: the context passed to Notify for the tapped toast, 42, and not
    // the older toast's "first".
    EXPECT_EQ(clicks.at(0).at(0).value<QVariant>(), QVariant(42));
    ASSERT_EQ(notifier.Toasts().size(), 1);
    EXPECT_EQ(notifier.Toasts().first()->Title(), QStringLiteral("Older"));
}

TEST(ToastNotifier, ATapOnAToastThatIsNotClickableChangesNothing) {
    ToastNotifier notifier;
    QSignalSpy clicks(&notifier, &ToastNotifier::ToastClicked);
    auto task = notifier.Notify(ToastKind::Information, QStringLiteral("Info"), {}, 0.05, {}, false);
    notifier.Tap(notifier.Toasts().first());
    EXPECT_EQ(notifier.Toasts().size(), 1);
    EXPECT_FALSE(testsupport::RunSync(std::move(task)));
    EXPECT_EQ(clicks.count(), 0);
}

TEST(ToastNotifier, RefusesADurationThatIsNotPositive) {
    ToastNotifier notifier;
    // NaN needs its own case because it compares false with everything: a test such as seconds <=
    // 0 would let it pass.
    for (double seconds : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(testsupport::RunSync(notifier.Notify(ToastKind::Information, QStringLiteral("t"), {}, seconds)),
                     std::invalid_argument)
            << seconds;
    }
    EXPECT_TRUE(notifier.Toasts().empty());
}

TEST(ToastNotifier, ToastsStillShownWhenTheNotifierGoesAwayEndUntapped) {
    auto notifier = std::make_unique<ToastNotifier>();
    bool done = false;
    // Starts as true so that the false expected at the end can only have come from the awaited
    // task.
    bool tapped = true;
    auto waiter = [&](QCoro::Task<bool> task) -> QCoro::Task<void> {
        tapped = co_await std::move(task);
        done = true;
    };
    auto task = waiter(notifier->Notify(ToastKind::Information, QStringLiteral("t"), {}, 30));
    // The waiter is suspended on the toast at this point. Destroying the notifier has to resume it
    // with false, long before the thirty seconds are over.
    notifier.reset();
    testsupport::RunSync(std::move(task), std::chrono::seconds(5));
    EXPECT_TRUE(done);
    EXPECT_FALSE(tapped);
}

}  // namespace
