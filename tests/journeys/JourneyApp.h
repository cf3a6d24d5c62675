#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "ios/IosContainerSetup.h"
#include "ios/LinkHandOver.h"
#include "tests/journeys/ServiceSwitch.h"
#include "toolkit/device/DevicePosition.h"

// Texts in a journey's failure messages read as texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << "{" << list.join(QStringLiteral(" | ")).toStdString() << "}";
}
// ...also where a failure message streams them.
inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }

namespace journeys {

using namespace std::chrono_literals;

// The app as a customer meets it, launched the way its entry point launches it (the real
// container, root page, SQLite file in the home folder, image cache and web service), and the one
// way a journey touches it: input events on its window at what is drawn there. A journey reads only
// what is drawn (texts of visible items, the page on top, pictures) and, after a restart, what is
// stored.
//
// An item counts as drawn when it and every item above it are visible and not transparent, and some
// of it lies inside the window and inside every clipping or scrolling area around it. A tap goes to
// the middle of that part, wherever the item is found; whatever lies over it there takes the tap, as
// it would take a finger.
//
// Every QML warning and every failure nobody handled (the "brevinkart.app.unhandled" log) while the
// app runs fails the journey when the app quits.
//
// Waits give up after a minute unless told otherwise: a machine busy with two sanitized suites
// takes many seconds to bring a page, and a journey that passes never waits that long.
//
// A process launches the app once (the container stays installed in it): a journey that restarts
// runs its later legs in new processes (Journey).
class JourneyApp {
public:
    struct Options {
        // The web service the app talks to, through the switch.
        QUrl Service;
        // How the switch starts: Pass, or a service that is down, broken or slow from the start.
        ServiceSwitch::Mode ServiceMode = ServiceSwitch::Mode::Pass;
        // The device's position; none means the device has no position to give.
        std::optional<toolkit::DevicePosition> Position = NorthernTown();
        // The app's time-out for a request; unset keeps the app's own (20 s).
        std::optional<std::chrono::milliseconds> RequestTimeout;
        // Replaces the map and telephone launchers with recorders (Directions, Call).
        bool RecordOutbound = false;
        // The device's camera sees what HoldBeforeCamera holds up instead of the machine's camera,
        // which a test machine does not have (the scanner then says there is no camera).
        bool PictureCamera = false;
    };

    // A few kilometres from the Dalnas store, in the north of the sample country.
    static toolkit::DevicePosition NorthernTown() { return toolkit::DevicePosition{63.825, 20.163, 10.0, {}}; }

    explicit JourneyApp(Options options);
    // Quits the app; a QML warning or an unhandled failure seen while it ran fails the test.
    ~JourneyApp();
    JourneyApp(const JourneyApp&) = delete;
    JourneyApp& operator=(const JourneyApp&) = delete;

    // --- Input ---------------------------------------------------------------------------------
    // A finger on the middle of the drawn item whose text is `text` (waits for it to be drawn and
    // to stop moving).
    ::testing::AssertionResult TapText(const QString& text, std::chrono::milliseconds timeout = 60s);
    // The same for the drawn item named `objectName`.
    ::testing::AssertionResult TapItem(const QString& objectName, std::chrono::milliseconds timeout = 60s);
    // A finger on `item` (the middle of its drawn part, or `offset` from its top left).
    ::testing::AssertionResult Tap(QQuickItem* item, std::optional<QPointF> offset = std::nullopt);
    // Two quick taps on the same place, as an impatient finger gives.
    ::testing::AssertionResult DoubleTapText(const QString& text, std::chrono::milliseconds timeout = 60s);
    // The same for the drawn item named `objectName`.
    ::testing::AssertionResult DoubleTapItem(const QString& objectName, std::chrono::milliseconds timeout = 60s);
    // Keys for each character of `text`, to the item that has the keyboard.
    void Type(const QString& text);
    void Key(Qt::Key key);
    // Selects everything in the field with the keyboard and deletes it.
    void ClearField();
    // A finger drawn from `from` to `to` (window points), at a finger's pace (a mouse drag).
    void Swipe(QPointF from, QPointF to);
    // A finger on the touch screen drawn the same way, resting before it lifts: the content follows
    // the finger and no further.
    void Drag(QPointF from, QPointF to);
    // A finger drawn upwards over the middle of the page, scrolling its list down by about half a
    // page, every row passing through the window.
    void ScrollDown();
    void ScrollUp();
    // Scrolls down until `text` is drawn, at most `swipes` times.
    ::testing::AssertionResult ScrollToText(const QString& text, int swipes = 30);
    // Scrolls to `text` and taps it. A page that still grows above the text (a part arriving late)
    // can push it out of the window between the two: then it scrolls to it again.
    ::testing::AssertionResult ScrollToAndTapText(const QString& text, int swipes = 30);
    // Presses on the drawn item named `objectName` and drags it by `dx` points, sideways.
    ::testing::AssertionResult DragSlider(const QString& objectName, double dx);
    // Holds a product's EAN-13 barcode `code` up to the camera (PictureCamera), as a customer holds
    // the product; an empty code holds up nothing the scanner can read.
    void HoldBeforeCamera(const QString& code);
    // Opens the side menu with its button, or with a swipe from the left edge where the bar shows a
    // back button, and taps the entry `title`.
    ::testing::AssertionResult OpenFromMenu(const QString& title);
    // The back button of the bar.
    ::testing::AssertionResult Back();
    // Opens `link` as the desktop opens one: a second start of the app with the link, which hands it
    // over to this running app and ends. Answers whether that start handed it over.
    ::testing::AssertionResult OpenLink(const QUrl& link);

    // --- What is drawn -------------------------------------------------------------------------
    // Waits until a drawn item's text is `text` (exactly, or containing it).
    bool WaitForText(const QString& text, std::chrono::milliseconds timeout = 60s);
    bool WaitForTextContaining(const QString& part, std::chrono::milliseconds timeout = 60s);
    // Waits until no drawn item's text is `text`.
    bool WaitForNoText(const QString& text, std::chrono::milliseconds timeout = 60s);
    // Waits until `condition` holds, letting the app run.
    static bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 60s);
    bool Shows(const QString& text) const { return FindText(text) != nullptr; }
    bool ShowsContaining(const QString& part) const;
    // The texts of every drawn item, in drawing order (later over earlier).
    QStringList DrawnTexts() const;
    // The drawn texts inside `item`'s drawn part.
    QStringList DrawnTextsIn(QQuickItem* item) const;
    // The class name of the page on top (the open menu, a modal page, the current tab), or empty.
    QString VisiblePage() const;
    // Waits until the page on top is of class `className` and its slide has ended.
    bool WaitForPage(const QString& className, std::chrono::milliseconds timeout = 60s);
    // The title the bar shows (cut as drawn when it is too long for its room), or empty.
    QString BarTitle() const;
    // The texts of the bar's toolbar items as drawn.
    QStringList ToolbarTexts() const;
    // The bar's toolbar items as drawn, left to right, each named by its text also when it shows
    // its icon instead.
    QStringList ToolbarItems() const;
    // The drawn texts inside `within`'s drawn part, each with the box its text is drawn in (the
    // text's own extent inside its item, in window points), in drawing order.
    QList<QPair<QString, QRectF>> DrawnTextBoxesIn(QQuickItem* within) const;
    // The drawn item whose text is `text` (topmost first), or null.
    QQuickItem* FindText(const QString& text) const;
    // The drawn item named `objectName` (topmost first), or null.
    QQuickItem* FindItem(const QString& objectName) const;
    // Every drawn item named `objectName`, in drawing order.
    QList<QQuickItem*> FindItems(const QString& objectName) const;
    // The part of `item` a customer sees, in window points; empty when none.
    QRectF DrawnRect(QQuickItem* item) const;
    // How many pixels of the drawn part of `item` stand out from the colour at its top left
    // corner: none when a picture is drawn in the colour of what lies under it, or not at all.
    int PixelsStandingOut(QQuickItem* item);
    // The drawn items a finger can tap (buttons, mouse areas, items with a tap handler) whose touch
    // area, margins included, is narrower or lower than `minimum` points; each named by its
    // objectName or text and its size.
    QStringList SmallTapTargets(QSizeF minimum = QSizeF(44, 44)) const;
    // The full texts of the drawn text items cut short (elided) for lack of room.
    QStringList CutTexts() const;
    // The window as drawn now, saved as build-test/screenshots/<name>.png.
    QImage Screenshot(const QString& name);

    // --- Around the app --------------------------------------------------------------------------
    ServiceSwitch& Service() { return *service_; }
    QQuickWindow& Window();
    // The QML warnings and unhandled failures seen so far.
    QStringList Problems() const;
    // Forgets those seen so far (after a step that is expected to log one, say so in the test).
    void ForgetProblems();
    // The recorders of Directions and Call (RecordOutbound).
    QStringList OpenedDirections() const;
    QStringList DialledNumbers() const;
    // The app's database file.
    QString DatabasePath() const;

private:
    struct Recorders;
    class PictureCamera;
    void WaitUntilSettled(QQuickItem* item);
    ::testing::AssertionResult TapFound(const std::function<QQuickItem*()>& find, const QString& what,
                                        std::chrono::milliseconds timeout);
    QQuickItem* Search(const std::function<bool(QQuickItem*)>& matches) const;
    QQuickItem* FlickableAt(QPointF point) const;

    std::unique_ptr<ServiceSwitch> service_;
    brevinkart::ios::IosContainerSetup::Options setup_;
    brevinkart::ios::IosContainerSetup::Launched launched_;
    std::shared_ptr<Recorders> recorders_;
    // Receives the links handed over by a second start, as the entry point does.
    std::unique_ptr<brevinkart::ios::LinkHandOver> links_;
    // What the picture camera sees (PictureCamera).
    std::shared_ptr<QImage> heldPicture_ = std::make_shared<QImage>();
};

}  // namespace journeys
