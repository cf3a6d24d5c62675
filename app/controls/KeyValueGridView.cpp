#include "app/controls/KeyValueGridView.h"

#include "app/shell/ThemeColors.h"

namespace brevinkart::controls {

KeyValueGridView::KeyValueGridView(QQuickItem* parent)
    : DrawnView(QStringLiteral("KeyValueGridViewChrome.qml"), parent), grid_(new VariantGridModel(this)) {}

// The drawing reads the grid: it goes first.
KeyValueGridView::~KeyValueGridView() { DeleteChrome(); }

// The pale blue of the reply boxes: the current product stands out without hiding its texts.
QColor KeyValueGridView::HighlightColor() { return ThemeColors::ThemeColor02; }

void KeyValueGridView::SetBindingContext(QObject* context) {
    if (bindingContext_ == context) return;
    if (bindingContext_) disconnect(bindingContext_, &QObject::destroyed, this, nullptr);
    bindingContext_ = context;
    if (context) connect(context, &QObject::destroyed, this, &KeyValueGridView::BindingContextChanged);
    if (ProductDetailsViewModel* viewModel = ViewModel(); viewModel && !subscribed_) {
        subscribed_ = true;
        QPointer<ProductDetailsViewModel> source(viewModel);
        grid_->Follow(viewModel->RelatedProducts(),
                      [source] { return source ? source->Product() : std::shared_ptr<brevinkart::Product>(); });
    }
    Q_EMIT BindingContextChanged();
}

void KeyValueGridView::RaiseItemTapped(int row) {
    if (row < 0 || row >= grid_->Rows()) return;
    Q_EMIT itemTapped(QVariant::fromValue(*grid_->ProductAt(row)));
}

}  // namespace brevinkart::controls
