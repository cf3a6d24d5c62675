#pragma once

#include <QObject>
#include <QQuickItem>
#include <QVariant>

namespace brevinkart::controls {

class ViewCell;

// Makes the cell or the view of a list item from a template (a QQmlComponent) or from a
// DataTemplateSelector, which first picks the template for the item. No template gives null.
// The content is created in the template's context, with `container` (which may be null) as
// its QObject parent; the caller places it.
//
// CreateCell: a ViewCell is returned as it is; any other item is wrapped into a new ViewCell
// that hosts it. CreateView: the content must be an item that is not a cell. In both, the cell
// gets the item as its binding context. Content of any other kind is deleted and
// std::logic_error is thrown; so is a template that cannot be created (with its errors).
ViewCell* CreateCell(QObject* container, const QVariant& item, QObject* templateOrSelector);
QQuickItem* CreateView(QObject* container, const QVariant& item, QObject* templateOrSelector);

}  // namespace brevinkart::controls
