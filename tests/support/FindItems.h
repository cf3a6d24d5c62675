#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>

namespace testsupport {

// The first item under `root` (itself included) named `name` that is a T, or null. Visual
// children count: the items a Repeater or a list makes are no QObject children.
template <typename T = QQuickItem>
T* FindItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name)
        if (auto* found = qobject_cast<T*>(root)) return found;
    for (QQuickItem* child : root->childItems())
        if (T* found = FindItem<T>(child, name)) return found;
    return nullptr;
}

// Every item under `root` (itself included) named `name`, in tree order.
inline QList<QQuickItem*> FindItems(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> found;
    if (!root) return found;
    if (root->objectName() == name) found.append(root);
    for (QQuickItem* child : root->childItems()) found.append(FindItems(child, name));
    return found;
}

// Every visible item under `root` named `name`, in drawing order; nothing under a hidden item.
inline QList<QQuickItem*> FindVisibleItems(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> found;
    if (!root || !root->isVisible()) return found;
    if (root->objectName() == name) found.append(root);
    for (QQuickItem* child : root->childItems()) found.append(FindVisibleItems(child, name));
    return found;
}

}  // namespace testsupport
