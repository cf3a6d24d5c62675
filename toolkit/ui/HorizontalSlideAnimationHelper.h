#pragma once

#include "toolkit/ui/SlideAnimationHelper.h"

namespace toolkit::ui {

// The helper of a panel that slides in from the left or the right edge.
// Throws from its constructor as ComputeFrames does.
class HorizontalSlideAnimationHelper : public SlideAnimationHelper {
public:
    // Points kept free above a full-length panel (status strip and navigation bar).
    static constexpr double TopOffset = 65.0;

    HorizontalSlideAnimationHelper(SlideInPanel& panel, double scale);

    bool IsLeft() const { return isLeft_; }

protected:
    Frames ComputeFor(const SlideInPanel& panel) override;

private:
    bool isLeft_ = true;
};

}  // namespace toolkit::ui
