/*
 * Tests the rules behind the input controls and the state of the slider, the picker and the tabbed
 * page. The pure functions run through tables of inputs and results. The stateful controls are
 * driven by calls in sequence: the picker's texts, index and item are compared together after each
 * step, because one setter can change the others, while the slider and the tabbed page have their
 * signals recorded to check order and count.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStringList>
#include <limits>
#include <stdexcept>

#include "app/controls/EntryRules.h"
#include "app/controls/ExtendedTabbedPage.h"
#include "app/controls/PickerAdapter.h"
#include "app/controls/RangeSliderView.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/UiEngine.h"

using namespace brevinkart::controls;

namespace {

TEST(NormalizeQuantityTest, KeepsAWholeQuantityUpToTheLargest) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The value to fall back on when the new text cannot be read as a number, as with "abc" or
    // with 99999999999, which does not fit a 32-bit int. 10001 can be read, so it is cut to 10000
    // instead, and 0 is raised to 1.
    const QString old = QStringLiteral("12");
    const Case cases[] = {
        {"", ""},           {"abc", "12"},         {"0", "1"},   {"007", "7"}, {"+5", "5"}, {"10000", "10000"},
        {"10001", "10000"}, {"99999999999", "12"}, {"-3", "-3"},  // negatives pass, as the quantity fields always let
                                                                  // them
    };
    for (const Case& c : cases) {
        const QString result = NormalizeQuantity(old, QString::fromUtf8(c.text));
        EXPECT_EQ(result, QString::fromUtf8(c.expected)) << c.text;
        // A corrected text written back into the field comes through here again. It must come out
        // unchanged, or the field would keep correcting itself.
        EXPECT_EQ(NormalizeQuantity(result, result), result) << "the correction fed back changes it: " << c.text;
    }
}

TEST(AllowEditTest, RefusesOnlyAnEditThatMakesTheTextTooLong) {
    struct Case {
        const char* name;
        int length, inserted, replaced, max;
        bool allowed;
    };
    // The length after the edit is length + inserted - replaced. The edit passes if that is within
    // the maximum or no longer than before: 9 + 1 - 1 = 9 passes with a limit of 5, while 9 + 1 -
    // 0 = 10 does not. kNoMaxLength is compared like any other maximum, so a text already that
    // long takes no more.
    const Case cases[] = {
        {"one typed into four of five", 4, 1, 0, 5, true},
        {"a paste of two into four of five", 4, 2, 0, 5, false},
        {"two over a selection of two", 4, 2, 2, 5, true},
        {"no limit", 2000, 500, 0, kNoMaxLength, true},
        {"no limit at the largest length", kNoMaxLength, 1, 0, kNoMaxLength, false},
        {"shortening a text over the limit", 9, 0, 1, 5, true},
        {"replacing within a text over the limit", 9, 1, 1, 5, true},
        {"lengthening a text over the limit", 9, 1, 0, 5, false},
    };
    for (const Case& c : cases) EXPECT_EQ(AllowEdit(c.length, c.inserted, c.replaced, c.max), c.allowed) << c.name;
}

TEST(AllowEditTest, ReadsTheEditFromTheTextsBeforeAndAfter) {
    EntryRules rules;
    EXPECT_TRUE(rules.acceptsEdit(QStringLiteral("abcd"), QStringLiteral("abXcd"), 5));
    EXPECT_FALSE(rules.acceptsEdit(QStringLiteral("abcd"), QStringLiteral("abXYcd"), 5));
    // Replacing "bc" by "XY" counts as two inserted and two replaced, so the length stays at 4.
    EXPECT_TRUE(rules.acceptsEdit(QStringLiteral("abcd"), QStringLiteral("aXYd"), 5));
    EXPECT_TRUE(rules.acceptsEdit(QStringLiteral("abcdefgh"), QStringLiteral("abcdefg"), 5));
    // In "aaa" to "aaaa" the common start and the common end could each claim all three letters.
    // They must not overlap, or the replaced count would fall below zero.
    const TextEdit repeated = EditBetween(QStringLiteral("aaa"), QStringLiteral("aaaa"));
    EXPECT_EQ(repeated.Inserted, 1);
    EXPECT_EQ(repeated.Replaced, 0);
}

TEST(SnapToStepTest, GoesToTheNearestStepAndReachesBothEnds) {
    struct Case {
        double value, minimum, maximum, step, expected;
    };
    // Steps are counted from the minimum, so 3 to 95 by 10 has stops at 3, 13 and so on up to 93,
    // plus the end at 95. Values outside the range go to the nearer end. A step of 0 leaves the
    // value as it is, and a minimum above the maximum gives the minimum.
    const Case cases[] = {
        {0, 0, 1000, 50, 0},
        {24, 0, 1000, 50, 0},
        {26, 0, 1000, 50, 50},
        {50, 0, 1000, 50, 50},
        {1000, 0, 1000, 50, 1000},
        {-5, 0, 1000, 50, 0},
        {1200, 0, 1000, 50, 1000},
        {3, 3, 95, 10, 3},
        {95, 3, 95, 10, 95},
        {92, 0, 95, 10, 90},
        {93, 0, 95, 10, 95},  // the last step is short: 95 is nearer than 90
                              // step, 95 is the end
        {40, 40, 40, 10, 40},
        {5, 0, 10, 0, 5},
        {5, 10, 0, 1, 10},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SnapToStep(c.value, c.minimum, c.maximum, c.step), c.expected)
            << c.value << " in " << c.minimum << ".." << c.maximum << " by " << c.step;
    // A usable range needs a minimum below its maximum and a positive step. SnapToStep still has
    // to answer for the others, as the last rows of the table show.
    EXPECT_TRUE(IsUsableRange(0, 10, 1));
    EXPECT_FALSE(IsUsableRange(10, 10, 1));
    EXPECT_FALSE(IsUsableRange(0, 10, 0));
    EXPECT_FALSE(IsUsableRange(0, 10, -1));
}

TEST(RangeSliderViewTest, StartsAtZeroAndReportsEachRealChangeByName) {
    RangeSliderView slider;
    for (const char* name : {"lowerValue", "upperValue", "trackingLowerValue", "trackingUpperValue", "minimumValue",
                             "maximumValue", "stepValue"})
        EXPECT_EQ(slider.property(name).toFloat(), 0.0f) << name;
    QSignalSpy changes(&slider, &RangeSliderView::PropertyChanged);
    // Moving changes only the tracking values and releasing sets the final ones. Each call is made
    // twice, so a notification without a change would add a name to the list.
    slider.thumbsMoved(10, 90);
    slider.thumbsMoved(10, 90);
    slider.thumbsReleased(10, 90);
    slider.thumbsReleased(10, 90);
    QStringList names;
    // The first argument of the signal is the name of the changed property.
    for (const auto& change : changes) names.append(change[0].toString());
    EXPECT_EQ(names, (QStringList{"TrackingLowerValue", "TrackingUpperValue", "LowerValue", "UpperValue"}));
}

// One call on the picker and the complete state expected after it, with index -1 for no selection.
struct PickerStep {
    const char* action;  // "source", "item", "index"
    QVariant value;
    QStringList texts;
    int index;
    QVariant item;
};

TEST(PickerAdapterTest, FollowsItsSourceAndItsSelection) {
    const QVariantList abc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const QVariantList numbers{1, 2, 2};
    const QStringList abcTexts{"A", "B", "C"};
    struct Run {
        const char* name;
        std::vector<PickerStep> steps;
    };
    // An item without an entry is still remembered: "Z" stays the item at index -1, and "B" set
    // before the source is selected once the source arrives. An index outside the texts or a
    // missing source leaves no item at all. Choosing by index gives the entry's text, so the
    // number 2 comes back as the string "2".
    const Run runs[] = {
        {"three texts, no selection", {{"source", abc, abcTexts, -1, {}}}},
        {"an item set before its source",
         {{"item", QStringLiteral("B"), {}, -1, QStringLiteral("B")},
          {"source", abc, abcTexts, 1, QStringLiteral("B")}}},
        {"choosing the second entry",
         {{"source", abc, abcTexts, -1, {}}, {"index", 1, abcTexts, 1, QStringLiteral("B")}}},
        {"an unknown item clears the selection",
         {{"source", abc, abcTexts, -1, {}},
          {"index", 2, abcTexts, 2, QStringLiteral("C")},
          {"item", QStringLiteral("Z"), abcTexts, -1, QStringLiteral("Z")}}},
        {"duplicates select the first; elements show as texts",
         {{"source", numbers, {"1", "2", "2"}, -1, {}},
          {"item", 2, {"1", "2", "2"}, 1, 2},
          {"index", 2, {"1", "2", "2"}, 2, QStringLiteral("2")}}},
        {"no source empties the picker",
         {{"source", abc, abcTexts, -1, {}},
          {"index", 0, abcTexts, 0, QStringLiteral("A")},
          {"source", QVariant(), {}, -1, {}}}},
        {"a new source that holds the item keeps it",
         {{"source", abc, abcTexts, -1, {}},
          {"index", 2, abcTexts, 2, QStringLiteral("C")},
          {"source", QVariantList{QStringLiteral("C"), QStringLiteral("D")}, {"C", "D"}, 0, QStringLiteral("C")}}},
        {"an index outside the texts selects nothing",
         {{"source", abc, abcTexts, -1, {}}, {"index", 7, abcTexts, -1, {}}}},
    };
    for (const Run& run : runs) {
        // Each run gets a new picker, while the steps within a run build on one another.
        PickerAdapter picker;
        int step = 0;
        for (const PickerStep& s : run.steps) {
            const std::string action = s.action;
            if (action == "source")
                picker.SetItemsSource(s.value);
            else if (action == "item")
                picker.SetSelectedItem(s.value);
            else
                picker.SetSelectedIndex(s.value.toInt());
            EXPECT_EQ(picker.Items(), s.texts) << run.name << ", step " << step;
            EXPECT_EQ(picker.SelectedIndex(), s.index) << run.name << ", step " << step;
            EXPECT_EQ(picker.SelectedItem(), s.item) << run.name << ", step " << step;
            ++step;
        }
    }
}

TEST(ApplyBadgesTest, GivesEachTabItsBadgeAndLeavesTheRest) {
    struct Case {
        const char* name;
        QStringList shown, badges;
        int tabs;
        QStringList expected;
    };
    // The result has one text per tab in each row. An empty badge clears its tab, whereas a tab
    // beyond the end of the badge list keeps the text it shows, or gets an empty one if it shows
    // none.
    const Case cases[] = {
        {"first badges", {}, {"1", "new"}, 3, {"1", "new", ""}},
        {"surplus badges are ignored", {}, {"1", "2", "3", "4"}, 3, {"1", "2", "3"}},
        {"an empty text clears its tab", {"1", "2", "3"}, {"", "5"}, 3, {"", "5", "3"}},
        {"later tabs keep theirs", {"1", "2", "3"}, {"9"}, 3, {"9", "2", "3"}},
        {"no badges change nothing", {"1", "2"}, {}, 2, {"1", "2"}},
        {"no tabs", {}, {"1"}, 0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ApplyBadges(c.shown, c.badges, c.tabs), c.expected) << c.name;
}

class ExtendedTabbedPageTest : public ::testing::Test {
protected:
    void AddTabs(int count) {
        for (int i = 0; i < count; ++i) {
            auto* page = new toolkit::ui::ContentPage;
            // The title is the position, so recorded events can name the page they saw.
            page->SetTitle(QString::number(i));
            tabs.AddChild(page);
        }
    }
    ExtendedTabbedPage tabs;
};

TEST_F(ExtendedTabbedPageTest, NextAndPreviousWrapAround) {
    struct Case {
        int count, from;
        bool next;
        int expected;
    };
    // From the last of three tabs next goes to 0, and from the first previous goes to 2. A single
    // tab stays where it is in both directions.
    const Case cases[] = {
        {3, 0, true, 1}, {3, 2, true, 0}, {3, 0, false, 2}, {3, 1, false, 0}, {1, 0, true, 0}, {1, 0, false, 0},
    };
    for (const Case& c : cases) {
        ExtendedTabbedPage page;
        for (int i = 0; i < c.count; ++i) page.AddChild(new toolkit::ui::ContentPage);
        page.SetCurrentIndex(c.from);
        if (c.next)
            page.ShowNextPage();
        else
            page.ShowPreviousPage();
        EXPECT_EQ(page.CurrentIndex(), c.expected)
            << c.count << " tabs from " << c.from << (c.next ? " next" : " previous");
    }
    // With no tabs there is no index to wrap to; both calls must return quietly and leave no
    // current page.
    ExtendedTabbedPage empty;
    empty.ShowNextPage();
    empty.ShowPreviousPage();
    EXPECT_EQ(empty.CurrentPage(), nullptr);
}

TEST_F(ExtendedTabbedPageTest, ChangingComesBeforeTheNewPageAndOnlyForTheCurrentPage) {
    AddTabs(3);
    QStringList events;
    // The handler reads CurrentPage() while the signal is being sent. "changing from 0" therefore
    // proves that the old page is still current then, not just that the signal comes first.
    QObject::connect(&tabs, &ExtendedTabbedPage::CurrentPageChanging,
                     [&] { events.append(QStringLiteral("changing from ") + tabs.CurrentPage()->Title()); });
    QObject::connect(&tabs, &ExtendedTabbedPage::CurrentPageChanged,
                     [&] { events.append(QStringLiteral("changed to ") + tabs.CurrentPage()->Title()); });
    tabs.ShowNextPage();
    EXPECT_EQ(events, (QStringList{"changing from 0", "changed to 1"}));
    events.clear();
    // Changes to other properties of the page must not raise either of the two signals.
    tabs.SetTitle(QStringLiteral("Product"));
    tabs.SetTabColor(Qt::red);
    tabs.SetTabBarColor(Qt::blue);
    tabs.SetBadges({QStringLiteral("2")});
    tabs.SetSwipeEnabled(true);
    EXPECT_TRUE(events.isEmpty()) << events.join(", ").toStdString();
    EXPECT_EQ(tabs.SelectedTabColor(), QColor(Qt::red)) << "the tab colour tints the selected tab";
    EXPECT_EQ(tabs.BarBackgroundColor(), QColor(Qt::blue));
}

TEST_F(ExtendedTabbedPageTest, ForwardsItsAppearingAndDisappearing) {
    QSignalSpy first(&tabs, &ExtendedTabbedPage::FirstForwardedEvent);
    QSignalSpy second(&tabs, &ExtendedTabbedPage::SecondForwardedEvent);
    tabs.SendAppearing();
    tabs.SendDisappearing();
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    // The forwarded event carries the tabbed page itself as its first argument.
    EXPECT_EQ(first[0][0].value<QObject*>(), &tabs);
}

TEST_F(ExtendedTabbedPageTest, MakesAPagePerItemAndRefusesANewTemplateWhileItemsAreSet) {
    QQmlComponent first(&toolkit::ui::UiEngine());
    // The template declares modelData, through which it receives its item, and puts it into
    // objectName, where the test can read which item a page was made for.
    first.setData("import QtQuick\nItem { property var modelData; objectName: 'content ' + modelData }", QUrl());
    QQmlComponent second(&toolkit::ui::UiEngine());
    second.setData("import QtQuick\nItem {}", QUrl());
    // Stops here with the QML error if the template did not compile, since no pages could be made
    // from it.
    ASSERT_TRUE(first.isReady()) << first.errorString().toStdString();

    tabs.SetItemTemplate(&first);
    tabs.SetItems({QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_EQ(tabs.Count(), 2);
    // The second page belongs to the second item, so the pages follow the order of the items.
    auto* content = qobject_cast<toolkit::ui::ContentPage*>(tabs.Children()[1])->Content();
    EXPECT_EQ(content->objectName(), QStringLiteral("content b"));

    EXPECT_THROW(tabs.SetItemTemplate(&second), std::invalid_argument);
    EXPECT_EQ(tabs.ItemTemplate(), &first) << "the old template stays";
    // Taking the template away is allowed even while the items are still set; only another
    // template is refused.
    tabs.SetItemTemplate(nullptr);
    EXPECT_EQ(tabs.ItemTemplate(), nullptr) << "none is always taken";

    // Clearing the items lifts the refusal, so the template rejected above is accepted below.
    tabs.SetItems({});
    EXPECT_EQ(tabs.Count(), 0) << "the pages made for the items go with them";
    tabs.SetItemTemplate(&second);
    EXPECT_EQ(tabs.ItemTemplate(), &second) << "without items a template is taken";
}

TEST_F(ExtendedTabbedPageTest, SwipesStepOnlyWhenEnabled) {
    AddTabs(3);
    tabs.swiped(1, 10, 10);
    EXPECT_EQ(tabs.CurrentIndex(), 0) << "swipes are off by default";
    tabs.SetSwipeEnabled(true);
    tabs.swiped(1, 10, 10);
    EXPECT_EQ(tabs.CurrentIndex(), 1) << "to the left: the next tab";
    // Two steps back from tab 1: the first reaches 0 and the second wraps to 2, the last of the
    // three.
    tabs.swiped(2, 10, 10);
    tabs.swiped(2, 10, 10);
    EXPECT_EQ(tabs.CurrentIndex(), 2) << "to the right: the previous tab, wrapping";
    tabs.swiped(3, 10, 10);
    EXPECT_EQ(tabs.CurrentIndex(), 2) << "up changes nothing";
}

}  // namespace
