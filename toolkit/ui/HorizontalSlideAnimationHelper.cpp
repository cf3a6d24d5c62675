/*
 * Works out two frames for a panel at the left or right edge, both multiplied by the scale: first
 * the one on screen, then the one just beyond the edge.
 */
#include "toolkit/ui/HorizontalSlideAnimationHelper.h"

#include <stdexcept>

namespace toolkit::ui {

HorizontalSlideAnimationHelper::HorizontalSlideAnimationHelper(SlideInPanel& panel, double scale)
    : SlideAnimationHelper(panel, scale), isLeft_(panel.Side() != SlideInPanel::Edge::Right) {
    // A virtual call made from the base constructor would not reach this class's ComputeFor.
    ComputeFrames();
    FinishConstruction();
}

SlideAnimationHelper::Frames HorizontalSlideAnimationHelper::ComputeFor(const SlideInPanel& panel) {
    CheckScreenSize();
    const double width = panel.implicitWidth();
    if (width <= 0) throw std::invalid_argument("a panel sliding in from the left or right needs a positive width");

    const double s = Scale();
    const bool fullLength = panel.FullLength();
    const double top = (fullLength ? TopOffset : panel.OffsetY()) * s;
    const double bottom = (fullLength ? ScreenHeight : panel.OffsetY() + panel.implicitHeight()) * s;
    isLeft_ = panel.Side() != SlideInPanel::Edge::Right;
    // A left panel 300 wide at scale 2 lies at x 0..600 on screen and at -600..0 when out of view.
    if (isLeft_) return {{0, top, width * s, bottom}, {-width * s, top, 0, bottom}};
    return {{(ScreenWidth - width) * s, top, ScreenWidth * s, bottom},
            {ScreenWidth * s, top, (ScreenWidth + width) * s, bottom}};
}

}  // namespace toolkit::ui
