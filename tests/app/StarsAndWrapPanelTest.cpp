/*
 * Checks rating to star conversion, the icon for each star state, breaking widths into rows, and a
 * panel that keeps its rows in step with a collection of QML items. The panel tests share a
 * fixture that sets a measurer of ten units per character and a width of 320 before any item
 * arrives, so row breaks follow from text lengths alone. Items built by the fixture's engine go
 * into the panel's collection, and the tests read back row indices, parents and measuring counts.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>

#include "app/controls/StarStates.h"
#include "app/controls/WrapPanelView.h"
#include "app/shell/IconFiles.h"
#include "core/services/TextMeasurer.h"

using namespace brevinkart;
using namespace brevinkart::controls;

namespace {

using Stars = std::array<int, 5>;
constexpr int F = FullStar, H = HalfStar, E = EmptyStar;

struct StarCase {
    double rating;
    Stars expected;
};

// Star i gets the rating minus the stars before it, rounded to the nearest half and kept between
// empty and full. For 3.74 the fourth star has 0.74 left and is half; for 3.75 it has 0.75 and is
// full. Ratings below 0 or above 5 end at five empty or five full stars, and NaN counts as empty.
TEST(StarStatesTest, EachStarTakesWhatIsLeftRoundedToHalves) {
    const StarCase cases[] = {
        {5, {F, F, F, F, F}},
        {7, {F, F, F, F, F}},
        {0, {E, E, E, E, E}},
        {-1, {E, E, E, E, E}},
        {2.5, {F, F, H, E, E}},
        {3.74, {F, F, F, H, E}},
        {3.75, {F, F, F, F, E}},
        {4.24, {F, F, F, F, E}},
        {4.25, {F, F, F, F, H}},
        {0.2, {E, E, E, E, E}},
        {std::numeric_limits<double>::quiet_NaN(), {E, E, E, E, E}},
    };
    for (const auto& c : cases) EXPECT_EQ(StarStates(c.rating), c.expected) << c.rating;
}

TEST(StateIconImageTest, ShowsTheEmptyStarUntilAStateIsSetAndKeepsItsIndex) {
    StateIconImage star;
    star.SetIndex(3);
    EXPECT_EQ(star.Source(), IconFiles::Url(IconFiles::StarEmptyIcon));
    // The map is walked in key order, so one star goes through -1, 0, 1, 2 and 7. The two numbers
    // outside 0 to 2 give the empty star.
    const std::map<int, QString> icons{{0, IconFiles::StarFullIcon},
                                       {1, IconFiles::StarHalfIcon},
                                       {2, IconFiles::StarEmptyIcon},
                                       {-1, IconFiles::StarEmptyIcon},
                                       {7, IconFiles::StarEmptyIcon}};
    for (const auto& [state, icon] : icons) {
        star.SetState(state);
        EXPECT_EQ(star.Source(), IconFiles::Url(icon)) << state;
    }
    EXPECT_EQ(star.Index(), 3);
}

TEST(WrapRowsTest, RowsBreakWhereTheNextWidthWouldNotFit) {
    using Rows = std::vector<std::vector<int>>;
    EXPECT_EQ(WrapRows({}, 320), Rows{{}}) << "no items: one empty row";
    // 100 + 100 + 150 is 350, over 320, so item 2 opens a row. The results hold item indices, not
    // widths.
    EXPECT_EQ(WrapRows({100, 100, 150}, 320), (Rows{{0, 1}, {2}}));
    EXPECT_EQ(WrapRows({100, 100, 120}, 320), (Rows{{0, 1, 2}})) << "exactly full still fits";
    // The break comes before an item that does not fit, even when the current row is still empty.
    EXPECT_EQ(WrapRows({400, 50}, 320), (Rows{{}, {0}, {1}})) << "an oversized first item leaves an empty row";
    EXPECT_EQ(WrapRows({50, 400, 50}, 320), (Rows{{0}, {1}, {2}}));
}

// Width of a text: 10 per character, so tests choose widths by text length.
class CharacterMeasurer : public TextMeasurer {
public:
    // Tells a test whether a change to a collection reached the panel.
    int calls = 0;
    double Measure(const QString& text, const QFont&) override {
        ++calls;
        return 10.0 * text.size();
    }
};

class WrapPanelViewTest : public ::testing::Test {
protected:
    WrapPanelViewTest() {
        panel.SetTextMeasurer(measurer);
        panel.setWidth(320);
    }

    // A QML item from source text, owned by the engine's test.
    QQuickItem* Make(const char* qml) {
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQuick\n") + qml, QUrl());
        auto* item = qobject_cast<QQuickItem*>(component.create());
        if (!item) ADD_FAILURE() << component.errorString().toStdString();
        // This is the QObject parent, which settles ownership; parentItem, which the tests check,
        // is the visual parent.
        if (item) item->setParent(&engine);  // the panel takes the views it shows
        return item;
    }
    // The measured width is ten times the count, so Label(15) is 150 wide. The temporary byte
    // array lives until Make returns, which keeps the pointer valid.
    QQuickItem* Label(int characters) {
        return Make(QByteArray("Text { text: \"" + QByteArray(characters, 'x') + "\" }").constData());
    }

    // Declared before the panel and so destroyed after it.
    QQmlEngine engine;
    std::shared_ptr<CharacterMeasurer> measurer = std::make_shared<CharacterMeasurer>();
    WrapPanelView panel;
};

TEST_F(WrapPanelViewTest, LaysLabelsAndLayoutsOutInRowsAndFollowsTheCollection) {
    auto items = panel.Items();
    items->Add(Label(10));
    items->Add(Make("Row { Text { text: \"xxxxxxxxxx\" } Rectangle { width: 40; height: 10 } }"));
    EXPECT_EQ(panel.Rows(), (std::vector<std::vector<int>>{{0, 1}}));
    // Measured by the row's label alone: 100 + 100 + 150 > 320.
    items->Add(Label(15));
    EXPECT_EQ(panel.Rows(), (std::vector<std::vector<int>>{{0, 1}, {2}}));
    EXPECT_EQ(panel.RowCount(), 2);
    EXPECT_EQ(items->At(2)->parentItem(), &panel);
    EXPECT_GT(items->At(2)->y(), 0) << "the second row sits under the first";

    // At 400 the new label exceeds 320 and leaves an empty first row. The older items move up one
    // index, so 0, 1 and 2 become 1, 2 and 3.
    items->Insert(0, Label(40));
    EXPECT_EQ(panel.Rows(), (std::vector<std::vector<int>>{{}, {0}, {1, 2}, {3}}));

    // Fetched before the removal, since index 0 names the next item afterwards.
    QQuickItem* removed = items->At(0);
    items->RemoveAt(0);
    EXPECT_EQ(removed->parentItem(), nullptr) << "a view taken out leaves the panel";
}

TEST_F(WrapPanelViewTest, ReplacingTheCollectionStopsFollowingTheOldOne) {
    auto old = panel.Items();
    auto replacement = std::make_shared<WrapPanelView::ItemCollection>();
    panel.SetItems(replacement);
    // Taken after the swap, so measuring done by SetItems itself does not count.
    const int calls = measurer->calls;
    old->Add(Label(5));
    EXPECT_EQ(measurer->calls, calls);
    replacement->Add(Label(5));
    EXPECT_EQ(measurer->calls, calls + 1);
}

TEST_F(WrapPanelViewTest, AViewThatIsNoLabelIsAnErrorNamingItsType) {
    for (const char* qml : {"Rectangle { }", "Row { Rectangle { } Text { } }"}) {
        try {
            panel.Items()->Add(Make(qml));
            ADD_FAILURE() << "accepted " << qml;
        } catch (const std::logic_error& error) {
            // Qt's C++ classes for these items have names starting with QQuick, so finding it
            // shows the message names the type.
            EXPECT_NE(std::string(error.what()).find("QQuick"), std::string::npos) << error.what();
        }
        // The next case starts on an empty collection, apart from the refused view.
        panel.SetItems(std::make_shared<WrapPanelView::ItemCollection>());
    }
}

TEST_F(WrapPanelViewTest, AddItemRefusesAViewThatIsNoLabelBeforeItEntersTheCollection) {
    panel.addItem(Label(5));
    EXPECT_THROW(panel.addItem(Make("Rectangle { }")), std::logic_error);
    EXPECT_EQ(panel.Items()->Count(), 1);
    // The panel goes on laying out what follows.
    panel.addItem(Label(5));
    EXPECT_EQ(panel.Rows(), (std::vector<std::vector<int>>{{0, 1}}));
}

}  // namespace
