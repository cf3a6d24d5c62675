/*
 * Holds one item as the page's content: SetContent swaps it in and lays it out, and LayoutChildren
 * fits it to the bounds it is given.
 */
#include "toolkit/ui/ContentPage.h"

namespace toolkit::ui {

ContentPage::ContentPage(QQuickItem* parent) : Page(parent) {}

ContentPage::~ContentPage() {
    // Content that has since been given another QObject parent is left to that parent.
    if (content_ && content_->parent() == this) delete content_.data();
}

void ContentPage::SetContent(QQuickItem* content) {
    if (content_ == content) return;
    if (content_ && content_->parent() == this) {
        content_->setParentItem(nullptr);
        content_->deleteLater();
    }
    content_ = content;
    if (content_) {
        content_->setParent(this);
        content_->setParentItem(this);
    }
    LayoutChildren(boundingRect().marginsRemoved(Padding()));
    Q_EMIT ContentChanged();
}

void ContentPage::LayoutChildren(const QRectF& bounds) {
    if (!content_) return;
    content_->setPosition(bounds.topLeft());
    content_->setSize(bounds.size());
}

}  // namespace toolkit::ui
