/*
 * Keeps the texts of a bound sequence, the selected item and the selected index in step. The
 * setters work out the matching item or index and pass both through StoreItem and StoreIndex,
 * which signal only real changes, so two-way bindings settle.
 */
#include "app/controls/PickerAdapter.h"

#include <QJSValue>

namespace brevinkart::controls {

namespace {

QVariantList Elements(const QVariant& source) {
    if (source.isNull() || !source.isValid()) return {};
    // An array written in QML can arrive wrapped in a QJSValue and is unwrapped before being read
    // as a list.
    if (source.canConvert<QJSValue>() && source.metaType() == QMetaType::fromType<QJSValue>())
        return source.value<QJSValue>().toVariant().toList();
    if (source.canConvert<QVariantList>()) return source.value<QVariantList>();
    return {};
}

}  // namespace

void PickerAdapter::SetItemsSource(const QVariant& source) {
    itemsSource_ = source;
    QStringList texts;
    for (const QVariant& element : Elements(source)) texts.append(element.toString());
    const bool textsChanged = texts != items_;
    items_ = texts;
    if (textsChanged) Q_EMIT ItemsChanged();
    Q_EMIT ItemsSourceChanged();
    const bool hasItem = selectedItem_.isValid() && !selectedItem_.isNull();
    const int index = hasItem ? static_cast<int>(items_.indexOf(selectedItem_.toString())) : -1;
    // The item is dropped only if it had an index before; one set while the index was still -1
    // keeps waiting for its sequence.
    if (index < 0 && selectedIndex_ >= 0) StoreItem({});
    StoreIndex(index);
}

void PickerAdapter::SetSelectedItem(const QVariant& item) {
    StoreItem(item);
    const bool hasItem = item.isValid() && !item.isNull();
    StoreIndex(hasItem ? static_cast<int>(items_.indexOf(item.toString())) : -1);
}

void PickerAdapter::SetSelectedIndex(int index) {
    if (index < 0 || index >= items_.size()) index = -1;
    StoreIndex(index);
    StoreItem(index < 0 ? QVariant() : QVariant(items_.at(index)));
}

void PickerAdapter::StoreIndex(int index) {
    if (index == selectedIndex_) return;
    selectedIndex_ = index;
    Q_EMIT SelectedIndexChanged();
}

void PickerAdapter::StoreItem(const QVariant& item) {
    // QVariant finds int 1 and double 1.0 equal, so the type is compared too.
    if (item == selectedItem_ && item.metaType() == selectedItem_.metaType()) return;
    selectedItem_ = item;
    Q_EMIT SelectedItemChanged();
}

}  // namespace brevinkart::controls
