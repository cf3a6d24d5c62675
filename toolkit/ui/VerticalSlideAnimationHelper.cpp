/*
 * Computes where a top or bottom panel rests when shown and when hidden, in scaled coordinates.
 * The hidden frame is the shown one moved by the panel's height past its edge.
 */
#include "toolkit/ui/VerticalSlideAnimationHelper.h"

#include <stdexcept>

namespace toolkit::ui {

VerticalSlideAnimationHelper::VerticalSlideAnimationHelper(SlideInPanel& panel, double scale)
    : SlideAnimationHelper(panel, scale), isTop_(panel.Side() != SlideInPanel::Edge::Bottom) {
    ComputeFrames();
    FinishConstruction();
}

SlideAnimationHelper::Frames VerticalSlideAnimationHelper::ComputeFor(const SlideInPanel& panel) {
    CheckScreenSize();
    const double height = panel.implicitHeight();
    if (height <= 0) throw std::invalid_argument("a panel sliding in from the top or bottom needs a positive height");

    const double s = Scale();
    const bool fullLength = panel.FullLength();
    const double left = (fullLength ? 0 : panel.OffsetX()) * s;
    const double right = (fullLength ? ScreenWidth : panel.OffsetX() + panel.implicitWidth()) * s;
    // Read again because the side may have changed since construction.
    isTop_ = panel.Side() != SlideInPanel::Edge::Bottom;
    // With height 200 and scale 2, a top panel spans 0 to 400 shown and -400 to 0 hidden.
    if (isTop_) return {{left, 0, right, height * s}, {left, -height * s, right, 0}};
    return {{left, (ScreenHeight - height) * s, right, ScreenHeight * s},
            {left, ScreenHeight * s, right, (ScreenHeight + height) * s}};
}

}  // namespace toolkit::ui
