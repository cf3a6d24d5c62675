#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QMetaProperty>
#include <vector>

#include "toolkit/data/ObservableCollection.h"

namespace toolkit {

// Shows an ObservableCollection to QML as a list model. Each change becomes the
// matching row signal (inserted, removed, moved, data changed); only a reset of
// the collection resets the model, so views keep their delegates and scroll
// position. Roles: `modelData` (the item itself) and one role per Q_PROPERTY of
// a gadget or QObject item type, named as the property:
//   ListView { model: viewModel.storesModel; delegate: Text { text: model.Name } }
// A property role is read when the row is shown or changed in the collection;
// to follow a QObject item's own property changes, bind to modelData.<name>.
//
// The collection must be changed on the adapter's thread. The adapter stops
// listening (and shows no rows) when the collection is destroyed first.
class ListModelAdapter : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int ModelDataRole = Qt::UserRole + 1;

    explicit ListModelAdapter(ObservableCollectionBase& source, QObject* parent = nullptr);
    ~ListModelAdapter() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void OnChanged(const CollectionChange& change);
    void Detach();

    ObservableCollectionBase* source_;
    Event<const CollectionChange&>::Handle changedHandle_ = 0;
    Event<>::Handle destroyedHandle_ = 0;
    int rows_ = 0;  // the row count the views know, updated between begin and end of each change
    std::vector<QMetaProperty> properties_;  // role ModelDataRole + 1 + i reads properties_[i]
};

}  // namespace toolkit
