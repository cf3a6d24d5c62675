/*
 * Exercises a panel that slides in from an edge of the window, first as plain arithmetic and then
 * inside a running application. The frame tests set a static screen size, let the panel create its
 * animation helper and compare the frames and callbacks that come out. The page tests go through
 * SlideInContentPage, which makes the helper when it appears, puts the panel into the
 * application's overlay layer and keeps a backdrop right below it while the panel is open. The
 * last tests declare a page in QML and save screenshots. Because the screen size is static, a test
 * that works without a window must set it before it asks for a helper.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>

#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/NavigationPage.h"
#include "toolkit/ui/SlideAnimationHelper.h"
#include "toolkit/ui/SlideInContentPage.h"
#include "toolkit/ui/SlideInPanel.h"

namespace toolkit::ui {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// SlideFrame. Without it a failed comparison would not show the four edges in readable form.
inline void PrintTo(const SlideFrame& frame, std::ostream* out) {
    *out << "{" << frame.Left << ", " << frame.Top << ", " << frame.Right << ", " << frame.Bottom << "}";
}
}  // namespace toolkit::ui

namespace {

using testsupport::WaitUntil;
using toolkit::ui::Application;
using toolkit::ui::SlideAnimationHelper;
using toolkit::ui::SlideFrame;
using toolkit::ui::SlideInContentPage;
using toolkit::ui::SlideInPanel;
using Edge = toolkit::ui::SlideInPanel::Edge;

// The size is given as the implicit size, which the helper takes as the panel's own. The caller
// owns the result; a test that hands the panel to a page calls release() first.
std::unique_ptr<SlideInPanel> NewPanel(Edge side, double width, double height) {
    auto panel = std::make_unique<SlideInPanel>();
    panel->SetSide(side);
    panel->setImplicitWidth(width);
    panel->setImplicitHeight(height);
    return panel;
}

// These are static members, so the values outlive the test that sets them and apply to whatever
// helper is made next.
void SetScreen(double width, double height) {
    SlideAnimationHelper::ScreenWidth = width;
    SlideAnimationHelper::ScreenHeight = height;
}

// Right and bottom are positions, not lengths: x 125 with width 250 gives a right edge of 375.
SlideFrame FrameOf(const QQuickItem& item) {
    return {item.x(), item.y(), item.x() + item.width(), item.y() + item.height()};
}

// A closed frame is the open one moved out by the panel's own width or height. For "right", the
// open frame starts at 320 - 250 = 70 and the closed one at 320. For "bottom", the open frame
// starts at 480 - 200 = 280 and the closed one at 480. With full length the offsets no longer
// show: a left panel with offset 100 still runs from 65 to 480.
TEST(SlideFrames, FollowTheEdgeTheSizeAndTheOffsets) {
    struct Case {
        const char* name;
        Edge side;
        bool fullLength;
        double width, height, offsetX, offsetY, scale;
        SlideFrame open, closed;
    };
    // A value that names none of the four edges, to pin down that such a panel is placed as a top
    // panel.
    const auto outside = static_cast<Edge>(7);
    // On a 320 x 480 screen.
    const Case cases[] = {
        {"left", Edge::Left, false, 250, 300, 0, 0, 1, {0, 0, 250, 300}, {-250, 0, 0, 300}},
        {"right", Edge::Right, false, 250, 300, 0, 0, 1, {70, 0, 320, 300}, {320, 0, 570, 300}},
        {"right below its offset", Edge::Right, false, 250, 200, 30, 100, 1, {70, 100, 320, 300}, {320, 100, 570, 300}},
        {"left full length", Edge::Left, true, 250, 10, 0, 100, 1, {0, 65, 250, 480}, {-250, 65, 0, 480}},
        {"right full length", Edge::Right, true, 250, 10, 0, 100, 1, {70, 65, 320, 480}, {320, 65, 570, 480}},
        {"top", Edge::Top, false, 100, 200, 20, 50, 1, {20, 0, 120, 200}, {20, -200, 120, 0}},
        {"top full length", Edge::Top, true, 100, 200, 20, 50, 1, {0, 0, 320, 200}, {0, -200, 320, 0}},
        {"bottom", Edge::Bottom, false, 100, 200, 20, 0, 1, {20, 280, 120, 480}, {20, 480, 120, 680}},
        {"bottom full length", Edge::Bottom, true, 100, 200, 20, 0, 1, {0, 280, 320, 480}, {0, 480, 320, 680}},
        {"an edge outside the four, as top",
         outside,
         false,
         100,
         200,
         20,
         50,
         1,
         {20, 0, 120, 200},
         {20, -200, 120, 0}},
        {"right at scale 2", Edge::Right, false, 250, 300, 0, 0, 2, {140, 0, 640, 600}, {640, 0, 1140, 600}},
        {"top full length at scale 2", Edge::Top, true, 100, 200, 0, 0, 2, {0, 0, 640, 400}, {0, -400, 640, 0}},
    };
    SetScreen(320, 480);
    for (const Case& c : cases) {
        auto panel = NewPanel(c.side, c.width, c.height);
        panel->SetFullLength(c.fullLength);
        panel->SetOffsetX(c.offsetX);
        panel->SetOffsetY(c.offsetY);
        // The scale multiplies both screen and panel. At scale 2 the right panel is 500 wide on a
        // screen of 640, so it opens at 640 - 500 = 140 and closes at 640.
        auto helper = panel->CreateAnimationHelper(c.scale);

        EXPECT_TRUE(helper->IsClosed()) << c.name;
        EXPECT_FALSE(panel->IsOpen()) << c.name;
        // Asking for a frame is not a plain read: GetOpenFrame also marks the panel open and
        // GetClosedFrame marks it closed. That is why the flag is checked between the calls, and
        // why their order matters.
        EXPECT_EQ(helper->GetOpenFrame(), c.open) << c.name;
        EXPECT_TRUE(panel->IsOpen()) << c.name;
        EXPECT_EQ(helper->GetClosedFrame(), c.closed) << c.name;
        EXPECT_FALSE(panel->IsOpen()) << c.name;
    }
}

TEST(SlideFrames, OpenAndCloseReportTheFrameThenTheStateAndSwitchTheFlag) {
    SetScreen(320, 480);
    auto panel = NewPanel(Edge::Right, 250, 300);
    EXPECT_FALSE(panel->IsOpen()) << "no helper yet";
    // With no helper attached the action has nothing to close and must simply return.
    panel->InvokePanelAction();

    auto helper = panel->CreateAnimationHelper(1.0);
    QStringList log;
    // Both callbacks write to one list, so the comparison below checks their order as well as
    // their values. arg() prints a whole double without decimals, 70.0 as "70".
    helper->FrameCallback = [&](double left, double top, double right, double bottom, double scale) {
        log << QStringLiteral("frame %1 %2 %3 %4 x%5").arg(left).arg(top).arg(right).arg(bottom).arg(scale);
    };
    helper->StateCallback = [&](bool open, double opacity) {
        log << QStringLiteral("state %1 %2").arg(open ? "open" : "closed").arg(opacity);
        // While the callback runs, the panel still has its former state: on opening, `open` is
        // true and IsOpen() is still false.
        EXPECT_EQ(panel->IsOpen(), !open) << "the flag changes after both reports";
    };

    helper->Open();
    EXPECT_EQ(log, (QStringList{"frame 70 0 320 300 x1", "state open 1"}));
    EXPECT_TRUE(panel->IsOpen());
    log.clear();
    helper->Close();
    EXPECT_EQ(log, (QStringList{"frame 320 0 570 300 x1", "state closed 0"}));
    EXPECT_FALSE(panel->IsOpen());

    helper->Open();
    log.clear();
    panel->InvokePanelAction();
    EXPECT_EQ(log, (QStringList{"frame 320 0 570 300 x1", "state closed 0"})) << "the panel's own action closes it";

    helper->Open();
    // Release cuts the callbacks off, so the Close that follows must leave the log empty. The log
    // is cleared after it, which keeps the lines of the last Open out of the check.
    helper->Release();
    log.clear();
    helper->Close();
    EXPECT_TRUE(log.isEmpty()) << "a released helper reports to nobody";

    helper->Open();
    // The helper goes while the panel is open. The panel must then report closed and accept its
    // action again without reaching for the destroyed helper.
    helper.reset();
    EXPECT_FALSE(panel->IsOpen()) << "the panel outlives its helper";
    panel->InvokePanelAction();
}

// Only the size along the sliding direction is required: width for left and right, height for top
// and bottom. Zero and negative sizes are refused alike, and a screen with either side at zero is
// refused for whichever edge.
TEST(SlideFrames, APanelIsNotPlacedWithoutAScreenOrItsOwnSize) {
    struct Case {
        const char* name;
        double screenWidth, screenHeight;
        Edge side;
        double width, height;
        const char* error;
    };
    const Case cases[] = {
        {"no screen width", 0, 480, Edge::Right, 250, 300, "screen size"},
        {"no screen height", 320, 0, Edge::Top, 250, 300, "screen size"},
        {"a left panel without width", 320, 480, Edge::Left, 0, 300, "left or right"},
        {"a right panel of negative width", 320, 480, Edge::Right, -5, 300, "left or right"},
        {"a top panel without height", 320, 480, Edge::Top, 250, 0, "top or bottom"},
        {"a bottom panel without height", 320, 480, Edge::Bottom, 250, 0, "top or bottom"},
    };
    for (const Case& c : cases) {
        SetScreen(c.screenWidth, c.screenHeight);
        auto panel = NewPanel(c.side, c.width, c.height);
        try {
            // The call is expected to throw, so the line after it is reached only when the refusal
            // is missing.
            panel->CreateAnimationHelper(1.0);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << c.name << ": " << error.what();
        }
        EXPECT_FALSE(panel->IsOpen()) << c.name << ": the helper that failed is not asked";
        // The panel must not keep a link to a helper whose creation failed; both the question
        // above and this action would otherwise go to an object that does not exist.
        panel->InvokePanelAction();
    }
}

// Gathers the slide-in page's log lines.
class SlideInLog {
public:
    // Qt has one message handler for the whole process. It is swapped for the lifetime of this
    // object, and the destructor puts the former one back and empties the lines for the next test.
    SlideInLog() { previous_ = qInstallMessageHandler(&SlideInLog::Handle); }
    ~SlideInLog() {
        qInstallMessageHandler(previous_);
        lines.clear();
    }
    // Static because Qt takes a plain function as its handler, with no way to pass an object
    // along.
    static inline QStringList lines;

private:
    static void Handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
        // The category can be null, so it is tested before it is compared. Messages of other
        // categories are dropped while this handler is installed, not passed on.
        if (context.category && QByteArray(context.category) == "brevinkart.toolkit.ui.slidein") lines << message;
    }
    QtMessageHandler previous_;
};

// A slide-in page whose own hooks write what they find into a log.
class LoggingSlideInPage : public SlideInContentPage {
    Q_OBJECT

public:
    // The page holds its own share of the log. The fixture's members are destroyed in reverse
    // order, so its handle goes before `app`, and a page that disappears while the application
    // ends still has a list to write to.
    explicit LoggingSlideInPage(std::shared_ptr<QStringList> log) : log_(std::move(log)) {}

    // Runs after the line is logged, so the log shows the panel's state before the test's own code
    // can change it.
    std::function<void()> onAppearing;

protected:
    void OnAppearing() override {
        log_->append(QStringLiteral("+page, panel ") + (OnScreen() ? "drawn" : "not drawn"));
        if (onAppearing) onAppearing();
    }
    void OnDisappearing() override {
        log_->append(QStringLiteral("-page, panel ") + (OnScreen() ? "drawn" : "not drawn"));
    }

private:
    // "Drawn" means that the panel's parent item is the application's overlay layer, whether the
    // panel is open or closed. A page without a panel counts as not drawn.
    bool OnScreen() const { return Panel() && Panel()->parentItem() == Application::Current()->OverlayLayer(); }
    std::shared_ptr<QStringList> log_;
};

// A phone-sized application window (375 x 667) with a slide-in page as its
// main page: a right panel 250 wide and 300 high.
class SlideInPage : public ::testing::Test {
protected:
    // The window is 375 wide and the panel 250, so it opens at 375 - 250 = 125. Closed, it starts
    // at the right edge and ends at 375 + 250 = 625.
    static constexpr SlideFrame kOpen{125, 0, 375, 300};
    static constexpr SlideFrame kClosed{375, 0, 625, 300};

    // The page is built here but not yet shown, so that each test can change the panel or the
    // hooks before the page appears and makes its helper.
    SlideInPage() : log(std::make_shared<QStringList>()) {
        app.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&app.Window()));
        page = new LoggingSlideInPage(log);
        // release() gives up ownership because the page takes it in SetPanel. `panel` stays a
        // plain pointer for the tests to look through.
        panel = NewPanel(Edge::Right, 250, 300).release();
        panel->SetOverlayColor(QColor(0, 0, 0, 204));
        page->SetPanel(panel);
    }

    void ShowPage() { app.SetMainPage(page); }

    // Looks only at direct children of the overlay layer and skips hidden ones, so a null result
    // covers both a layer that was removed and one that is merely invisible.
    QQuickItem* Backdrop() const {
        for (QQuickItem* child : app.OverlayLayer()->childItems())
            if (child->objectName() == QLatin1String("slideInBackdrop") && child->isVisible()) return child;
        return nullptr;
    }

    void Tap(QPoint point) { QTest::mouseClick(&app.Window(), Qt::LeftButton, {}, point); }

    Application app;
    std::shared_ptr<QStringList> log;
    LoggingSlideInPage* page = nullptr;
    SlideInPanel* panel = nullptr;
};

TEST_F(SlideInPage, ThePanelIsDrawnClosedWhileThePageIsOnScreenBeforeThePagesOwnHooks) {
    page->ShowPanel();
    EXPECT_EQ(panel->parentItem(), nullptr) << "not drawn before the page appears";
    EXPECT_EQ(page->AnimationHelper(), nullptr);
    EXPECT_FALSE(panel->IsOpen());

    page->onAppearing = [this] { page->ShowPanel(); };
    // With no duration the panel is in its final place as soon as ShowPanel returns, so the frame
    // can be compared without waiting.
    panel->SetAnimationDuration(0);
    ShowPage();
    EXPECT_EQ(*log, (QStringList{"+page, panel drawn"}));
    EXPECT_EQ(panel->parentItem(), app.OverlayLayer());
    EXPECT_EQ(panel->parent(), page) << "the page owns its panel";
    EXPECT_TRUE(panel->IsOpen()) << "the page's own appearing hook could open it";
    EXPECT_EQ(FrameOf(*panel), kOpen);
    ASSERT_NE(Backdrop(), nullptr);

    app.SetMainPage(new SlideInContentPage);
    // "not drawn" shows the order on the way out: the panel leaves the overlay layer before the
    // page's own disappearing hook runs, the reverse of the way in.
    EXPECT_EQ(log->last(), "-page, panel not drawn");
    EXPECT_EQ(Backdrop(), nullptr) << "the layer leaves with the page";
}

TEST_F(SlideInPage, ShowAndHideSlideOverTheDurationUnderADimmedLayer) {
    panel->SetAnimationDuration(200);
    ShowPage();
    EXPECT_EQ(FrameOf(*panel), kClosed);
    EXPECT_EQ(Backdrop(), nullptr);

    page->ShowPanel();
    EXPECT_TRUE(panel->IsOpen());
    // Checked straight after ShowPanel, before the event loop has run. IsOpen() is already true
    // while x is still above 125, so the flag tells where the panel is heading and not whether it
    // has arrived.
    EXPECT_GT(panel->x(), kOpen.Left) << "it slides rather than jumps";
    QQuickItem* backdrop = Backdrop();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->property("color").value<QColor>(), QColor(0, 0, 0, 204));
    EXPECT_EQ(QRectF(backdrop->position(), backdrop->size()), QRectF(0, 0, 375, 667)) << "over the whole window";
    const auto layers = app.OverlayLayer()->childItems();
    // Among siblings of equal z the later one is painted on top and gets the mouse first. The
    // backdrop therefore has to come just before the panel, above anything else in the layer.
    EXPECT_EQ(layers.indexOf(backdrop) + 1, layers.indexOf(panel)) << "right below the panel";
    ASSERT_TRUE(WaitUntil([&] { return FrameOf(*panel) == kOpen; }));

    // Turned back half-way, it slides back from where it was.
    page->HidePanel();
    EXPECT_EQ(Backdrop(), nullptr) << "the layer goes at once";
    // Waits until x has passed 125 + 20 = 145, so that the next ShowPanel interrupts a slide that
    // is under way.
    ASSERT_TRUE(WaitUntil([&] { return panel->x() > kOpen.Left + 20; }));
    page->ShowPanel();
    const double turnedAt = panel->x();
    // A slide that started over from the closed place would have x at 375 here.
    EXPECT_LT(turnedAt, kClosed.Left);
    ASSERT_TRUE(WaitUntil([&] { return FrameOf(*panel) == kOpen; }));
    EXPECT_TRUE(panel->IsOpen());

    page->HidePanel();
    ASSERT_TRUE(WaitUntil([&] { return FrameOf(*panel) == kClosed; }));
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(Backdrop(), nullptr);
}

TEST_F(SlideInPage, ATapOnTheLayerRunsTheBackdropActionOnceAndReachesNothingBelow) {
    QQmlComponent component(&app.Engine());
    // This content counts the presses that reach it, which is how the test sees whether a tap got
    // through the backdrop.
    component.setData("import QtQuick\nMouseArea { property int presses: 0; onPressed: presses++ }", QUrl());
    auto* content = qobject_cast<QQuickItem*>(component.create());
    ASSERT_NE(content, nullptr) << component.errorString().toStdString();
    page->SetContent(content);
    panel->SetAnimationDuration(0);
    int taps = 0;
    page->BackdropTappedAction = [&] {
        ++taps;
        page->HidePanel();
    };
    ShowPage();
    page->ShowPanel();
    ASSERT_NE(Backdrop(), nullptr);

    // The open panel covers x 125 to 375 and y 0 to 300, so (200, 150) hits the panel and (60,
    // 500) hits only the backdrop.
    Tap(QPoint(200, 150));
    EXPECT_EQ(taps, 0) << "a tap on the panel is the panel's";
    Tap(QPoint(60, 500));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(content->property("presses").toInt(), 0) << "the page below gets nothing";
    EXPECT_FALSE(panel->IsOpen()) << "the action hid the panel";
    EXPECT_EQ(Backdrop(), nullptr);

    // The same point as before. That the press now arrives proves that the earlier zero was due to
    // the backdrop and not to the place of the content.
    Tap(QPoint(60, 500));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(content->property("presses").toInt(), 1) << "with the panel closed, taps reach the page";
}

// Covered by another page and shown again, an open panel must not come back without the layer
// that takes a tap beside it.
TEST_F(SlideInPage, APanelOpenWhenThePageWentComesBackOpenWithItsLayer) {
    panel->SetAnimationDuration(0);
    int taps = 0;
    page->BackdropTappedAction = [&] {
        ++taps;
        page->HidePanel();
    };
    auto* navigation = new toolkit::ui::NavigationPage(page);
    app.SetMainPage(navigation);
    page->ShowPanel();
    ASSERT_NE(Backdrop(), nullptr);

    // Pushing a page over this one takes both the panel and its backdrop off the screen, but the
    // panel must remember that it was open, since nothing calls ShowPanel again before the checks
    // below.
    testsupport::RunSync(navigation->PushAsync(new SlideInContentPage, false));
    EXPECT_EQ(panel->parentItem(), nullptr);
    EXPECT_EQ(Backdrop(), nullptr);
    testsupport::RunSync(navigation->PopAsync(false));

    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(FrameOf(*panel), kOpen);
    ASSERT_NE(Backdrop(), nullptr) << "the open panel came back without its layer";
    const auto layers = app.OverlayLayer()->childItems();
    EXPECT_EQ(layers.indexOf(Backdrop()) + 1, layers.indexOf(panel)) << "right below the panel";
    Tap(QPoint(60, 500));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(Backdrop(), nullptr);
}

TEST_F(SlideInPage, APanelWithoutItsSizeIsLoggedAndNeverDrawn) {
    SlideInLog logged;
    // Must come before ShowPage, because the helper is made, and the size checked, when the page
    // appears.
    panel->setImplicitWidth(0);
    ShowPage();
    EXPECT_EQ(page->AnimationHelper(), nullptr);
    EXPECT_EQ(panel->parentItem(), nullptr);
    // The refusal ends as one log line: the page still appears, only without a helper, and later
    // calls to ShowPanel do nothing.
    ASSERT_EQ(SlideInLog::lines.size(), 1);
    EXPECT_TRUE(SlideInLog::lines.first().startsWith("LoggingSlideInPage cannot slide its panel in"))
        << SlideInLog::lines.first().toStdString();

    page->ShowPanel();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(panel->parentItem(), nullptr);
    EXPECT_EQ(Backdrop(), nullptr);
}

TEST_F(SlideInPage, ANewWindowSizeMovesThePanelAndKeepsItOpenOrClosed) {
    panel->SetAnimationDuration(0);
    ShowPage();
    page->ShowPanel();

    app.Window().resize(667, 375);
    // The resize is handled in the event loop, hence the wait. The open panel keeps to the right
    // edge: 667 - 250 = 417.
    ASSERT_TRUE(WaitUntil([&] { return FrameOf(*panel) == SlideFrame{417, 0, 667, 300}; }));
    EXPECT_TRUE(panel->IsOpen());

    page->HidePanel();
    // Closed in the wide window it lies from 667 to 917. Back at 375 it has to move to 375 to 625,
    // or it would no longer touch the edge it slides in from.
    EXPECT_EQ(FrameOf(*panel), (SlideFrame{667, 0, 917, 300}));
    app.Window().resize(375, 667);
    ASSERT_TRUE(WaitUntil([&] { return FrameOf(*panel) == kClosed; }));
    EXPECT_FALSE(panel->IsOpen()) << "a closed panel stays closed";
}

TEST_F(SlideInPage, AReplacedPanelLeavesTheScreenAndThePage) {
    panel->SetAnimationDuration(0);
    ShowPage();
    page->ShowPanel();

    auto* left = NewPanel(Edge::Left, 200, 400).release();
    left->SetAnimationDuration(0);
    page->SetPanel(left);
    // SetPanel lets go of the old panel without deleting it, so the test takes it over here and
    // frees it.
    std::unique_ptr<SlideInPanel> old(panel);
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(old->parentItem(), nullptr);
    EXPECT_FALSE(old->IsOpen()) << "its helper went with the page's hold on it";
    EXPECT_EQ(Backdrop(), nullptr);
    EXPECT_EQ(left->parentItem(), app.OverlayLayer());
    // The page is already on screen, so the new panel is drawn at once, and closed: its 200 width
    // lies wholly to the left of 0. The open state of the old panel is not carried over.
    EXPECT_EQ(FrameOf(*left), (SlideFrame{-200, 0, 0, 400}));

    page->ShowPanel();
    EXPECT_EQ(FrameOf(*left), (SlideFrame{0, 0, 200, 400}));
    // Deletes the panel behind the page's back. The page must notice, drop its pointer and remove
    // the backdrop, and the two calls at the end must cope with having no panel.
    delete left;
    EXPECT_EQ(page->Panel(), nullptr);
    EXPECT_EQ(Backdrop(), nullptr);
    page->ShowPanel();
    page->HidePanel();
}

TEST(SlideInQml, APageAndItsPanelAreDeclaredWithTheirQmlNames) {
    Application app;
    QQmlComponent component(&app.Engine());
    component.setData(R"(
        import QtQuick
        import Brevinkart.Toolkit.Ui
        SlideInContentPage {
            panel: SlideInPanel {
                side: SlideInPanel.Left
                fullLength: true
                overlayColor: "#66000000"
                animationDuration: 400
                offsetX: 5
                offsetY: 6
                backgroundColor: "#F2F2F2"
                implicitWidth: 200
            }
        })",
                      QUrl("qrc:/test/SlideInPage.qml"));
    auto* page = qobject_cast<SlideInContentPage*>(component.create());
    ASSERT_NE(page, nullptr) << component.errorString().toStdString();
    app.SetMainPage(page);

    SlideInPanel* panel = page->Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), page);
    EXPECT_EQ(panel->Side(), Edge::Left);
    EXPECT_TRUE(panel->FullLength());
    // QML puts alpha first in an eight-digit colour, so "#66000000" is black with alpha 0x66, or
    // 102 of 255.
    EXPECT_EQ(panel->OverlayColor(), QColor(0, 0, 0, 0x66));
    EXPECT_EQ(panel->AnimationDuration(), 400);
    EXPECT_EQ(panel->OffsetX(), 5);
    EXPECT_EQ(panel->OffsetY(), 6);
    EXPECT_EQ(panel->BackgroundColor(), QColor("#F2F2F2"));
    EXPECT_EQ(panel->parentItem(), app.OverlayLayer());
    // The panel declares no height, yet it fills 65 to 667 because of fullLength. Neither offsetX
    // 5 nor offsetY 6 moves it.
    EXPECT_EQ(FrameOf(*panel), (SlideFrame{-200, 65, 0, 667}));
}

// For review under <build>/screenshots/slide-in-*.png: a page in a navigation
// page with a panel closed and open (the rest dimmed), a full-length left
// panel and a full-width top panel.
class SlideInScreenshots : public ::testing::Test {
protected:
    SlideInScreenshots() {
        app.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&app.Window()));
        page = new SlideInContentPage;
        page->SetTitle("Coffee");
        page->SetContent(Rows("12 products", {"Dark roast 500 g", "Espresso beans 1 kg", "Decaf 250 g",
                                              "Mild roast 450 g", "Cold brew 1 l", "Instant 200 g"}));
        page->BackdropTappedAction = [this] { page->HidePanel(); };
        app.SetMainPage(new toolkit::ui::NavigationPage(page));
    }

    QQuickItem* Rows(const QString& heading, const QStringList& rows, const QColor& accent = QColor("#60AFDC")) {
        QQmlComponent component(&app.Engine(),
                                QUrl::fromLocalFile(QStringLiteral(BREVINKART_SOURCE_DIR "/tests/toolkit/ui/fixtures/"
                                                                                         "SlideInRows.qml")));
        auto* item = qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"heading", heading}, {"rows", rows}, {"accent", accent}}));
        // Throws because GoogleTest's fatal assertions can be used only in functions that return
        // void.
        if (!item) throw std::runtime_error(component.errorString().toStdString());
        return item;
    }

    // A panel filled with rows, dimming the rest to 40 % black.
    SlideInPanel* NewRowsPanel(Edge side, double width, double height, const QString& heading,
                               const QStringList& rows) {
        auto* panel = NewPanel(side, width, height).release();
        panel->SetOverlayColor(QColor(0, 0, 0, 102));
        QQuickItem* body = Rows(heading, rows, QColor("#3D405B"));
        // Two parents for two purposes: the QObject parent deletes the body with the panel, the
        // parent item makes it appear inside the panel.
        body->setParent(panel);
        body->setParentItem(panel);
        body->setSize(panel->size());
        // The page may give the panel another size than the one it was made with, as it does for a
        // full-length panel, so the body has to follow. Naming `body` as the context ends the
        // connection when the body is destroyed.
        QObject::connect(panel, &QQuickItem::widthChanged, body, [body, panel] { body->setWidth(panel->width()); });
        QObject::connect(panel, &QQuickItem::heightChanged, body, [body, panel] { body->setHeight(panel->height()); });
        return panel;
    }

    void OpenAndWait() {
        page->ShowPanel();
        // GetOpenFrame also marks the panel open. That changes nothing here, since ShowPanel has
        // just opened it.
        const SlideFrame open = page->AnimationHelper()->GetOpenFrame();
        ASSERT_TRUE(WaitUntil([&] { return FrameOf(*page->Panel()) == open; }));
    }

    QImage Shot(const QString& name) {
        // Lets the event loop run for a moment so that the latest state is painted before the
        // window is grabbed.
        QTest::qWait(50);
        const QImage image = app.Window().grabWindow();
        QDir().mkpath(testsupport::QmlHarness::ScreenshotFolder());
        image.save(QDir(testsupport::QmlHarness::ScreenshotFolder()).filePath("slide-in-" + name + ".png"));
        EXPECT_FALSE(testsupport::QmlHarness::IsBlank(image)) << name.toStdString();
        return image;
    }

    Application app;
    SlideInContentPage* page = nullptr;
};

TEST_F(SlideInScreenshots, ARightPanelClosedAndOpen) {
    auto* panel = NewRowsPanel(Edge::Right, 260, 360, "Filter", {"Price", "Brand", "Organic", "In stock"});
    panel->SetOffsetY(64);
    page->SetPanel(panel);
    const QImage closed = Shot("right-closed");
    OpenAndWait();
    const QImage open = Shot("right-open");
    // Black at alpha 102 of 255 covers 40 %, leaving 0.6 of the lightness: 250 would become 150.
    // The tolerance of 2 allows for rounding. The point at x 40 is clear of the panel, which
    // begins at 375 - 260 = 115.
    EXPECT_NEAR(closed.pixelColor(40, 300).lightness() * 0.6, open.pixelColor(40, 300).lightness(), 2)
        << "beside the panel the page is dimmed by 40 %";
}

TEST_F(SlideInScreenshots, AFullLengthLeftPanel) {
    // Height 0 is accepted because a left panel needs only a width; full length supplies the rest,
    // 667 - 65 = 602.
    auto* panel = NewRowsPanel(Edge::Left, 280, 0, "Categories", {"Bread", "Coffee", "Dairy", "Fruit", "Vegetables"});
    panel->SetFullLength(true);
    page->SetPanel(panel);
    OpenAndWait();
    Shot("left-full-length");
    EXPECT_EQ(FrameOf(*panel), (SlideFrame{0, 65, 280, 667}));
}

TEST_F(SlideInScreenshots, AFullWidthTopPanel) {
    // The mirror case: a top panel needs only a height, and its width of 0 grows to the window's
    // 375.
    auto* panel = NewRowsPanel(Edge::Top, 0, 200, "Sort by", {"Name", "Price", "Shelf order"});
    panel->SetFullLength(true);
    page->SetPanel(panel);
    OpenAndWait();
    Shot("top");
    EXPECT_EQ(FrameOf(*panel), (SlideFrame{0, 0, 375, 200}));
}

}  // namespace

#include "SlideInContentPageTest.moc"
