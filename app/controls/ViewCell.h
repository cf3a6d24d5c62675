#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickItem>
#include <QVariant>

namespace brevinkart::controls {

// A list cell that hosts one view: the view fills the cell's width and the cell is as high as
// the view. The cell owns its view from then on; `bindingContext` is the row's item.
class ViewCell : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* view READ View WRITE SetView NOTIFY ViewChanged)
    Q_PROPERTY(QVariant bindingContext READ BindingContext WRITE SetBindingContext NOTIFY BindingContextChanged)

public:
    explicit ViewCell(QQuickItem* parent = nullptr);

    QQuickItem* View() const { return view_; }
    // Replaces the hosted view; the previous one is deleted.
    void SetView(QQuickItem* view);

    QVariant BindingContext() const { return bindingContext_; }
    void SetBindingContext(const QVariant& value);

Q_SIGNALS:
    void ViewChanged();
    void BindingContextChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void FollowView();

    QPointer<QQuickItem> view_;
    QVariant bindingContext_;
};

}  // namespace brevinkart::controls
