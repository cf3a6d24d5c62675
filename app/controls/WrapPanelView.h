#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {
class TextMeasurer;
}

namespace brevinkart::controls {

// Splits items of the given widths into rows of at most `extent`, left to right, and returns the
// item indices of each row. An item starts a new row when the running width plus its own would
// exceed the extent, also when the current row is still empty: an item wider than the extent
// leaves an empty row before it, and the item after it starts a row of its own. No items give
// one empty row.
std::vector<std::vector<int>> WrapRows(const std::vector<double>& widths, double extent);

// Lays short label-like views out in rows, left to right, starting a new row when the next
// view's text would not fit the main page's width (the panel's own width while there is no main
// page). Each view is a text label, or a layout (positioner or Qt Quick Layout) whose first
// child is one; its text is measured in its font by the TextMeasurer role. Every change of the
// collection lays all views out again; views are placed by their own widths, rows by their
// tallest view; a view that changes its size later moves the views after it.
//
// The panel shows the views of `Items` and parents them. Replacing the collection stops
// following the previous one. A view of another kind fails the rebuild with std::logic_error
// naming its type; `addItem` refuses it before it enters the collection, with the same error
// (a QML error when QML calls it).
class WrapPanelView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int rowCount READ RowCount NOTIFY RowsChanged)

public:
    using ItemCollection = toolkit::ObservableCollection<QQuickItem*>;

    // Looks the text measurer up through the service resolver when one is installed.
    explicit WrapPanelView(QQuickItem* parent = nullptr);
    ~WrapPanelView() override;

    std::shared_ptr<ItemCollection> Items() const { return items_; }
    void SetItems(std::shared_ptr<ItemCollection> items);

    void SetTextMeasurer(std::shared_ptr<TextMeasurer> measurer) { measurer_ = std::move(measurer); }

    // Item indices per row after the last rebuild.
    const std::vector<std::vector<int>>& Rows() const { return rows_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }

    // The width a row may take: the main page's, or the panel's own without one.
    double AvailableExtent() const;

    Q_INVOKABLE void addItem(QQuickItem* item);

Q_SIGNALS:
    void RowsChanged();

protected:
    void updatePolish() override;

private:
    void Rebuild();
    void Layout();

    std::shared_ptr<ItemCollection> items_;
    toolkit::Event<const toolkit::CollectionChangedEventArgs<QQuickItem*>&>::Handle subscription_ = 0;
    std::shared_ptr<TextMeasurer> measurer_;
    std::vector<std::vector<int>> rows_;
    QList<QPointer<QQuickItem>> shown_;
};

}  // namespace brevinkart::controls
