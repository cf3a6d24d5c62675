/*
 * Holds a panel's open and closed frames and tells whoever draws the panel which one to go to. The
 * frames come from the variant's ComputeFor; Open and Close pass them to the callbacks, and the
 * getters hand them out without a report.
 */
#include "toolkit/ui/SlideAnimationHelper.h"

#include <stdexcept>

namespace toolkit::ui {

SlideAnimationHelper::SlideAnimationHelper(SlideInPanel& panel, double scale) : panel_(&panel), scale_(scale) {
    // The token is tested before `this` is touched, so a call after the helper's end never reaches
    // it.
    std::weak_ptr<bool> alive = alive_;
    panel.IsOpenQuery = [this, alive] { return !alive.expired() && IsOpen(); };
}

SlideAnimationHelper::~SlideAnimationHelper() = default;

void SlideAnimationHelper::FinishConstruction() {
    std::weak_ptr<bool> alive = alive_;
    if (panel_)
        panel_->PanelAction = [this, alive] {
            if (!alive.expired()) Close();
        };
}

void SlideAnimationHelper::CheckScreenSize() {
    if (ScreenWidth == 0 || ScreenHeight == 0)
        throw std::logic_error("a slide-in panel cannot be placed before the screen size is known");
}

void SlideAnimationHelper::ComputeFrames() {
    if (!panel_) throw std::logic_error("the slide-in panel of this helper is gone");
    // Assigned after ComputeFor returns, so a throw leaves the old frames.
    frames_ = ComputeFor(*panel_);
}

void SlideAnimationHelper::Report(const SlideFrame& frame, bool open, double opacity) {
    if (FrameCallback) FrameCallback(frame.Left, frame.Top, frame.Right, frame.Bottom, scale_);
    if (StateCallback) StateCallback(open, opacity);
}

void SlideAnimationHelper::Open() {
    // The callbacks run before the flag changes: IsOpen still gives the old state inside them.
    Report(frames_.Open, true, 1.0);
    isClosed_ = false;
}

void SlideAnimationHelper::Close() {
    Report(frames_.Closed, false, 0.0);
    isClosed_ = true;
}

SlideFrame SlideAnimationHelper::GetOpenFrame() {
    isClosed_ = false;
    return frames_.Open;
}

SlideFrame SlideAnimationHelper::GetClosedFrame() {
    isClosed_ = true;
    return frames_.Closed;
}

void SlideAnimationHelper::Release() {
    FrameCallback = nullptr;
    StateCallback = nullptr;
}

}  // namespace toolkit::ui
