/*
 * Runs the text prompt dialog against two kinds of alert presenter and checks the text it finally
 * hands back. The first two tests queue the customer's answers beforehand and then read the
 * recorded requests, so the whole exchange runs without a window. The last one draws the alerts in
 * a real window and answers them by mouse and keyboard. The dialog is never handed a presenter
 * directly, so each test sets one up before it calls PromptAsync.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "ios/IosTextPromptDialog.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/TestAlertPresenter.h"
#include "toolkit/ui/OverlayAlertPresenter.h"

namespace {

using brevinkart::TextPromptService;
using brevinkart::ios::IosTextPromptDialog;
using testsupport::RunSync;
using testsupport::WaitUntil;
using toolkit::ui::AlertAnswer;
using toolkit::ui::AlertKind;

// The texts are fixed because the tests check the title and accept button against them; just the
// limits vary.
TextPromptService::Request NewListPrompt(int minLength, int maxLength) {
    return {"New list", "Name the list", "Create", "Cancel", minLength, maxLength};
}

TEST(IosTextPromptDialog, LengthLimitsAcceptOrExplainAndAskAgain) {
    const QString longText(200, QLatin1Char('x'));
    const struct {
        int min;
        int max;
        QStringList typed;  // one text per showing of the prompt
        QString accepted;
        QString alertTitle;  // empty: no alert
        QString alertMessage;
    } cases[] = {
        {0, 0, {longText}, longText, {}, {}},  // no maximum
        {0, 5, {"abcde"}, "abcde", {}, {}},    // exactly the maximum
        {0, 5, {"abcdef", "abc"}, "abc", "Too long", "Use at most 5 characters."},
        {3, 30, {"abc"}, "abc", {}, {}},  // exactly the minimum
        {1, 0, {"", "x"}, "x", "Too short", "Use at least 1 characters."},
    };
    for (const auto& c : cases) {
        // Cut to 20 characters because the first row's text is 200 long.
        SCOPED_TRACE(c.typed.join('|').left(20).toStdString());
        testsupport::TestAlertPresenter alerts;
        for (const QString& text : c.typed) {
            alerts.QueueAnswer({true, "Create", text});
            // Answers are queued in the order the dialog asks: for "abcdef" then "abc" that is
            // prompt, alert, prompt. The comparison is by value, so a refused text in a new row
            // must differ from the row's last one.
            if (text != c.typed.last()) alerts.QueueAnswer({false, "OK", {}});
        }
        IosTextPromptDialog dialog;
        EXPECT_EQ(RunSync(dialog.PromptAsync(NewListPrompt(c.min, c.max))), c.accepted);

        const auto& requests = alerts.Requests();
        // One prompt when the text is accepted at once, otherwise prompt, alert and prompt again,
        // so a row can hold one refusal at most. Being fatal, the check also guards the indexing
        // below.
        ASSERT_EQ(requests.size(), c.alertTitle.isEmpty() ? 1u : 3u);
        EXPECT_EQ(requests[0].Kind, AlertKind::Prompt);
        EXPECT_EQ(requests[0].Title, "New list");
        EXPECT_EQ(requests[0].Accept, "Create");
        if (c.alertTitle.isEmpty()) continue;
        EXPECT_EQ(requests[1].Kind, AlertKind::Alert);
        EXPECT_EQ(requests[1].Title, c.alertTitle);
        EXPECT_EQ(requests[1].Message, c.alertMessage);
        EXPECT_EQ(requests[1].Cancel, "OK");
        EXPECT_EQ(requests[2].Kind, AlertKind::Prompt) << "the prompt comes back";
        EXPECT_EQ(requests[2].InitialText, c.typed.first()) << "with the refused text to correct";
    }
}

TEST(IosTextPromptDialog, CancelAnswersNoText) {
    testsupport::TestAlertPresenter alerts;
    // The text has 21 characters, within 3 to 30, so the missing result comes from the cancel and
    // not from the length.
    alerts.QueueAnswer({false, "Cancel", "typed, then cancelled"});
    IosTextPromptDialog dialog;
    EXPECT_EQ(RunSync(dialog.PromptAsync(NewListPrompt(3, 30))), std::nullopt);
    EXPECT_EQ(alerts.Requests().size(), 1u);
}

// The prompt and its too-short alert as the customer sees them, typed into and tapped.
TEST(IosTextPromptDialog, TheTooShortAlertLeadsBackToThePromptOnScreen) {
    testsupport::QmlHarness harness;
    toolkit::ui::OverlayAlertPresenter overlays(harness.Window().contentItem());
    toolkit::ui::SetAlertPresenter(&overlays);
    const auto find = [&](const QString& name) {
        std::function<QQuickItem*(QQuickItem*)> search = [&](QQuickItem* item) -> QQuickItem* {
            // A hidden item ends the search of its whole branch, so a null result means not on
            // screen, even if the item still exists.
            if (!item->isVisible()) return nullptr;
            if (item->objectName() == name) return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = search(child)) return found;
            return nullptr;
        };
        return search(harness.Window().contentItem());
    };
    const auto tap = [&](QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        const QPointF center = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, center.toPoint());
    };
    const auto type = [&](const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(&harness.Window(), *c);
    };

    IosTextPromptDialog dialog;
    // The result is kept unawaited, since it arrives only after the second accept.
    auto name = dialog.PromptAsync(NewListPrompt(3, 30));
    QQuickItem* field = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (field = find("promptField")) != nullptr; }));
    tap(field);
    type("ab");
    ASSERT_TRUE(WaitUntil([&] { return field->property("text").toString() == QStringLiteral("ab"); }));
    harness.GrabToPng(QStringLiteral("text-prompt-typed"));
    tap(find("acceptButton"));

    ASSERT_TRUE(WaitUntil([&] { return find("alertTitle") && !find("promptField"); }));
    EXPECT_EQ(find("alertTitle")->property("text").toString(), "Too short");
    const QImage shot = harness.GrabToPng(QStringLiteral("text-prompt-too-short"));
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(shot));
    tap(find("cancelButton"));

    // Looked up afresh, because the prompt had left the screen and may return as another item.
    ASSERT_TRUE(WaitUntil([&] { return (field = find("promptField")) != nullptr; }));
    EXPECT_EQ(field->property("text").toString(), "ab") << "the refused text is there to correct";
    tap(field);
    // The tap in the middle can put the cursor inside "ab"; End makes the "c" give "abc", exactly
    // the minimum of 3.
    QTest::keyClick(&harness.Window(), Qt::Key_End);
    type("c");
    tap(find("acceptButton"));
    EXPECT_EQ(RunSync(std::move(name)), QString("abc"));
    // The presenter is a local of this test, so it is unregistered before it goes out of scope.
    toolkit::ui::SetAlertPresenter(nullptr);
}

}  // namespace
