/*
 * Mirrors a view model's documents into the view's own row collection, which the list model
 * exposes to the drawing. Setting a binding context wires the loading signal each time, but starts
 * the document subscription only once. From then on collection changes arrive in OnRowsChanged,
 * independent of the current context.
 */
#include "app/controls/DetailRowsView.h"

namespace brevinkart::controls {

DetailRowsView::DetailRowsView(QQuickItem* parent)
    : DrawnView(QStringLiteral("DetailRowsViewChrome.qml"), parent),
      rowsModel_(std::make_unique<toolkit::ListModelAdapter>(rows_)) {}

// The drawing goes first (it reads the rows), then the subscription.
DetailRowsView::~DetailRowsView() {
    DeleteChrome();
    StopFollowing();
}

void DetailRowsView::SetBindingContext(QObject* context) {
    if (bindingContext_ == context) return;
    // Drops the old context's signals only; the document subscription is separate and keeps
    // feeding the rows.
    if (bindingContext_) disconnect(bindingContext_, nullptr, this, nullptr);
    bindingContext_ = context;
    // A context that goes away leaves none, and the drawing hears of it.
    if (context) {
        // Qt clears the QPointer before it emits destroyed, so handlers already read a null
        // context and a false loading state.
        connect(context, &QObject::destroyed, this, &DetailRowsView::BindingContextChanged);
        connect(context, &QObject::destroyed, this, &DetailRowsView::IsLoadingChanged);
    }
    if (auto* viewModel = ViewModel()) {
        connect(viewModel, &ProductDetailsViewModel::IsDocumentLoadingChanged, this, &DetailRowsView::IsLoadingChanged);
        if (!IsSubscribed()) Follow(*viewModel);
    }
    Q_EMIT BindingContextChanged();
    Q_EMIT IsLoadingChanged();
}

void DetailRowsView::Follow(ProductDetailsViewModel& viewModel) {
    // Stays set even after the collection is gone, which is what keeps a later view model from
    // being followed.
    subscribed_ = true;
    followed_ = &viewModel.Documents();
    changedHandle_ = followed_->CollectionChanged.Subscribe([this](const auto& change) { OnRowsChanged(change); });
    destroyedHandle_ = followed_->Destroyed.Subscribe([this] {
        // The subscriptions end with the collection; clearing the pointer makes StopFollowing
        // return early instead of touching a dead object.
        followed_ = nullptr;
        changedHandle_ = destroyedHandle_ = 0;
    });
}

void DetailRowsView::StopFollowing() {
    if (!followed_) return;
    followed_->CollectionChanged.Unsubscribe(changedHandle_);
    followed_->Destroyed.Unsubscribe(destroyedHandle_);
    followed_ = nullptr;
}

void DetailRowsView::OnRowsChanged(const toolkit::CollectionChangedEventArgs<DocumentEntry>& change) {
    const int before = rows_.Count();
    switch (change.Action) {
        case toolkit::CollectionChangeAction::Add:
            for (const DocumentEntry& entry : change.NewItems) rows_.Add(entry);
            break;
        case toolkit::CollectionChangeAction::Reset:
            // A reload empties the collection and fills it again: the rows start over with it.
            rows_.Clear();
            if (followed_)
                for (const DocumentEntry& entry : *followed_) rows_.Add(entry);
            break;
        default:
            break;
    }
    // Compares totals, not content: a reset from three rows to three others raises no count
    // signal.
    if (rows_.Count() != before) Q_EMIT RowCountChanged();
}

void DetailRowsView::RaiseValueTapped(int row) {
    if (row < 0 || row >= rows_.Count()) return;
    Q_EMIT valueTapped(QVariant::fromValue(rows_.At(row)));
}

}  // namespace brevinkart::controls
