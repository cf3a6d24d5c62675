/*
 * Drives the entries, picker, swipe frame, range slider, extended tabs and product filter with
 * synthetic mouse and key events, then reads back properties, signals and drawn pictures. Each
 * fixture builds its window and controls in the constructor and renders a frame or waits there, so
 * that items have their positions before a test aims at them. The tests find items by object name,
 * turn their centres into window points and send the events there. A warning log is the first
 * member of each fixture, so it also covers loading, and many tests end by requiring it to be
 * empty.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <functional>

#include "app/controls/ApplicationResources.h"
#include "app/controls/ExtendedTabbedPage.h"
#include "app/controls/ProductFilterModel.h"
#include "app/controls/RangeSliderView.h"
#include "app/controls/SwipeFrame.h"
#include "core/entities/FlagValue.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/ListServiceC.h"
#include "core/services/SettingsRecord.h"
#include "tests/support/FindItems.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "tests/support/WarningLog.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

using namespace brevinkart;
using controls::ExtendedTabbedPage;
using controls::RangeSliderView;
using controls::SwipeFrame;

namespace input_controls_test {

using testsupport::FindItem;

// Presses at `from`, moves by `by` in `steps` moves whose time stamps are `stepMs` apart, then
// releases (unless `release` is false).
void Drag(QWindow* window, QPoint from, QPoint by, int steps, int stepMs, bool release = true) {
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    // Multiplying before dividing makes the last move land exactly on from + by. With by = -240
    // and five steps the moves are at -48, -96, -144, -192 and -240, so the release adds no
    // further motion.
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(window, from + by * i / steps, stepMs);
    // Without the release the button stays down, which lets a test look at the state in mid-drag.
    // The caller must then send the release itself.
    if (release) QTest::mouseRelease(window, Qt::LeftButton, {}, from + by);
}

// Types `text` key by key (QTest's keyClicks takes widgets only).
void Type(QWindow* window, const QString& text) {
    // Each character is a full press and release, so the control judges it as an edit of its own.
    // Only Latin-1 text works, as toLatin1 gives 0 for other characters.
    for (QChar c : text) QTest::keyClick(window, c.toLatin1());
}

// The item's centre in scene coordinates, which are also the coordinates of mouse events in its
// window. It is a snapshot: after a move or a new layout it has to be taken again.
QPoint CentreOf(const QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The input controls in an offscreen phone window; screenshots go to
// <build>/screenshots/inputs-*.png for review.
class InputsGallery : public ::testing::Test {
protected:
    InputsGallery() {
        gallery = harness.Load(
            QUrl::fromLocalFile(QStringLiteral(BREVINKART_SOURCE_DIR "/tests/ui/fixtures/InputsGallery.qml")));
        harness.Grab();  // the controls make their drawings for the first frame
    }

    // Searches the object tree below the gallery by object name and type. A miss is recorded as a
    // failure but does not end the test, so callers that go on to use the pointer assert it first.
    template <typename T = QQuickItem>
    T* Find(const char* name) {
        auto* found = gallery->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Focuses an entry and puts the cursor at its end.
    void Focus(QQuickItem* entry) {
        // The click gives focus but leaves the cursor where it hit the text. The End key makes
        // what is typed next append.
        QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, CentreOf(entry));
        QTest::keyClick(&harness.Window(), Qt::Key_End);
    }

    // Members are built in this order, so the log exists before the harness loads anything and is
    // destroyed after it.
    testsupport::WarningLog log;
    testsupport::QmlHarness harness;
    QQuickItem* gallery = nullptr;
};

TEST_F(InputsGallery, EntriesPickerAndFrameDrawWithoutAWarning) {
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(harness.GrabToPng(QStringLiteral("inputs-entries"))));
    QQuickItem* picker = Find("Picker");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->property("currentText").toString(), QStringLiteral("Bergen")) << "the preset item is shown";
    // The popup is an object held in a property of the picker and is driven by name, since nothing
    // here knows its C++ type.
    auto* popup = picker->property("popup").value<QObject*>();
    ASSERT_NE(popup, nullptr);
    QMetaObject::invokeMethod(popup, "open");
    // A popup counts as opened only when its enter transition is over, later than visible. Waiting
    // for it keeps a half-faded list out of the screenshot.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return popup->property("opened").toBool(); }))
        << "the list has opened fully";
    harness.GrabToPng(QStringLiteral("inputs-picker-open"));
    EXPECT_TRUE(popup->property("visible").toBool());
    EXPECT_EQ(Find("BorderedLeft")->property("font").value<QFont>().pixelSize(), 17);
    EXPECT_EQ(Find("Centred")->property("horizontalAlignment").toInt(), Qt::AlignHCenter);
    EXPECT_EQ(Find("RightNoBorder")->property("horizontalAlignment").toInt(), Qt::AlignRight);
    // QML reports a broken binding or a missing property as a warning and carries on, so a picture
    // alone would not reveal it.
    EXPECT_TRUE(log.Warnings().isEmpty()) << log.Text().toStdString();
}

TEST_F(InputsGallery, ChoosingInThePickerSetsTheItemText) {
    QQuickItem* picker = Find("Picker");
    ASSERT_NE(picker, nullptr);
    // Emitting the signal stands in for a user's choice of the third row, index 2, without opening
    // the list.
    ASSERT_TRUE(QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, 2)));
    EXPECT_EQ(picker->property("selectedItem").toString(), QStringLiteral("Trondheim"));
    // A text that is not among the items clears the choice, giving index -1, and does not leave
    // Trondheim marked as current.
    picker->setProperty("selectedItem", QStringLiteral("Nowhere"));
    EXPECT_EQ(picker->property("currentIndex").toInt(), -1);
}

TEST_F(InputsGallery, AnEntryRefusesAWholeEditThatWouldPassItsMaximum) {
    QQuickItem* entry = Find("Limited");
    ASSERT_NE(entry, nullptr);
    Focus(entry);
    // Four of the five allowed characters. The two pasted next would make six, and the entry must
    // not take just the X to fill up.
    Type(&harness.Window(), QStringLiteral("abcd"));
    ASSERT_EQ(entry->property("text").toString(), QStringLiteral("abcd"));
    QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
    QTest::keyClick(&harness.Window(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(entry->property("text").toString(), QStringLiteral("abcd"))
        << "a paste that passes five is refused whole";
    // One more character still fits, which shows that the refused paste neither used up the room
    // nor locked the entry.
    Type(&harness.Window(), QStringLiteral("e"));
    EXPECT_EQ(entry->property("text").toString(), QStringLiteral("abcde"));

    // A text made too long by code can still be shortened.
    entry->setProperty("text", QStringLiteral("abcdefgh"));
    // The cursor goes behind the h, so Backspace leaves seven characters. That is still over five,
    // yet the edit is accepted because it shortens the text.
    QTest::keyClick(&harness.Window(), Qt::Key_End);
    QTest::keyClick(&harness.Window(), Qt::Key_Backspace);
    EXPECT_EQ(entry->property("text").toString(), QStringLiteral("abcdefg"));
    EXPECT_TRUE(log.Warnings().isEmpty()) << log.Text().toStdString();
}

TEST_F(InputsGallery, ASwipeOnAnEntryIsReportedOnce) {
    QQuickItem* entry = Find("BorderedLeft");
    ASSERT_NE(entry, nullptr);
    // The pointer's static type is QQuickItem, which has no such signals, so they are named by
    // string and looked up at run time.
    QSignalSpy left(entry, SIGNAL(swipedLeft()));
    QSignalSpy right(entry, SIGNAL(swipedRight()));
    // Starts 120 pixels right of the centre and ends 120 left of it. The swipe consists of five
    // moves of 48 pixels, and a count of one shows that they are reported together, not move by
    // move.
    Drag(&harness.Window(), CentreOf(entry) + QPoint(120, 0), QPoint(-240, 0), 5, 10);
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(right.count(), 0);
}

TEST_F(InputsGallery, AQuantityEntryKeepsAWholeQuantity) {
    QQuickItem* entry = Find("QuantityEntry");
    ASSERT_NE(entry, nullptr);
    Focus(entry);
    // The entry starts at 3, and the edit would make it 3x.
    Type(&harness.Window(), QStringLiteral("x"));
    EXPECT_EQ(entry->property("text").toString(), QStringLiteral("3")) << "no number: the previous text stays";
    // The zeros arrive one at a time: 30, 300, 3000, and then 30000, which is over the cap and
    // becomes 10000. An edit beyond the cap is thus replaced by the cap, where one that is no
    // number is undone.
    Type(&harness.Window(), QStringLiteral("0000"));
    EXPECT_EQ(entry->property("text").toString(), QStringLiteral("10000"));
    Type(&harness.Window(), QStringLiteral("0"));
    EXPECT_EQ(entry->property("text").toString(), QStringLiteral("10000")) << "the largest quantity is the cap";
    EXPECT_TRUE(log.Warnings().isEmpty()) << log.Text().toStdString();
}

TEST_F(InputsGallery, TheSwipeFrameReportsALeftSwipeOnceAndNothingElse) {
    auto* frame = Find<SwipeFrame>("Frame");
    ASSERT_NE(frame, nullptr);
    QSignalSpy left(frame, &SwipeFrame::swipeLeft);
    QSignalSpy right(frame, &SwipeFrame::swipeRight);
    QSignalSpy up(frame, &SwipeFrame::swipeUp);
    QSignalSpy down(frame, &SwipeFrame::swipeDown);
    // Shown again: the detector is not attached a second time.
    frame->setParentItem(nullptr);
    frame->setParentItem(Find("Entries"));
    // Taken after the frame is back under its parent, because the mapping to the scene goes
    // through the chain of parents.
    const QPoint centre = CentreOf(frame);
    Drag(&harness.Window(), centre + QPoint(120, 0), QPoint(-240, 0), 5, 10);
    // A detector attached twice would report the same swipe twice, so the exact count is what
    // tests the detaching above.
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(right.count() + up.count() + down.count(), 0);
    harness.GrabToPng(QStringLiteral("inputs-swipe-frame"));
}

TEST_F(InputsGallery, TheSliderTracksWhileDraggedAndCommitsAtRelease) {
    gallery->setProperty("section", 1);
    // The slider's section has just been switched on. Rendering a frame lays it out, and only then
    // do the thumbs have centres to press on.
    harness.Grab();
    auto* slider = Find<RangeSliderView>("Slider");
    auto* empty = Find<RangeSliderView>("EmptySlider");
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(slider->Chrome(), nullptr);
    QQuickItem* upperThumb = slider->Chrome()->findChild<QQuickItem*>(QStringLiteral("upperThumb"));
    ASSERT_NE(upperThumb, nullptr);
    // The slider has two sets of values: the tracking ones follow the thumb during a drag, the
    // others change when it is let go. One spy on each tells the two apart.
    QSignalSpy committed(slider, &RangeSliderView::UpperValueChanged);
    QSignalSpy tracking(slider, &RangeSliderView::TrackingUpperValueChanged);

    // The upper thumb to about the middle, held there.
    Drag(&harness.Window(), CentreOf(upperThumb), QPoint(-160, 0), 8, 16, false);
    EXPECT_GT(tracking.count(), 0);
    EXPECT_EQ(committed.count(), 0) << "nothing is committed during the drag";
    const float during = slider->TrackingUpperValue();
    EXPECT_LT(during, 1000.0f);
    // Multiples of 50 up to 1000 are exact in a float, so the remainder can be compared with zero
    // without a tolerance.
    EXPECT_EQ(std::fmod(during, 50.0f), 0.0f) << "thumbs rest on steps: " << during;
    harness.GrabToPng(QStringLiteral("inputs-slider-drag"));
    // Let go at the thumb's present centre, so that the release does not move it to another step
    // and the committed value equals the one read during the drag.
    QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, CentreOf(upperThumb));
    EXPECT_EQ(committed.count(), 1);
    EXPECT_EQ(slider->UpperValue(), during);

    // Pressed and let go where it is: committed again, but an equal value notifies nothing.
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, CentreOf(upperThumb));
    EXPECT_EQ(committed.count(), 1);

    // The whole way to the right gives exactly the maximum.
    const QPoint thumb = CentreOf(upperThumb);
    // The distance is chosen to end on the window's last pixel column: with a width of 375 and the
    // thumb at 200 it is 174, ending at 374. The result must be exactly the maximum, not a step
    // near it.
    Drag(&harness.Window(), thumb, QPoint(harness.Window().width() - 1 - thumb.x(), 0), 8, 16);
    EXPECT_EQ(slider->UpperValue(), 1000.0f);

    EXPECT_FALSE(empty->Chrome()->isEnabled()) << "a zero range cannot be dragged";
    EXPECT_TRUE(log.Warnings().isEmpty()) << log.Text().toStdString();
}

// Values written by code (a new filter result, a range restored) move the thumbs there; a thumb
// dragged onto the other stops a step before it, and so do values written that would meet.
TEST_F(InputsGallery, TheThumbsFollowTheValuesAndNeverMeet) {
    gallery->setProperty("section", 1);
    harness.Grab();
    auto* slider = Find<RangeSliderView>("Slider");  // 0 to 1000 in steps of 50
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->Chrome(), nullptr);
    QQuickItem* lower = slider->Chrome()->findChild<QQuickItem*>(QStringLiteral("lowerThumb"));
    QQuickItem* upper = slider->Chrome()->findChild<QQuickItem*>(QStringLiteral("upperThumb"));
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    // The value a thumb is drawn at, from where its centre is on the track.
    const double padding = slider->Chrome()->property("leftPadding").toDouble();
    // Renders first, since a written value reaches the thumb's position only with the next layout.
    // The result comes from geometry alone, so it can disagree with what the slider's getters say.
    auto drawnAt = [&](QQuickItem* thumb) {
        harness.Grab();
        const double track = slider->width() - 2 * padding;
        // The padding at both ends is not part of the track, so it is taken off the width twice
        // and off the position once.
        const double x = slider->mapFromScene(QPointF(CentreOf(thumb))).x() - padding;
        // Rounds to the nearest ten to absorb the whole-pixel centre. On a track of 300 pixels
        // half a pixel is under 2 units, so a thumb at 90 gives 300 while a wrong step of 50 would
        // still show.
        return std::round(x / track * 1000 / 10) * 10;
    };
    EXPECT_EQ(drawnAt(lower), 0);
    EXPECT_EQ(drawnAt(upper), 1000);

    // The lower value is written first, while the upper is still 1000. The pair stays well apart
    // after each write, so the limit tested further down plays no part here.
    slider->SetLowerValue(300);
    slider->SetUpperValue(700);
    EXPECT_EQ(drawnAt(lower), 300);
    EXPECT_EQ(drawnAt(upper), 700);
    slider->SetTrackingLowerValue(450);
    EXPECT_EQ(drawnAt(lower), 450) << "the tracking pair moves the thumbs too";
    harness.GrabToPng(QStringLiteral("inputs-slider-set-from-code"));

    // The lower thumb dragged past the upper one.
    QSignalSpy committed(slider, &RangeSliderView::LowerValueChanged);
    // The drag starts from 450 and aims beyond 700. The lower thumb has to stop at 700 - 50 = 650,
    // and the upper one must not be pushed along.
    Drag(&harness.Window(), CentreOf(lower), QPoint(180, 0), 10, 16);
    EXPECT_EQ(slider->LowerValue(), 650.0f);
    EXPECT_EQ(slider->UpperValue(), 700.0f);
    EXPECT_EQ(drawnAt(lower), 650);
    EXPECT_EQ(drawnAt(upper), 700);
    // The upper one dragged onto the lower.
    Drag(&harness.Window(), CentreOf(upper), QPoint(-240, 0), 10, 16);
    // The lower value is 650, so the least the upper may have is 650 + 50 = 700. It is there
    // already and the drag changes nothing.
    EXPECT_EQ(slider->UpperValue(), 700.0f);
    EXPECT_EQ(drawnAt(upper), 700);

    // 900 lies above the upper value of 700. Only the drawn places are checked: the lower thumb
    // stands at 700 - 50 = 650.
    slider->SetLowerValue(900);
    EXPECT_EQ(drawnAt(lower), 650) << "values that would meet keep the thumbs a step apart";
    EXPECT_TRUE(log.Warnings().isEmpty()) << log.Text().toStdString();
}

// An extended tabbed page as the application's page.
class ExtendedTabs : public ::testing::Test {
protected:
    ExtendedTabs() {
        // The window is shown and exposed before it gets a page, as input and pictures need a
        // window that is really on the platform.
        app.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&app.Window()));
        tabs = new ExtendedTabbedPage;
        tabs->SetTitle(QStringLiteral("Espresso beans"));
        tabs->SetTabColor(QColor(QStringLiteral("#60AFDC")));
        for (const char* title : {"Overview", "Reviews", "Stores"}) {
            auto* page = new toolkit::ui::ContentPage;
            page->SetTitle(QString::fromLatin1(title));
            tabs->AddChild(page);
        }
        // The first tab holds a list that scrolls sideways.
        QQmlComponent list(&toolkit::ui::UiEngine());
        // Twelve photos of 120 pixels make 1440, wider than the phone window, so the list really
        // has something to scroll. It is 200 high, which leaves the page below it free for swipes
        // that belong to the tabs.
        list.setData(R"(
            import QtQuick
            Item {
                ListView {
                    objectName: "sideways"
                    width: parent.width
                    height: 200
                    orientation: ListView.Horizontal
                    model: 12
                    delegate: Rectangle {
                        required property int index
                        width: 120; height: 200; color: index % 2 ? "#E07A5F" : "#81B29A"
                        Text { anchors.centerIn: parent; text: "Photo " + parent.index }
                    }
                }
                Text { y: 260; x: 20; text: "Swipe here for the next tab" }
            })",
                     QUrl());
        // A compile error makes create return null, and the cast passes that on. The component's
        // error string then says why.
        auto* content = qobject_cast<QQuickItem*>(list.create());
        EXPECT_NE(content, nullptr) << list.errorString().toStdString();
        // The cast is unchecked and relies on the loop above having added nothing but ContentPage
        // objects.
        static_cast<toolkit::ui::ContentPage*>(tabs->Children()[0])->SetContent(content);
        app.SetMainPage(new toolkit::ui::NavigationPage(tabs));
        // The tests send their events at once, so the constructor returns only when the first tab
        // has appeared or the wait has given up.
        EXPECT_TRUE(testsupport::WaitUntil([&] { return tabs->Children()[0]->IsAppeared(); }));
    }

    void Swipe(QPoint from, int dx) { Drag(&app.Window(), from, QPoint(dx, 0), 5, 10); }

    testsupport::WarningLog log;
    toolkit::ui::Application app;
    ExtendedTabbedPage* tabs = nullptr;
};

TEST_F(ExtendedTabs, BadgesShowOnTheirTabs) {
    tabs->SetBadges({QStringLiteral("3"), QString(), QStringLiteral("new")});
    // A tab without a badge may have no such item or a hidden one, and both count as not shown.
    const auto badgeShown = [&](int index) {
        QQuickItem* badge = FindItem(app.Window().contentItem(), QStringLiteral("badge_%1").arg(index));
        return badge && badge->isVisible();
    };
    EXPECT_TRUE(testsupport::WaitUntil([&] { return badgeShown(0) && !badgeShown(1) && badgeShown(2); }))
        << "a badge on each tab with a text, none on the tab without";
    const QImage image = app.Window().grabWindow();
    // Saving an image does not create folders, so a missing one would lose the picture without
    // failing the test.
    QDir().mkpath(testsupport::QmlHarness::ScreenshotFolder());
    image.save(QDir(testsupport::QmlHarness::ScreenshotFolder()).filePath(QStringLiteral("inputs-tabs-badges.png")));
    // The empty text stays in the list. Badges belong to tabs by position, so dropping it would
    // move "new" to the second tab.
    EXPECT_EQ(tabs->TabBadges(), (QStringList{"3", "", "new"}));
    EXPECT_TRUE(log.Warnings().isEmpty()) << log.Text().toStdString();
}

TEST_F(ExtendedTabs, SwipesStepTabsOnlyWhenEnabledAndNotInsideASidewaysList) {
    // Under the list, on the first tab's page.
    const QPoint right(320, 450);
    const QPoint left(50, 450);
    Swipe(right, -200);
    EXPECT_EQ(tabs->CurrentIndex(), 0) << "swipes are off";
    tabs->SetSwipeEnabled(true);
    // Swipes are on now, so only the start point inside the list decides that the tab stays.
    Swipe(QPoint(300, 150), -200);  // inside the list
    EXPECT_EQ(tabs->CurrentIndex(), 0) << "the list's swipe";
    Swipe(right, -200);
    EXPECT_EQ(tabs->CurrentIndex(), 1);
    // A swipe to the right goes back: from tab 1 to 0, then from 0 round to 2. Both start below
    // the list, so the list on tab 0 does not take the second.
    Swipe(left, 200);
    Swipe(left, 200);
    EXPECT_EQ(tabs->CurrentIndex(), 2) << "to the right: back, wrapping to the last";
    EXPECT_TRUE(log.Warnings().isEmpty()) << log.Text().toStdString();
}

// The product filter panel on the application's real styles and texts.
class FilterPanel : public ::testing::Test {
protected:
    FilterPanel() {
        auto settings = std::make_shared<DataRepositoryA<SettingsRecord>>(
            std::make_shared<toolkit::sqlite::LockedConnection>(folder.FilePath(QStringLiteral("app.db"))),
            std::make_shared<toolkit::JsonSerializer>());
        // Written before the store is registered, so whoever looks the store up in the services
        // finds the flag already set.
        settings->SetValue(QLatin1String(ListServiceC::kFlagKey), FlagValue(false));
        services.Register<SettingsStore>(settings);
        controls::FillApplicationResources(application.Resources());
        model = new controls::ProductFilterModel;
        // Each entry has its label, its number and the value that a tap reports, so a tap on Saws
        // gives "saws".
        model->AddCategoryGroups({
            {QStringLiteral("Tools"), {}, {{"Drills", 12, "drills"}, {"Saws", 3, "saws"}, {"Bits (HSS)", 4, "bits"}}},
            {QStringLiteral("Garden"), {}, {{"Hoses", 7, "hoses"}}},
        });
        model->AddTextFacets({{"Bosch", 20, "bosch"}, {"Makita", 8, "makita"}});
        QQmlComponent component(&harness.Engine(), toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Controls"),
                                                                              QStringLiteral("ProductFilterView.qml")));
        // The filter is passed as an initial property, so the view's bindings have a model from
        // their first evaluation and log no warnings about null.
        panel.reset(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{QStringLiteral("filter"), QVariant::fromValue(model)}})));
        EXPECT_TRUE(panel) << component.errorString().toStdString();
        // The model had to exist before the view. From here on it is the panel's child and is
        // deleted with it.
        model->setParent(panel.get());
        panel->setPosition(QPointF(125, 0));
        panel->setHeight(667);
        harness.Show(panel.get());
        harness.Grab();
    }

    // Destruction runs from the bottom up: the panel goes first, with its model, while the engine
    // and the application still live. The services go before the folder that holds the settings
    // database.
    testsupport::WarningLog log;
    testsupport::TempFolder folder;
    testsupport::ViewModelServices services;
    toolkit::ui::Application application;
    testsupport::QmlHarness harness;
    controls::ProductFilterModel* model = nullptr;
    std::unique_ptr<QQuickItem> panel;
};

TEST_F(FilterPanel, ShowsBothGroupsAChosenRowAndThePriceSlider) {
    ASSERT_TRUE(panel);
    QSignalSpy reports(model, &controls::ProductFilterModel::filterItemTapped);
    model->SetPriceRange(0, 1200);
    // Opens the first list. The grab after it lays the rows out, so that the tapped row has a
    // place in the window.
    model->toggleList(1);
    harness.Grab();
    auto* row = FindItem(panel.get(), QStringLiteral("row_Saws"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, CentreOf(row));
    // An assertion, because the next line reads the first report and would be out of range without
    // one.
    ASSERT_EQ(reports.size(), 1) << "a tap on a row reports its entry";
    EXPECT_EQ(reports[0][0], QVariant("saws"));
    // The first list is toggled back before the second is toggled, and the slider is looked up
    // only after a new layout.
    model->toggleList(1);
    model->toggleList(2);
    harness.Grab();
    auto* slider = FindItem<RangeSliderView>(panel.get(), QStringLiteral("priceSlider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->MaximumValue(), 1200.0f);
    // The model must point to the very slider that the view shows, not to one of its own.
    EXPECT_EQ(model->PriceSlider(), slider);
    harness.GrabToPng(QStringLiteral("inputs-filter-panel"));
    EXPECT_TRUE(log.Warnings().isEmpty()) << log.Text().toStdString();
}

}  // namespace input_controls_test
