/*
 * Presents a type-erased observable collection to Qt views as a flat list. The constructor fixes
 * the role list from the item type's meta-object and subscribes to the collection's two events.
 * From then on OnChanged turns each change into the matching begin/end pair or dataChanged, while
 * data reads items live from the collection. The row count is kept apart from the collection's own
 * count because events arrive after the collection has already changed, and views must see the
 * count move only between begin and end.
 */
#include "toolkit/data/ListModelAdapter.h"

#include <QThread>

namespace toolkit {

ListModelAdapter::ListModelAdapter(ObservableCollectionBase& source, QObject* parent)
    : QAbstractListModel(parent), source_(&source), rows_(source.Count()) {
    if (const QMetaObject* meta = source.ItemMetaObject()) {
        // QObject's own objectName is not an item property worth a role.
        const bool isObject = meta->inherits(&QObject::staticMetaObject);
        // Property indexes count inherited ones first, so a QObject item starts after QObject's
        // own, while a gadget starts at 0.
        const int first = isObject ? QObject::staticMetaObject.propertyCount() : 0;
        for (int i = first; i < meta->propertyCount(); ++i) properties_.push_back(meta->property(i));
    }
    changedHandle_ = source.Changed.Subscribe([this](const CollectionChange& change) { OnChanged(change); });
    destroyedHandle_ = source.Destroyed.Subscribe([this] { Detach(); });
}

ListModelAdapter::~ListModelAdapter() {
    // Both handlers capture this, so they must be gone before the adapter is; after Detach there
    // is no collection left to unsubscribe from.
    if (source_) {
        source_->Changed.Unsubscribe(changedHandle_);
        source_->Destroyed.Unsubscribe(destroyedHandle_);
    }
}

int ListModelAdapter::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant ListModelAdapter::data(const QModelIndex& index, int role) const {
    // Both limits matter: during a removal the collection is already shorter while rows_ still
    // holds the old count, and reading past its end would throw.
    if (!source_ || !index.isValid() || index.row() >= rows_ || index.row() >= source_->Count()) return {};
    if (role == ModelDataRole) return source_->ItemAsVariant(index.row());
    // Undoes the numbering of roleNames: ModelDataRole + 3 gives properties_[2], and
    // Qt::DisplayRole goes negative and yields an empty value.
    const int property = role - ModelDataRole - 1;
    if (property < 0 || property >= static_cast<int>(properties_.size())) return {};
    return source_->ItemProperty(index.row(), properties_[property]);
}

QHash<int, QByteArray> ListModelAdapter::roleNames() const {
    QHash<int, QByteArray> names{{ModelDataRole, QByteArrayLiteral("modelData")}};
    for (int i = 0; i < static_cast<int>(properties_.size()); ++i) {
        names.insert(ModelDataRole + 1 + i, QByteArray(properties_[i].name()));
    }
    return names;
}

void ListModelAdapter::OnChanged(const CollectionChange& change) {
    Q_ASSERT_X(QThread::currentThread() == thread(), "ListModelAdapter",
               "the collection must be changed on the adapter's thread");
    switch (change.Action) {
        case CollectionChangeAction::Add:
            if (change.NewCount == 0) return;
            beginInsertRows(QModelIndex(), change.NewStartingIndex, change.NewStartingIndex + change.NewCount - 1);
            rows_ += change.NewCount;
            endInsertRows();
            return;
        case CollectionChangeAction::Remove:
            if (change.OldCount == 0) return;
            beginRemoveRows(QModelIndex(), change.OldStartingIndex, change.OldStartingIndex + change.OldCount - 1);
            rows_ -= change.OldCount;
            endRemoveRows();
            return;
        case CollectionChangeAction::Replace:
            if (change.NewCount == change.OldCount && change.NewStartingIndex == change.OldStartingIndex) {
                if (change.NewCount > 0) {
                    // Passing no role list tells views that every role of these rows may have
                    // changed.
                    Q_EMIT dataChanged(index(change.NewStartingIndex),
                                       index(change.NewStartingIndex + change.NewCount - 1));
                }
                return;
            }
            break;  // an uneven replace is shown as a reset
        case CollectionChangeAction::Move: {
            const int from = change.OldStartingIndex;
            const int to = change.NewStartingIndex;
            const int count = change.NewCount;
            if (from == to || count == 0) return;
            // Qt counts the destination before the move: moving down means
            // "insert before the row after the new place".
            beginMoveRows(QModelIndex(), from, from + count - 1, QModelIndex(), to > from ? to + count : to);
            endMoveRows();
            return;
        }
        case CollectionChangeAction::Reset:
            break;
    }
    beginResetModel();
    // Recounts instead of adjusting, since a reset carries no item counts.
    rows_ = source_ ? source_->Count() : 0;
    endResetModel();
}

void ListModelAdapter::Detach() {
    // The collection is half destroyed: forget it before views ask anything.
    source_ = nullptr;
    beginResetModel();
    rows_ = 0;
    endResetModel();
}

}  // namespace toolkit
