/*
 * Lays child pages in a row on a QML strip and decides where a drag comes to rest. The chrome
 * reports a finished drag to swipeEnded, which picks an index, makes it current and has the strip
 * glide there. Placing or rearranging children lays out the whole row again, as a page's position
 * follows from its index.
 */
#include "toolkit/ui/CarouselPage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "toolkit/ui/Accent.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace toolkit::ui {

namespace {
constexpr double kSwipeShare = 0.2;
}

CarouselPage::CarouselPage(QQuickItem* parent) : MultiPage(parent) {
    chrome_ = CreateItem(ToolkitQmlUrl(QStringLiteral("CarouselPageChrome.qml")), this,
                         {{QStringLiteral("accent"), AccentColor()}});
    strip_ = chrome_->findChild<QQuickItem*>(QStringLiteral("strip"));
    if (!strip_) throw std::logic_error("CarouselPageChrome.qml lacks its page strip");
}

// The chrome's bindings read this page; they go before it is half gone.
CarouselPage::~CarouselPage() {
    delete chrome_;
    chrome_ = nullptr;
}

int CarouselPage::IndexAfterSwipe(double startOffset, double endOffset) const {
    const int current = CurrentIndex();
    if (current < 0 || width() <= 0) return current;
    const double moved = endOffset - startOffset;
    // At a width of 375 the threshold is 75: a move of 70 stays, one of 80 goes to the next page,
    // and on the last page the clamp keeps the index.
    if (std::abs(moved) <= width() * kSwipeShare) return current;
    return std::clamp(current + (moved > 0 ? 1 : -1), 0, Count() - 1);
}

void CarouselPage::swipeEnded(double startOffset, double endOffset) {
    const int index = IndexAfterSwipe(startOffset, endOffset);
    if (index >= 0) SetCurrentIndex(index);
    // Runs even when the index is unchanged, as a short drag leaves the strip off its page.
    Glide();
}

void CarouselPage::PlaceChild(Page* page) {
    page->setParentItem(strip_);
    page->setVisible(true);
    LayoutChildren(boundingRect().marginsRemoved(Padding()));
}

void CarouselPage::ChildrenRearranged() {
    LayoutChildren(boundingRect().marginsRemoved(Padding()));
    Glide();
}

void CarouselPage::Glide() {
    if (chrome_) QMetaObject::invokeMethod(chrome_, "glide");
}

void CarouselPage::LayoutChildren(const QRectF& bounds) {
    // Null until CreateItem returns in the constructor, so a layout pass before then does nothing.
    if (!chrome_) return;
    chrome_->setPosition(bounds.topLeft());
    chrome_->setSize(bounds.size());
    const auto pages = Children();
    for (int i = 0; i < pages.size(); ++i) {
        pages[i]->setPosition(QPointF(i * bounds.width(), 0));
        pages[i]->setSize(bounds.size());
    }
}

void CarouselPage::OnEnteredWindow() { chrome_->setProperty("carousel", QVariant::fromValue(this)); }

}  // namespace toolkit::ui
