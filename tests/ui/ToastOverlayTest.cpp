/*
 * Drives the toast overlay in a QML scene: each test posts toasts to a notifier, watches the cards
 * drawn for them, and ends them by a tap, by their duration or by hand. OverlayFixture joins the
 * notifier to ToastOverlay.qml, and Cards lists the cards visible at that moment. A card need not
 * be there as soon as Notify returns, so the tests poll with WaitUntil before they count. RunSync
 * then gives the result of the Notify task: true after a tap, false when the duration ends.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>

#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/map/MapView.h"
#include "toolkit/ui/toast/ToastNotifier.h"

namespace {

using toolkit::ToastKind;
using toolkit::ui::ToastNotifier;

// The overlay over a map, as it appears over a page.
struct OverlayFixture {
    testsupport::QmlHarness harness;
    ToastNotifier notifier;
    QQuickItem* overlay = nullptr;

    OverlayFixture() {
        auto* map = new toolkit::ui::MapView;
        harness.Show(map);
        map->MoveToRegion(
            toolkit::ui::MapSpan::FromCenterAndRadius({60.67385, 15.08993}, toolkit::ui::Distance::FromKilometers(10)));
        QQmlComponent component(&harness.Engine(),
                                toolkit::ui::ToolkitQmlUrl(QStringLiteral("toast/ToastOverlay.qml")));
        overlay = qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"notifier", QVariant::fromValue(&notifier)}}));
        // A constructor cannot use gtest's ASSERT macros, so a QML load error is thrown and ends
        // the test with its text.
        if (!overlay) throw std::runtime_error(component.errorString().toStdString());
        // The QObject parent decides who deletes the overlay, the parent item where it is drawn;
        // setting one does not set the other.
        overlay->setParent(map);
        overlay->setParentItem(harness.Window().contentItem());
        overlay->setSize(harness.Window().size());
    }

    // Delegates are children in the item tree, not QObject children.
    QList<QQuickItem*> Cards() const {
        QList<QQuickItem*> cards;
        // The lambda visits children by calling itself, which it does through the std::function it
        // captures by reference.
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (item->objectName() == QStringLiteral("toast") && item->isVisible()) cards.append(item);
            for (QQuickItem* child : item->childItems()) visit(child);
        };
        visit(overlay);
        return cards;
    }
};

TEST(ToastOverlay, ATapOnTheCardCompletesTheToastAsTappedAndRemovesIt) {
    OverlayFixture f;
    QSignalSpy clicks(&f.notifier, &ToastNotifier::ToastClicked);
    // A duration of 30 does not run out during the test, so a true result can only come from the
    // tap.
    auto task = f.notifier.Notify(ToastKind::Success, QStringLiteral("Added"), QStringLiteral("Milk"), 30,
                                  QStringLiteral("row-7"));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return f.Cards().size() == 1; }));
    QQuickItem* card = f.Cards().first();
    // mouseClick takes window coordinates, so the centre is mapped from the card's own coordinates
    // to the scene's.
    const QPointF centre = card->mapToScene(QPointF(card->width() / 2, card->height() / 2));

    QTest::mouseClick(&f.harness.Window(), Qt::LeftButton, {}, centre.toPoint());
    EXPECT_TRUE(testsupport::RunSync(std::move(task)));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).value<QVariant>().toString(), QStringLiteral("row-7"));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return f.Cards().isEmpty(); }));
}

TEST(ToastOverlay, TheCardDisappearsWhenTheDurationEnds) {
    OverlayFixture f;
    auto task = f.notifier.Notify(ToastKind::Information, QStringLiteral("Info"), {}, 0.1);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return f.Cards().size() == 1; }));
    EXPECT_FALSE(testsupport::RunSync(std::move(task)));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return f.Cards().isEmpty(); }));
}

// For review in <build>/screenshots/toast.png: a clickable warning toast and a
// success toast over the map.
TEST(ToastOverlay, Screenshot) {
    OverlayFixture f;
    auto success = f.notifier.Notify(ToastKind::Success, QStringLiteral("Mellanmjölk 1,5 %"),
                                     QStringLiteral("Ticked off in your shopping list."), 30, {}, false);
    auto warning = f.notifier.Notify(ToastKind::Warning, QStringLiteral("No connection"),
                                     QStringLiteral("Check your network settings and try again. Saved lists still "
                                                    "work offline."),
                                     30);
    // The count comes first: all_of over an empty list is true, so the opacity check alone would
    // pass without cards.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return f.Cards().size() == 2; }));
    ASSERT_TRUE(testsupport::WaitUntil([&] {  // let the cards fade in
        const auto cards = f.Cards();
        return std::all_of(cards.begin(), cards.end(), [](QQuickItem* card) { return card->opacity() == 1.0; });
    }));
    const QImage image = f.harness.GrabToPng(QStringLiteral("toast"));
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(image));
    // Ends both toasts by hand, so that the RunSync calls below need not wait out the duration of
    // 30.
    for (toolkit::ui::Toast* toast : f.notifier.Toasts()) toast->Finish(false);
    testsupport::RunSync(std::move(success));
    testsupport::RunSync(std::move(warning));
}

}  // namespace
