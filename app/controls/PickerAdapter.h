#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace brevinkart::controls {

// The texts and the selection of a picker bound to a sequence (BindablePicker.qml). Each element
// shows as its text (QVariant::toString); the selected item is a text. Selecting an item selects
// the first element with its text, or nothing (index -1) when none has it; the item stays as set,
// so an item chosen before its sequence arrives is selected when it does. Choosing an index makes
// its text the selected item, and an index outside the texts makes the item none. A new sequence
// keeps the selected item when one of its elements has that text, and none otherwise.
class PickerAdapter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant itemsSource READ ItemsSource WRITE SetItemsSource NOTIFY ItemsSourceChanged)
    Q_PROPERTY(QVariant selectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY SelectedItemChanged)
    Q_PROPERTY(QStringList items READ Items NOTIFY ItemsChanged)
    Q_PROPERTY(int selectedIndex READ SelectedIndex WRITE SetSelectedIndex NOTIFY SelectedIndexChanged)

public:
    using QObject::QObject;

    QVariant ItemsSource() const { return itemsSource_; }
    void SetItemsSource(const QVariant& source);
    QVariant SelectedItem() const { return selectedItem_; }
    void SetSelectedItem(const QVariant& item);
    QStringList Items() const { return items_; }
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);

Q_SIGNALS:
    void ItemsSourceChanged();
    void SelectedItemChanged();
    void ItemsChanged();
    void SelectedIndexChanged();

private:
    void StoreIndex(int index);
    void StoreItem(const QVariant& item);

    QVariant itemsSource_;
    QVariant selectedItem_;
    QStringList items_;
    int selectedIndex_ = -1;
};

}  // namespace brevinkart::controls
