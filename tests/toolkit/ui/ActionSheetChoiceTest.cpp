/*
 * Opens action sheets in a harness window and clicks their buttons with simulated mouse events,
 * comparing the answers with a table. Present hands back a pending answer; the test then finds the
 * button by object name, clicks its centre and runs the answer to its end. The cases share one
 * window and one presenter, so a sheet has to be closed before the next one opens.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>

#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "toolkit/ui/OverlayAlertPresenter.h"

namespace {

using testsupport::RunSync;
using testsupport::WaitUntil;
using toolkit::ui::AlertAnswer;
using toolkit::ui::AlertKind;
using toolkit::ui::AlertRequest;

// A tapped sheet button answers its position, so buttons of equal texts (or one named like the
// cancel button) stay apart; the cancel button answers no position.
TEST(ActionSheetChoice, ATappedButtonAnswersItsPosition) {
    const struct {
        const char* name;
        QString objectName;
        bool accepted;
        QString button;
        int index;
    } cases[] = {
        {"the first of two equal texts", "sheetButton_0", true, "Same", 0},
        {"the second of two equal texts", "sheetButton_1", true, "Same", 1},
        {"a button named like the cancel button", "sheetButton_2", true, "Cancel", 2},
        {"the cancel button", "sheetCancelButton", false, "Cancel", -1},
    };
    testsupport::QmlHarness harness;
    toolkit::ui::OverlayAlertPresenter overlays(harness.Window().contentItem());
    const auto find = [&](const QString& name) {
        std::function<QQuickItem*(QQuickItem*)> search = [&](QQuickItem* item) -> QQuickItem* {
            // A hidden item ends the search of its whole subtree, so a match is visible along with
            // its ancestors and can be clicked.
            if (!item->isVisible()) return nullptr;
            if (item->objectName() == name) return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = search(child)) return found;
            return nullptr;
        };
        return search(harness.Window().contentItem());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlertRequest request;
        request.Kind = AlertKind::ActionSheet;
        request.Title = QStringLiteral("Choose list");
        request.Cancel = QStringLiteral("Cancel");
        request.Buttons = {QStringLiteral("Same"), QStringLiteral("Same"), QStringLiteral("Cancel")};
        auto answer = overlays.Present(request);
        QQuickItem* button = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (button = find(c.objectName)) != nullptr; }));
        // Time for the sheet to settle: the centre is computed once below, and a button that moved
        // afterwards would be missed by the click.
        QTest::qWait(300);
        // The click needs window coordinates. For a button of 200 by 40 the local centre is (100,
        // 20), which mapToScene shifts by the button's place in the scene.
        const QPointF center = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, center.toPoint());
        const AlertAnswer answered = RunSync(std::move(answer));
        EXPECT_EQ(answered.Accepted, c.accepted);
        EXPECT_EQ(answered.Button, c.button);
        EXPECT_EQ(answered.Index, c.index);
        // The next case looks for the same object names, so a sheet still closing could be found
        // in place of the new one.
        ASSERT_TRUE(WaitUntil([&] { return overlays.OpenOverlays().isEmpty(); }));
    }
}

}  // namespace
