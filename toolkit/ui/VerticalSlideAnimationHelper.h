#pragma once

#include "toolkit/ui/SlideAnimationHelper.h"

namespace toolkit::ui {

// The helper of a panel that slides in from the top or the bottom edge
// (and of a panel whose edge is none of the four). Throws from its
// constructor as ComputeFrames does.
class VerticalSlideAnimationHelper : public SlideAnimationHelper {
public:
    VerticalSlideAnimationHelper(SlideInPanel& panel, double scale);

    bool IsTop() const { return isTop_; }

protected:
    Frames ComputeFor(const SlideInPanel& panel) override;

private:
    bool isTop_ = true;
};

}  // namespace toolkit::ui
