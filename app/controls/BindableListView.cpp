/*
 * Keeps the product id and signals only real changes, so the page's two-way binding settles.
 */
#include "app/controls/BindableListView.h"

namespace brevinkart::controls {

BindableListView::BindableListView(QQuickItem* parent) : StoreList(parent) {}

void BindableListView::SetProductId(qint64 value) {
    if (value == productId_) return;
    productId_ = value;
    Q_EMIT productIdChanged();
}

}  // namespace brevinkart::controls
