#pragma once

#include <QtQml/qqmlregistration.h>

#include <QHash>
#include <QMetaType>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariant>
#include <memory>
#include <vector>

#include "app/controls/ItemsSourceSync.h"
#include "toolkit/data/Command.h"

namespace brevinkart::controls {

class IItemTemplateLookup;
class RepeaterLayout;

// What ItemCreated tells: the child view that was made and the item it shows.
struct RepeaterItemEventArgs {
    Q_GADGET
    Q_PROPERTY(QQuickItem* View MEMBER View)
    Q_PROPERTY(QVariant Item MEMBER Item)

public:
    QQuickItem* View = nullptr;
    QVariant Item;
};

// Makes the view of an item for a repeater in place of its templates; null lets the templates
// make it. No view tree sets one.
class ItemViewFactory : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QObject::QObject;
    virtual QQuickItem* CreateView(RepeaterLayout& owner, const QVariant& item) = 0;
};

// A stack of one child view per item of `itemsSource`, without scrolling, selection or
// recycling, for short lists inside a page's own scrolling content. The children follow the
// source through an ItemsSourceSync: an item model (every row signal), a collection given from
// C++, or a plain list (rebuilt each time the property is set). Items are what the source holds
// (the `modelData` role of a model); null items, and items of another type than ItemType(), get
// no child but keep their place.
//
// A child is made from the factory when one is set, else from the template the selector answers
// for the item's type, else from `itemTemplate`. A template's content that is a ViewCell gives the
// cell's view; any other item is the view itself; anything else is an InvalidItemViewError. The
// content gets the item as its `bindingContext` when it declares one. A tap on a child runs the
// `itemTappedCommand` that was set when the child was made, with the item, when it can execute.
// ItemCreated (itemCreated in QML) is raised for children that an incremental change of the
// source made, not for a fill of the whole list.
//
// Setting `itemsSource` always builds the children anew (in markup, once the declaration is
// complete); setting none keeps them and stops following. A child that cannot be made is
// reported as a QML warning and left out, its place kept. UI thread only.
class RepeaterLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* itemTemplate READ ItemTemplate WRITE SetItemTemplate NOTIFY ItemTemplateChanged)
    Q_PROPERTY(QVariant itemsSource READ ItemsSource WRITE SetItemsSource NOTIFY ItemsSourceChanged)
    Q_PROPERTY(toolkit::Command* itemTappedCommand READ ItemTappedCommand WRITE SetItemTappedCommand NOTIFY
                   ItemTappedCommandChanged)
    Q_PROPERTY(QObject* templateSelector READ TemplateSelector WRITE setTemplateSelector NOTIFY TemplateSelectorChanged)
    Q_PROPERTY(
        brevinkart::controls::ItemViewFactory* itemViewFactory READ GetItemViewFactory NOTIFY ItemViewFactoryChanged)
    Q_PROPERTY(Qt::Orientation orientation READ Orientation WRITE SetOrientation NOTIFY OrientationChanged)
    Q_PROPERTY(qreal spacing READ Spacing WRITE SetSpacing NOTIFY SpacingChanged)
    Q_PROPERTY(int count READ Count NOTIFY CountChanged)

public:
    explicit RepeaterLayout(QQuickItem* parent = nullptr);
    ~RepeaterLayout() override;

    // The type of the items this repeater shows (a pointer type for QObject items, which may be
    // of a derived class); invalid for any type.
    virtual QMetaType ItemType() const { return {}; }

    QQmlComponent* ItemTemplate() const { return itemTemplate_; }
    void SetItemTemplate(QQmlComponent* component);

    QVariant ItemsSource() const { return itemsSource_; }
    // A QAbstractItemModel*, a list (QVariantList, QList<QObject*>, a JS array) or none.
    void SetItemsSource(const QVariant& source);
    // A collection the children follow; it must outlive the repeater or say it is destroyed
    // (every ObservableCollection does).
    void SetItemsSource(toolkit::ObservableCollectionBase& collection);

    toolkit::Command* ItemTappedCommand() const { return itemTappedCommand_; }
    void SetItemTappedCommand(toolkit::Command* command);

    QObject* TemplateSelector() const { return templateSelector_; }
    // Throws std::invalid_argument for an object that is no IItemTemplateLookup.
    void SetTemplateSelector(QObject* selector);
    void setTemplateSelector(QObject* selector);

    ItemViewFactory* GetItemViewFactory() const { return itemViewFactory_; }
    // Throws std::invalid_argument (and keeps the factory it had) for a factory while
    // itemTemplate is set; none is always accepted.
    void SetItemViewFactory(ItemViewFactory* factory);

    Qt::Orientation Orientation() const { return orientation_; }
    void SetOrientation(Qt::Orientation orientation);
    qreal Spacing() const { return spacing_; }
    void SetSpacing(qreal spacing);

    // The child views, in order; a child that could not be made is null.
    int Count() const { return static_cast<int>(children_.size()); }
    QQuickItem* ChildAt(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    // The item and the tap command a child was made with.
    QVariant ItemOf(const QQuickItem* child) const;
    toolkit::Command* TapCommandOf(const QQuickItem* child) const;

    // The selector's template for the type when it answers one, else itemTemplate.
    virtual QQmlComponent* GetTemplateFor(QMetaType itemType) const;
    // The view of one item (see the class comment); throws InvalidItemViewError for content that
    // is no view, std::logic_error when there is nothing to make it from.
    virtual QQuickItem* CreateChildView(const QVariant& item);

    // What a tap on the child at `index` does.
    Q_INVOKABLE void tapChild(int index);

    // The runtime type of an item: a QObject's own class, else the value's type.
    static QMetaType RuntimeTypeOf(const QVariant& item);

Q_SIGNALS:
    void ItemTemplateChanged();
    void ItemsSourceChanged();
    void ItemTappedCommandChanged();
    void TemplateSelectorChanged();
    void ItemViewFactoryChanged();
    void OrientationChanged();
    void SpacingChanged();
    void CountChanged();
    void itemCreated(const brevinkart::controls::RepeaterItemEventArgs& args);

protected:
    virtual void OnItemCreated(QQuickItem* view, const QVariant& item);
    virtual void OnItemViewFactoryChanged(ItemViewFactory* oldValue, ItemViewFactory* newValue);

    void componentComplete() override;
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    class Children;
    struct TapTarget {
        QVariant Item;
        QPointer<toolkit::Command> Command;
    };

    bool Accepts(const QVariant& item) const;
    void Follow(std::unique_ptr<IItemsSource<QVariant>> source);
    QQuickItem* MakeChildSafely(const QVariant& item);
    void InsertChild(int index, QQuickItem* view);
    void RemoveChild(int index);
    int ChildIndexAt(const QPointF& point) const;

    QPointer<QQmlComponent> itemTemplate_;
    QVariant itemsSource_;
    QPointer<toolkit::Command> itemTappedCommand_;
    QPointer<QObject> templateSelector_;
    QPointer<ItemViewFactory> itemViewFactory_;
    Qt::Orientation orientation_ = Qt::Vertical;
    qreal spacing_ = 0;

    std::vector<QQuickItem*> children_;
    QHash<const QQuickItem*, TapTarget> tapTargets_;
    int pressedChild_ = -1;
    bool sourcePending_ = false;  // set in markup before the declaration was complete

    // Declared in this order so that the sync lets go of the source before the source goes.
    std::unique_ptr<Children> target_;
    std::unique_ptr<IItemsSource<QVariant>> source_;
    std::unique_ptr<ItemsSourceSync<QQuickItem*, QVariant>> sync_;
};

}  // namespace brevinkart::controls
