#pragma once

#include <QObject>
#include <QVariant>

namespace brevinkart::controls {

// The arguments of the list controls' item events: the row's item as the list holds it (a record
// value such as a Product, or an object such as a StoreItem). Three types, so that a handler of
// one event cannot be connected to another by mistake.

// A row was tapped.
struct ItemSelectedEventArgs {
    Q_GADGET
    Q_PROPERTY(QVariant Item MEMBER Item)
public:
    QVariant Item;
};

// A row's cell was bound to its item and is about to be shown.
struct ItemAppearingEventArgs {
    Q_GADGET
    Q_PROPERTY(QVariant Item MEMBER Item)
public:
    QVariant Item;
};

// The action button that swiping a row reveals was tapped.
struct ItemActionEventArgs {
    Q_GADGET
    Q_PROPERTY(QVariant Item MEMBER Item)
public:
    QVariant Item;
};

}  // namespace brevinkart::controls
