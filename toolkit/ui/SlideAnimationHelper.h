#pragma once

#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>

#include "toolkit/ui/SlideInPanel.h"

namespace toolkit::ui {

// A panel's place on screen as its four edges, in window points.
struct SlideFrame {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;

    QRectF Rect() const { return QRectF(Left, Top, Right - Left, Bottom - Top); }
    friend bool operator==(const SlideFrame&, const SlideFrame&) = default;
};

// The geometry of a slide-in panel: where it stands open and where it waits
// closed (just outside the window at its edge), and whether it is open now.
// Whoever draws the panel sets the two callbacks and moves the panel to the
// frames they report; Open and Close only report, they move nothing.
//
// Made by SlideInPanel::CreateAnimationHelper for that panel; the frames are
// computed at construction from the screen size (the two statics, which the
// drawing side sets first) and the panel's properties, and again on
// ComputeFrames. The helper sets the panel's IsOpenQuery and PanelAction to
// itself; once it is gone they answer false and do nothing.
//
// UI thread only.
class SlideAnimationHelper {
public:
    // The window size in points, shared by every helper. Zero until set.
    static inline double ScreenWidth = 0;
    static inline double ScreenHeight = 0;

    virtual ~SlideAnimationHelper();
    SlideAnimationHelper(const SlideAnimationHelper&) = delete;
    SlideAnimationHelper& operator=(const SlideAnimationHelper&) = delete;

    // Receives the target frame (left, top, right, bottom) and the scale.
    std::function<void(double, double, double, double, double)> FrameCallback;
    // Receives whether the panel is open and how much of the overlay colour
    // to show (1 open, 0 closed).
    std::function<void(bool, double)> StateCallback;

    double Scale() const { return scale_; }
    bool IsClosed() const { return isClosed_; }
    bool IsOpen() const { return !isClosed_; }

    // Checks the sizes and computes both frames again (after the window
    // changed size). Throws std::logic_error when the screen size is not
    // set and std::invalid_argument when the panel asks for no size along
    // its edge; the frames stay as they were.
    void ComputeFrames();
    // Reports the open frame, then (true, 1.0); the helper is open after.
    void Open();
    // Reports the closed frame, then (false, 0.0); the helper is closed after.
    void Close();
    // The frames themselves; each also marks the helper open or closed,
    // reporting nothing.
    SlideFrame GetOpenFrame();
    SlideFrame GetClosedFrame();
    // Lets go of whoever drew the panel: both callbacks become empty.
    void Release();

protected:
    // Stores the scale, marks the helper closed and sets the panel's open
    // query. The variant's constructor then computes the frames and calls
    // FinishConstruction.
    SlideAnimationHelper(SlideInPanel& panel, double scale);
    void FinishConstruction();

    struct Frames {
        SlideFrame Open;
        SlideFrame Closed;
    };
    // The variant's frames for `panel`, or a throw when its size is not positive.
    virtual Frames ComputeFor(const SlideInPanel& panel) = 0;

    // Thrown by either variant when the screen size is not set.
    static void CheckScreenSize();

private:
    void Report(const SlideFrame& frame, bool open, double opacity);

    QPointer<SlideInPanel> panel_;
    double scale_;
    bool isClosed_ = true;
    Frames frames_;
    // The panel's two members hold this weakly: they outlive the helper.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace toolkit::ui
