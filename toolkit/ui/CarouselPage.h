#pragma once

#include <QtQml/qqmlregistration.h>
#include "toolkit/ui/MultiPage.h"

namespace toolkit::ui {

// Child pages side by side, one screen wide each; a horizontal swipe moves
// to the neighbouring page.
class CarouselPage : public toolkit::ui::MultiPage {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CarouselPage(QQuickItem* parent = nullptr);
    ~CarouselPage() override;

    // Which page a swipe lands on: the neighbour in the swipe's direction
    // once the content moved by more than a fifth of the width, else the
    // current page. Offsets are the content's scroll positions.
    int IndexAfterSwipe(double startOffset, double endOffset) const;

    // The chrome reports the end of a drag; the page settles on a child.
    Q_INVOKABLE void swipeEnded(double startOffset, double endOffset);

protected:
    void OnEnteredWindow() override;
    void PlaceChild(Page* page) override;
    void ChildrenRearranged() override;
    void LayoutChildren(const QRectF& bounds) override;

private:
    // Moves the strip to the current page.
    void Glide();

    QQuickItem* chrome_ = nullptr;
    QQuickItem* strip_ = nullptr;
};

}  // namespace toolkit::ui
