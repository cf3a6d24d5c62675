/*
 * Drives the filter panel's model without a page: the fixture fills group 1 with titled category
 * rows and group 2 with plain text rows, then the tests tap rows, open lists, clear groups and set
 * price ranges. After an action they read back what the panel would show (chosen value, open list,
 * selected rows, style keys) and which signals a QSignalSpy caught. Rows are looked up by group
 * and name at the moment of use, because clearing and adding facets makes the rows again. The
 * price test also attaches a RangeSliderView and moves its thumbs by hand.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>
#include <functional>

#include "app/controls/ProductFilterModel.h"
#include "app/controls/RangeSliderView.h"

using namespace brevinkart::controls;

namespace {

// Facet entries stand for themselves by a text the tests can read back.
FacetValue Value(const QString& name, qint64 count, const QString& id) { return {name, count, QVariant(id)}; }

// "Saws" stands in both groups with different ids, saws-1 and saws-2, so a choice that was matched
// by text alone would select two rows and fail. GoogleTest makes a new fixture for each test, so
// no selection carries over from one test to the next.
class ProductFilterModelTest : public ::testing::Test {
protected:
    ProductFilterModelTest() {
        // The C locale fixes how counts and prices are written, so the expected texts do not
        // depend on the machine's settings.
        model.SetNumberFormat(QLocale::c());
        model.AddCategoryGroups({
            {QStringLiteral("Tools"),
             QVariant(QStringLiteral("tools")),
             {Value("Drills", 12, "drills"), Value("Saws", 3, "saws-1"), Value("Bits (HSS)", 4, "bits")}},
            {QStringLiteral("Garden"), QVariant(QStringLiteral("garden")), {Value("Hoses", 7, "hoses")}},
        });
        model.AddTextFacets({Value("Bosch", 20, "bosch"), Value("Saws", 3, "saws-2")});
    }

    // Finds a value row by its bare name, without the count, and passes over titles. ADD_FAILURE
    // is used because the ASSERT macros need a function that returns void; it records the miss and
    // the caller gets null.
    FilterRow* Row(int group, const QString& name) const {
        for (FilterRow* row : group == 1 ? model.FirstGroupRows() : model.SecondGroupRows())
            if (row->Name() == name && !row->IsTitle()) return row;
        ADD_FAILURE() << "no row " << name.toStdString();
        return nullptr;
    }

    // The selected rows as "group:name".
    QStringList Selected() const {
        QStringList names;
        // Group 1 is read first, so expected lists name its row before the one of group 2.
        for (int group : {1, 2})
            for (FilterRow* row : group == 1 ? model.FirstGroupRows() : model.SecondGroupRows())
                if (row->Selected()) names.append(QString::number(group) + QLatin1Char(':') + row->Name());
        return names;
    }

    ProductFilterModel model;
};

TEST_F(ProductFilterModelTest, RowsShowTitlesAndValuesWithTheirCounts) {
    QStringList texts;
    for (FilterRow* row : model.FirstGroupRows()) texts.append(row->Text() + QLatin1Char('|') + row->StyleKey());
    // A title shows its bare name, while a value gets its count appended. A name with its own
    // parenthesis keeps it: "Bits (HSS)" with count 4 becomes "Bits (HSS) (4)".
    EXPECT_EQ(texts, (QStringList{"Tools|GroupTitleStyle", "Drills (12)|RowStyle", "Saws (3)|RowStyle",
                                  "Bits (HSS) (4)|RowStyle", "Garden|GroupTitleStyle", "Hoses (7)|RowStyle"}));
    // Text facets come without a title row, so two facets make exactly two rows.
    EXPECT_EQ(model.SecondGroupRows().size(), 2);
    EXPECT_FALSE(model.FirstListVisible());
    EXPECT_FALSE(model.FirstValueVisible());
}

TEST_F(ProductFilterModelTest, TapsSelectDeselectAndClearOneRowPerGroup) {
    // One row of the table: an action and the whole state expected after it. The steps share one
    // model and each starts from what the step before left, so their order matters.
    struct Step {
        const char* what;
        std::function<void()> act;
        QString firstValue;  // shown value of group 1 when visible, "" when hidden
        bool firstList;
        QString secondValue;
        bool secondList;
        QStringList selected;
        QVariantList reported;
    };
    // The lambdas look up their row when they run, not when the table is built. A tap flips its
    // own group's list rather than just closing it: "choose Drills" taps with the list open and
    // leaves it closed, while "another row" taps with it closed and leaves it open.
    const Step steps[] = {
        {"open group 1", [&] { model.toggleList(1); }, "", true, "", false, {}, {}},
        {"choose Drills",
         [&] { model.tapRow(Row(1, "Drills")); },
         "Drills",
         false,
         "",
         false,
         {"1:Drills"},
         {"drills"}},
        {"choose Drills again: deselected",
         [&] {
             // The first choice closed the list, so it is opened again before the second tap. The
             // id is reported for switching off just as for switching on.
             model.toggleList(1);
             model.tapRow(Row(1, "Drills"));
         },
         "",
         false,
         "",
         false,
         {},
         {"drills"}},
        {"another row", [&] { model.tapRow(Row(1, "Saws")); }, "Saws", true, "", false, {"1:Saws"}, {"saws-1"}},
        {"the same text in group 2 is another row",
         [&] {
             // Opened here and flipped shut by the tap. Group 1's list, open since the step
             // before, stays open.
             model.toggleList(2);
             model.tapRow(Row(2, "Saws"));
         },
         "Saws",
         true,
         "Saws",
         false,
         {"1:Saws", "2:Saws"},
         {"saws-2"}},
        {"a group 1 choice closes group 2's list",
         [&] {
             // Opens group 2's list so that there is something to close. Group 1's own list goes
             // from open to closed by the same tap.
             model.toggleList(2);
             model.tapRow(Row(1, "Hoses"));
         },
         "Hoses",
         false,
         "Saws",
         false,
         {"1:Hoses", "2:Saws"},
         {"hoses"}},
        {"clearing group 1 reports its value again",
         [&] {
             // Opened again to show that clearing group 1 closes the other group's list too, as a
             // tap does.
             model.toggleList(2);
             model.clearGroup(1);
         },
         "",
         false,
         "Saws",
         false,
         {"2:Saws"},
         {"hoses"}},
        {"clearing group 2", [&] { model.clearGroup(2); }, "", false, "", false, {}, {"saws-2"}},
        {"a name with a parenthesis keeps it",
         [&] { model.tapRow(Row(1, "Bits (HSS)")); },
         "Bits (HSS)",
         true,
         "",
         false,
         {"1:Bits (HSS)"},
         {"bits"}},
        {"busy: taps do nothing",
         [&] {
             // The expected state repeats the step before, with no report: neither the selection
             // nor the open list may move.
             model.SetIsBusy(true);
             model.tapRow(Row(2, "Bosch"));
             model.SetIsBusy(false);
         },
         "Bits (HSS)",
         true,
         "",
         false,
         {"1:Bits (HSS)"},
         {}},
    };
    for (const Step& step : steps) {
        // Made anew for each step, so it holds the signals of this step alone.
        QSignalSpy reports(&model, &ProductFilterModel::filterItemTapped);
        step.act();
        // A hidden value counts as empty, whatever text the model may still hold for it.
        EXPECT_EQ(model.FirstValueVisible() ? model.FirstValueText() : QString(), step.firstValue) << step.what;
        EXPECT_EQ(model.FirstListVisible(), step.firstList) << step.what;
        EXPECT_EQ(model.SecondValueVisible() ? model.SecondValueText() : QString(), step.secondValue) << step.what;
        EXPECT_EQ(model.SecondListVisible(), step.secondList) << step.what;
        EXPECT_EQ(Selected(), step.selected) << step.what;
        QVariantList reported;
        for (const auto& report : reports) reported.append(report[0]);
        EXPECT_EQ(reported, step.reported) << step.what;
        for (FilterRow* row : model.FirstGroupRows() + model.SecondGroupRows()) {
            // Titles keep their own style. All value rows are checked after each step, so a row
            // left highlighted after losing its choice is caught.
            if (!row->IsTitle()) {
                EXPECT_EQ(row->StyleKey(), row->Selected() ? "SelectedRowStyle" : "RowStyle") << step.what;
            }
        }
    }
}

TEST_F(ProductFilterModelTest, ARemovalEmptiesAGroupAndAnAdditionRefillsIt) {
    model.tapRow(Row(1, "Drills"));
    // The choice is kept apart from the rows: emptying both groups removes the rows but neither
    // the shown text nor the id that clearGroup reports later.
    model.ClearCategoryGroups();
    model.ClearTextFacets();
    EXPECT_TRUE(model.FirstGroupRows().isEmpty());
    EXPECT_TRUE(model.SecondGroupRows().isEmpty());
    EXPECT_EQ(model.FirstValueText(), "Drills") << "the chosen value stays shown";

    QSignalSpy reports(&model, &ProductFilterModel::filterItemTapped);
    model.clearGroup(1);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0][0], QVariant("drills")) << "a cleared group reports its value though its row is gone";

    model.AddCategoryGroups({{QStringLiteral("Paint"), {}, {Value("Brushes", 2, "brushes")}}});
    model.AddTextFacets({Value("Bosch", 20, "bosch")});
    // A title and one value make two rows; group 2 has no title, so one value makes one row.
    EXPECT_EQ(model.FirstGroupRows().size(), 2);
    EXPECT_EQ(model.SecondGroupRows().size(), 1);
}

// Every result makes the rows again. The panel must go on showing what the page applies: the
// chosen value chosen in the new rows, and a tap on it there switching it off.
TEST_F(ProductFilterModelTest, AChosenValueStaysChosenWhenANewResultMakesTheRowsAgain) {
    // Stands for a new result: the same names and ids come back with other counts, such as Drills
    // with 9 instead of 12. A choice remembered by row object or by full row text would be lost.
    auto refill = [&] {
        model.ClearCategoryGroups();
        model.ClearTextFacets();
        model.AddCategoryGroups({{QStringLiteral("Tools"),
                                  QVariant(QStringLiteral("tools")),
                                  {Value("Drills", 9, "drills"), Value("Saws", 2, "saws-1")}}});
        model.AddTextFacets({Value("Bosch", 11, "bosch"), Value("Saws", 2, "saws-2")});
    };
    model.tapRow(Row(1, "Drills"));
    model.tapRow(Row(2, "Bosch"));
    refill();
    EXPECT_EQ(Selected(), (QStringList{"1:Drills", "2:Bosch"}));
    EXPECT_EQ(Row(1, "Drills")->StyleKey(), "SelectedRowStyle");

    QSignalSpy reports(&model, &ProductFilterModel::filterItemTapped);
    // The row is looked up again, since the one tapped before the refill has been replaced.
    model.tapRow(Row(2, "Bosch"));
    EXPECT_EQ(Selected(), QStringList{"1:Drills"}) << "the second tap switches it off";
    EXPECT_FALSE(model.SecondValueVisible());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0][0], QVariant("bosch"));

    // Switched off, a new result shows it unchosen; a group cleared shows nothing chosen either.
    model.clearGroup(1);
    refill();
    EXPECT_TRUE(Selected().isEmpty());
    model.tapRow(Row(2, "Saws"));
    refill();
    EXPECT_EQ(Selected(), QStringList{"2:Saws"}) << "the same text in the other group is another value";
}

TEST_F(ProductFilterModelTest, EachPriceRangeMakesANewSliderWhoseTrackingValuesWaitWhileBusy) {
    QSignalSpy generations(&model, &ProductFilterModel::SliderGenerationChanged);
    model.SetPriceRange(0, 0);
    EXPECT_EQ(model.SliderGeneration(), 0) << "a maximum of 0 leaves the slider";
    EXPECT_EQ(model.UpperPriceText(), QString());

    model.SetPriceRange(5, 800);
    EXPECT_EQ(model.SliderGeneration(), 1);
    EXPECT_EQ(model.LowerPriceText(), "5");
    EXPECT_EQ(model.UpperPriceText(), "800");

    RangeSliderView slider;
    QSignalSpy changes(&model, &ProductFilterModel::priceSliderChanged);
    // The spy exists before the slider is attached, so a report caused by setting the starting
    // values would be counted.
    model.attachSlider(&slider);
    EXPECT_EQ(changes.size(), 0) << "building the slider reports nothing";
    EXPECT_EQ(slider.MinimumValue(), 5.0f);
    EXPECT_EQ(slider.UpperValue(), 800.0f);
    EXPECT_EQ(slider.TrackingUpperValue(), 800.0f);
    EXPECT_EQ(slider.StepValue(), 10.0f);

    // Drains the spy: takes the value name from the second argument of each signal, then empties
    // it, so each check sees just the changes since the last one.
    auto names = [&] {
        QStringList list;
        for (const auto& change : changes) list.append(change[1].toString());
        changes.clear();
        return list;
    };
    // Only the lower thumb moves, from 5 to 100; the upper one is given its old 800 and so is not
    // reported.
    slider.thumbsMoved(100, 800);
    EXPECT_EQ(model.LowerPriceText(), "100");
    EXPECT_EQ(names(), QStringList{"TrackingLowerValue"});

    model.SetIsBusy(true);
    // Both thumbs move, yet the labels must stay at 100 and 800.
    slider.thumbsMoved(200, 700);
    EXPECT_EQ(model.LowerPriceText(), "100") << "busy: tracking values do not relabel";
    EXPECT_EQ(model.UpperPriceText(), "800");
    EXPECT_TRUE(names().isEmpty()) << "busy: tracking values are not reported";
    slider.thumbsReleased(200, 700);
    EXPECT_EQ(names(), (QStringList{"LowerValue", "UpperValue"})) << "committed values are reported while busy";
    model.SetIsBusy(false);

    model.SetPriceRange(0, 500);
    EXPECT_EQ(model.SliderGeneration(), 2) << "a positive maximum replaces the slider";
    RangeSliderView replacement;
    model.attachSlider(&replacement);
    // The old slider still exists and still moves, but the model listens to the one attached last.
    slider.thumbsReleased(300, 400);
    EXPECT_TRUE(names().isEmpty()) << "the replaced slider is no longer followed";
    // Three ranges were set but only two signals came, as the range with maximum 0 made no slider.
    EXPECT_EQ(generations.size(), 2);
}

}  // namespace
