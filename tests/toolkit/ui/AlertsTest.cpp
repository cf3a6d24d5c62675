/*
 * Awaits a page's alerts, action sheets and prompts while a test presenter records the requests
 * and supplies the answers. An answer is either queued before the call or given while the task is
 * pending. The presenter is never handed to the page, so it has to exist before the page asks.
 */
#include <gtest/gtest.h>

#include "tests/support/RunSync.h"
#include "tests/support/TestAlertPresenter.h"
#include "toolkit/ui/ContentPage.h"

namespace {

using testsupport::RunSync;
using testsupport::TestAlertPresenter;
using toolkit::ui::AlertKind;

TEST(Alerts, AnAnsweredConfirmationResumesTheAwaitingTaskWithTheAnswer) {
    TestAlertPresenter alerts;
    toolkit::ui::ContentPage page;
    std::optional<bool> retry;
    // A named lambda: the coroutine refers to its captures after the first suspension.
    auto body = [&]() -> QCoro::Task<void> {
        retry = co_await page.DisplayAlert("Error", "No connection", "Retry", "Cancel");
    };
    auto ask = body();

    // A QCoro task starts running when it is called, so the request is already pending here
    // although nothing has awaited the task yet.
    ASSERT_EQ(alerts.PendingCount(), 1);
    EXPECT_FALSE(retry.has_value()) << "the task waits for the answer";
    const auto& request = alerts.Requests().front();
    EXPECT_EQ(request.Kind, AlertKind::Confirm);
    EXPECT_EQ(request.Title, "Error");
    EXPECT_EQ(request.Message, "No connection");
    EXPECT_EQ(request.Accept, "Retry");
    EXPECT_EQ(request.Cancel, "Cancel");

    alerts.Accept();
    RunSync(std::move(ask));
    EXPECT_EQ(retry, true);
}

TEST(Alerts, EachKindAnswersInItsOwnTerms) {
    TestAlertPresenter alerts;
    toolkit::ui::ContentPage page;

    // One queued answer serves the next call. Its fields are whether the user accepted, the button
    // pressed and the text typed.
    alerts.QueueAnswer({false, "Cancel", {}});
    EXPECT_FALSE(RunSync(page.DisplayAlert("Delete?", "The list goes", "Delete", "Cancel")));

    alerts.QueueAnswer({true, "Price", {}});
    EXPECT_EQ(RunSync(page.DisplayActionSheet("Sort by", "Cancel", {}, {"Name", "Price"})), "Price");
    EXPECT_EQ(alerts.Requests().back().Buttons, (QStringList{"Name", "Price"}));

    alerts.QueueAnswer({true, "Create", "Weekend"});
    EXPECT_EQ(RunSync(page.DisplayPrompt("New list", "Name", "Create", "Cancel")), QString("Weekend"));
    // The typed text is dropped on cancel; nullopt keeps a cancelled prompt apart from one
    // accepted with an empty text.
    alerts.QueueAnswer({false, "Cancel", "typed but cancelled"});
    EXPECT_EQ(RunSync(page.DisplayPrompt("New list", "Name", "Create", "Cancel")), std::nullopt);

    alerts.QueueAnswer({true, "OK", {}});
    RunSync(page.DisplayAlert("Saved", "Your list was saved", "OK"));
    EXPECT_EQ(alerts.Requests().back().Kind, AlertKind::Alert);
    // One confirmation, one sheet, two prompts and one plain alert make five requests.
    EXPECT_EQ(alerts.Requests().size(), 5u);
}

TEST(Alerts, WithoutAWindowOrAPresenterAnAlertFails) {
    toolkit::ui::ContentPage page;
    EXPECT_THROW(RunSync(page.DisplayAlert("Title", "Message", "OK")), std::logic_error);
}

}  // namespace
