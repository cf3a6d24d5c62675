/*
 * Shows one child view per item of a source and lays the views out in a line. Whatever is given as
 * the source is wrapped in one of three adapters with a common face, and a sync object applies
 * that adapter's changes to the child list, making views through MakeChildSafely. Adding, removing
 * or resizing a child only asks for a polish, and updatePolish then places all the children in one
 * pass. A second table links each view to its item and command, which the mouse handlers use for
 * taps. The sync object points into the adapter and the child list, so it has to go before them.
 */
#include "app/controls/RepeaterLayout.h"

#include <QAbstractItemModel>
#include <QJSValue>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlInfo>
#include <algorithm>
#include <stdexcept>

#include "app/controls/ItemTemplateLookup.h"
#include "app/controls/ViewCell.h"
#include "toolkit/data/PropertySetter.h"

namespace brevinkart::controls {

namespace {

Q_LOGGING_CATEGORY(lcRepeater, "brevinkart.controls.repeater")

using Args = toolkit::CollectionChangedEventArgs<QVariant>;
using toolkit::CollectionChangeAction;

// A list given once: it never changes.
class FixedItemsSource final : public IItemsSource<QVariant> {
public:
    explicit FixedItemsSource(std::vector<QVariant> items) : items_(std::move(items)) {}
    // Hands out a copy, as nothing in this class changes the list after construction.
    std::vector<QVariant> Snapshot() const override { return items_; }
    ChangeEvent* Changes() override { return nullptr; }

private:
    std::vector<QVariant> items_;
};

// An item model: its `modelData` role (the display role when it has none), row by row; every
// row signal becomes the matching change.
class ModelItemsSource final : public QObject, public IItemsSource<QVariant> {
public:
    using Filter = std::function<QVariant(const QVariant&)>;

    // The connections have this object as their context, so they end with it and need no explicit
    // disconnecting.
    ModelItemsSource(QAbstractItemModel& model, Filter filter) : model_(&model), filter_(std::move(filter)) {
        // A reverse lookup from role name to number, done once; the role then stays the same for
        // the life of this source.
        role_ = model.roleNames().key(QByteArrayLiteral("modelData"), Qt::DisplayRole);
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex& parent, int first, int last) {
                    // Only top-level rows are items; changes below a row of a tree model are
                    // passed over.
                    if (parent.isValid()) return;
                    // The arguments are the action, the new items, the old items, the new index
                    // and the old index, with -1 where an index does not apply.
                    Raise({CollectionChangeAction::Add, Rows(first, last), {}, first, -1});
                });
        connect(&model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent, int first, int last) {
            if (parent.isValid()) return;
            // The model has already dropped these rows when it signals, so their data cannot be
            // read; the blank variants only carry the count.
            Raise({CollectionChangeAction::Remove, {}, std::vector<QVariant>(last - first + 1), -1, first});
        });
        connect(&model, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex& parent, int first, int last, const QModelIndex& destination, int row) {
                    if (parent.isValid() || destination.isValid()) return;
                    const int count = last - first + 1;
                    // Qt gives the destination as counted before the move, so a move downwards has
                    // to subtract the moved rows. Rows 1 to 2 moved to before row 5 end up at 3 to
                    // 4: 5 - 2 = 3. For a move upwards the number holds as it is.
                    const int newFirst = row > last ? row - count : row;
                    Raise({CollectionChangeAction::Move, Rows(newFirst, newFirst + count - 1),
                           std::vector<QVariant>(count), newFirst, first});
                });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                    if (topLeft.parent().isValid()) return;
                    // In Qt an empty role list means that every role may have changed, so it must
                    // not be skipped.
                    if (!roles.isEmpty() && !roles.contains(role_)) return;
                    const int first = topLeft.row();
                    const int last = bottomRight.row();
                    Raise({CollectionChangeAction::Replace, Rows(first, last), std::vector<QVariant>(last - first + 1),
                           first, first});
                });
        connect(&model, &QAbstractItemModel::modelReset, this, [this] { Raise({}); });
        // A layout change can reorder the rows without naming them, so it is passed on like a
        // reset, with default arguments.
        connect(&model, &QAbstractItemModel::layoutChanged, this, [this] { Raise({}); });
        connect(&model, &QObject::destroyed, this, [this] {
            // By now only the QObject part of the model is left, so it must not be asked for rows.
            // The pointer is cleared before the event, so a receiver that takes a snapshot gets an
            // empty list.
            model_ = nullptr;
            destroyed_.Raise();
        });
    }

    std::vector<QVariant> Snapshot() const override {
        if (!model_) return {};
        // An empty model gives a last row of -1, and the loop in Rows then does not run.
        return Rows(0, model_->rowCount() - 1);
    }
    ChangeEvent* Changes() override { return &changed_; }
    toolkit::Event<>* SourceDestroyed() override { return &destroyed_; }

private:
    std::vector<QVariant> Rows(int first, int last) const {
        std::vector<QVariant> rows;
        for (int row = first; row <= last; ++row) rows.push_back(filter_(model_->data(model_->index(row, 0), role_)));
        return rows;
    }
    void Raise(const Args& args) { changed_.Raise(args); }

    QAbstractItemModel* model_;
    Filter filter_;
    int role_ = Qt::DisplayRole;
    ChangeEvent changed_;
    toolkit::Event<> destroyed_;
};

// A collection given from C++, through its item-type-free face.
class CollectionBaseItemsSource final : public IItemsSource<QVariant> {
public:
    using Filter = std::function<QVariant(const QVariant&)>;

    CollectionBaseItemsSource(toolkit::ObservableCollectionBase& collection, Filter filter)
        : collection_(&collection), filter_(std::move(filter)) {
        // New items are read from the collection while it reports the change, and old ones are
        // passed on as a count of blank variants. A reset carries no items at all.
        changedHandle_ = collection.Changed.Subscribe([this](const toolkit::CollectionChange& change) {
            if (change.Action == CollectionChangeAction::Reset) {
                changed_.Raise({});
                return;
            }
            Args args{change.Action,
                      {},
                      std::vector<QVariant>(change.OldCount),
                      change.NewStartingIndex,
                      change.OldStartingIndex};
            for (int i = 0; i < change.NewCount; ++i) args.NewItems.push_back(Item(change.NewStartingIndex + i));
            changed_.Raise(args);
        });
        destroyedHandle_ = collection.Destroyed.Subscribe([this] {
            collection_ = nullptr;
            destroyed_.Raise();
        });
    }
    // The subscriptions capture this object and would call into it after its end if the collection
    // outlived it. A collection that has gone has cleared the pointer, so there is nothing to
    // unsubscribe from.
    ~CollectionBaseItemsSource() override {
        if (!collection_) return;
        collection_->Changed.Unsubscribe(changedHandle_);
        collection_->Destroyed.Unsubscribe(destroyedHandle_);
    }

    std::vector<QVariant> Snapshot() const override {
        std::vector<QVariant> items;
        if (!collection_) return items;
        for (int i = 0; i < collection_->Count(); ++i) items.push_back(Item(i));
        return items;
    }
    ChangeEvent* Changes() override { return &changed_; }
    toolkit::Event<>* SourceDestroyed() override { return &destroyed_; }

private:
    QVariant Item(int index) const { return filter_(collection_->ItemAsVariant(index)); }

    toolkit::ObservableCollectionBase* collection_;
    Filter filter_;
    ChangeEvent changed_;
    toolkit::Event<> destroyed_;
    toolkit::Event<const toolkit::CollectionChange&>::Handle changedHandle_ = 0;
    toolkit::Event<>::Handle destroyedHandle_ = 0;
};

// Looks at the declared type only, so a null object pointer also counts as an object.
bool IsQObject(const QVariant& value) { return value.metaType().flags() & QMetaType::PointerToQObject; }

}  // namespace

// The repeater's children as the list an ItemsSourceSync fills.
class RepeaterLayout::Children final : public IViewList<QQuickItem*> {
public:
    explicit Children(RepeaterLayout& owner) : owner_(owner) {}
    int Count() const override { return owner_.Count(); }
    // The reference points into the owner's list and holds only until that list next changes.
    QQuickItem* const& At(int index) const override { return owner_.children_.at(static_cast<std::size_t>(index)); }
    void Insert(int index, QQuickItem* view) override { owner_.InsertChild(index, view); }
    void RemoveAt(int index) override { owner_.RemoveChild(index); }
    // Goes through RemoveAt so that each view is detached and scheduled for deletion, which
    // emptying the list alone would not do.
    void Clear() override {
        while (Count() > 0) RemoveAt(0);
    }

private:
    RepeaterLayout& owner_;
};

RepeaterLayout::RepeaterLayout(QQuickItem* parent) : QQuickItem(parent), target_(std::make_unique<Children>(*this)) {
    setFlag(ItemHasContents, false);
    // A QQuickItem accepts no mouse buttons by default, and the press and release handlers below
    // would not be called.
    setAcceptedMouseButtons(Qt::LeftButton);
}

RepeaterLayout::~RepeaterLayout() {
    // The sync object was given a plain pointer to the source, so it is destroyed first.
    sync_.reset();
    source_.reset();
}

void RepeaterLayout::SetItemTemplate(QQmlComponent* component) {
    toolkit::SetProperty(this, itemTemplate_, component, &RepeaterLayout::ItemTemplateChanged);
}

void RepeaterLayout::SetItemsSource(const QVariant& source) {
    QVariant value = source;
    // A JavaScript array or object may arrive wrapped in a QJSValue; it is unwrapped so that the
    // type tests below see the list or the object itself.
    if (value.metaType() == QMetaType::fromType<QJSValue>()) value = value.value<QJSValue>().toVariant();
    // Variants of different number types can compare equal, such as the integer 1 and the double
    // 1.0, so the types are compared as well.
    const bool changed = !(value == itemsSource_) || value.metaType() != itemsSource_.metaType();
    itemsSource_ = value;
    if (!isComponentComplete()) {
        // The template may be set later in the same declaration: the children wait for it.
        sourcePending_ = true;
        if (changed) Q_EMIT ItemsSourceChanged();
        return;
    }

    // An item of the wrong type becomes a null variant instead of being dropped. Later items thus
    // keep their index, and the positions in the source's changes still match the children.
    const auto filter = [this](const QVariant& item) { return Accepts(item) ? item : QVariant(); };
    if (IsNullItem(value)) {
        Follow(nullptr);
    } else if (IsQObject(value)) {
        if (auto* model = qobject_cast<QAbstractItemModel*>(value.value<QObject*>())) {
            Follow(std::make_unique<ModelItemsSource>(*model, filter));
        } else {
            qmlWarning(this) << "itemsSource must be an item model or a list, not a "
                             << value.value<QObject*>()->metaObject()->className();
            Follow(nullptr);
        }
    } else if (value.canConvert<QVariantList>()) {
        std::vector<QVariant> items;
        for (const QVariant& item : value.value<QVariantList>()) items.push_back(filter(item));
        Follow(std::make_unique<FixedItemsSource>(std::move(items)));
    } else {
        qmlWarning(this) << "itemsSource must be an item model or a list, not a " << value.typeName();
        Follow(nullptr);
    }
    // The source is followed anew even when an equal value was written; only the signal depends on
    // a real change. It comes last, so handlers find the new source in place.
    if (changed) Q_EMIT ItemsSourceChanged();
}

void RepeaterLayout::componentComplete() {
    QQuickItem::componentComplete();
    // The value is already stored, so this second call sees it as unchanged and does not repeat
    // the signal sent when it was first written.
    if (std::exchange(sourcePending_, false)) SetItemsSource(QVariant(itemsSource_));
}

// The collection does not go into the variant, so the stored source value is empty while a
// collection is followed. The collection is not owned, and its adapter notices when it is
// destroyed.
void RepeaterLayout::SetItemsSource(toolkit::ObservableCollectionBase& collection) {
    itemsSource_ = QVariant();
    Follow(std::make_unique<CollectionBaseItemsSource>(
        collection, [this](const QVariant& item) { return Accepts(item) ? item : QVariant(); }));
    Q_EMIT ItemsSourceChanged();
}

// The old sync object is dropped before its source is replaced, because it still points to it.
void RepeaterLayout::Follow(std::unique_ptr<IItemsSource<QVariant>> source) {
    sync_.reset();
    source_ = std::move(source);
    if (!source_) return;
    sync_ = std::make_unique<ItemsSourceSync<QQuickItem*, QVariant>>(
        *target_, source_.get(), [this](const QVariant& item) { return MakeChildSafely(item); },
        [this](QQuickItem* const& view, const QVariant& item, int) {
            // A null view stands for an item that could not be shown, and nothing is reported for
            // it.
            if (view) OnItemCreated(view, item);
        });
}

void RepeaterLayout::SetItemTappedCommand(toolkit::Command* command) {
    toolkit::SetProperty(this, itemTappedCommand_, command, &RepeaterLayout::ItemTappedCommandChanged);
}

void RepeaterLayout::SetTemplateSelector(QObject* selector) {
    if (selector == templateSelector_) return;
    // The lookup face is found by a cast at run time, so any QObject that also implements it will
    // do. The check comes before the assignment: a refused selector leaves the old one in place.
    if (selector && !dynamic_cast<IItemTemplateLookup*>(selector))
        throw std::invalid_argument(std::string("templateSelector: a ") + selector->metaObject()->className() +
                                    " gives no templates by item type");
    templateSelector_ = selector;
    Q_EMIT TemplateSelectorChanged();
}

// For callers that cannot take a C++ exception: the refusal becomes a warning, and the selector
// stays as it was.
void RepeaterLayout::setTemplateSelector(QObject* selector) {
    try {
        SetTemplateSelector(selector);
    } catch (const std::invalid_argument& error) {
        qmlWarning(this) << error.what();
    }
}

void RepeaterLayout::SetItemViewFactory(ItemViewFactory* factory) {
    if (factory == itemViewFactory_) return;
    // The check precedes any change, so a refused factory leaves the old one set. Null passes,
    // whether or not there is a template.
    if (factory && itemTemplate_)
        throw std::invalid_argument("itemViewFactory: a repeater with an item template takes no view factory");
    ItemViewFactory* old = itemViewFactory_;
    itemViewFactory_ = factory;
    // Called with the new factory already stored but before the signal goes out.
    OnItemViewFactoryChanged(old, factory);
    Q_EMIT ItemViewFactoryChanged();
}

void RepeaterLayout::OnItemViewFactoryChanged(ItemViewFactory*, ItemViewFactory*) {}

void RepeaterLayout::SetOrientation(Qt::Orientation orientation) {
    // The direction affects only places and sizes, so a new layout pass is enough and the views
    // are kept.
    if (toolkit::SetProperty(this, orientation_, orientation, &RepeaterLayout::OrientationChanged)) polish();
}

void RepeaterLayout::SetSpacing(qreal spacing) {
    if (toolkit::SetProperty(this, spacing_, spacing, &RepeaterLayout::SpacingChanged)) polish();
}

// A child that is not in the table gives a default entry, and so a null item.
QVariant RepeaterLayout::ItemOf(const QQuickItem* child) const { return tapTargets_.value(child).Item; }

toolkit::Command* RepeaterLayout::TapCommandOf(const QQuickItem* child) const {
    return tapTargets_.value(child).Command.data();
}

// A variant holding an object is declared with some pointer type, perhaps of a base class. The
// object's own meta-object gives its actual class, so a template made for a derived type can be
// found.
QMetaType RepeaterLayout::RuntimeTypeOf(const QVariant& item) {
    if (IsQObject(item)) {
        if (QObject* object = item.value<QObject*>()) return object->metaObject()->metaType();
    }
    return item.metaType();
}

// Without an item type everything is accepted, and null items pass as well. Objects are tested by
// inheritance, but other values need exactly the same type: with an item type of double, an int is
// refused, not converted.
bool RepeaterLayout::Accepts(const QVariant& item) const {
    const QMetaType type = ItemType();
    if (!type.isValid() || IsNullItem(item)) return true;
    if (IsQObject(item)) return type.metaObject() && item.value<QObject*>()->metaObject()->inherits(type.metaObject());
    if (item.metaType() == type) return true;
    qCWarning(lcRepeater) << "an item of type" << item.typeName() << "left out of a repeater of" << type.name();
    return false;
}

// The selector is asked first; the plain item template serves when there is no selector or it
// knows no template for the type.
QQmlComponent* RepeaterLayout::GetTemplateFor(QMetaType itemType) const {
    if (auto* lookup = dynamic_cast<IItemTemplateLookup*>(templateSelector_.data())) {
        if (QQmlComponent* found = lookup->FindTemplate(itemType)) return found;
    }
    return itemTemplate_;
}

// The factory goes first, and a null from it falls through to the templates. The view that results
// belongs to this repeater and is entered in the tap table. Any failure leaves by an exception,
// which MakeChildSafely catches.
QQuickItem* RepeaterLayout::CreateChildView(const QVariant& item) {
    QQuickItem* view = itemViewFactory_ ? itemViewFactory_->CreateView(*this, item) : nullptr;
    if (view && view->metaObject()->indexOfProperty("bindingContext") >= 0) view->setProperty("bindingContext", item);
    if (!view) {
        QQmlComponent* component = GetTemplateFor(RuntimeTypeOf(item));
        if (!component)
            throw std::logic_error(std::string("a repeater has no template for an item of type ") +
                                   (RuntimeTypeOf(item).name() ? RuntimeTypeOf(item).name() : "none"));
        QQmlContext* context = component->creationContext();
        // A component made from C++ may have no creation context; the engine's root context then
        // serves.
        if (!context && component->engine()) context = component->engine()->rootContext();
        if (!context) throw std::logic_error("a repeater's template has no engine to be made in");
        // The holder owns the object until a branch below releases it, so every throw in between
        // also deletes what was made.
        std::unique_ptr<QObject> content(component->beginCreate(context));
        if (!content)
            throw InvalidItemViewError(QString(),
                                       "a repeater's template made nothing: " + component->errorString().toStdString());
        // Set between beginCreate and completeCreate, so the bindings already see the item when
        // they are first evaluated. The property is looked up first because a template need not
        // declare it.
        if (content->metaObject()->indexOfProperty("bindingContext") >= 0)
            component->setInitialProperties(content.get(), {{QStringLiteral("bindingContext"), item}});
        component->completeCreate();
        if (auto* cell = qobject_cast<ViewCell*>(content.get())) {
            view = cell->View();
            // Thrown while the holder still owns the cell, so the cell is deleted.
            if (!view)
                throw InvalidItemViewError(QStringLiteral("ViewCell"),
                                           "a repeater's template made a cell without a view");
            view->disconnect(cell);  // the cell is not shown: it must not size the view
            // The view moves to the repeater before the cell moves under the view. In the other
            // order the two would form a parent loop if the view still belonged to the cell.
            view->setParent(this);
            cell->setParent(view);  // the cell's bindings feed the view: it lives as long as the view
            content.release();
        } else if (auto* made = qobject_cast<QQuickItem*>(content.get())) {
            view = made;
            content.release();
        } else {
            throw InvalidItemViewError(QString::fromLatin1(content->metaObject()->className()),
                                       "a repeater's template made something that is no view");
        }
    }
    // This is the QObject parent, which settles ownership; the visual parent is set in
    // InsertChild.
    view->setParent(this);
    // The entry takes the command as it is at this moment. SetItemTappedCommand does not touch
    // entries already made.
    tapTargets_.insert(view, {item, itemTappedCommand_});
    return view;
}

// One item that fails must not stop the others: its place is taken by a null view, which keeps the
// indexes in step with the source.
QQuickItem* RepeaterLayout::MakeChildSafely(const QVariant& item) {
    try {
        return CreateChildView(item);
    } catch (const std::exception& error) {
        qmlWarning(this) << "a repeater left out an item it could not show: " << error.what();
        return nullptr;
    }
}

void RepeaterLayout::OnItemCreated(QQuickItem* view, const QVariant& item) {
    Q_EMIT itemCreated(RepeaterItemEventArgs{view, item});
}

void RepeaterLayout::InsertChild(int index, QQuickItem* view) {
    // Null views are stored too, so code that walks the list has to test for them.
    children_.insert(children_.begin() + index, view);
    if (view) {
        view->setParentItem(this);
        // Repeated polish requests before a frame end in one layout pass, so many changes at once
        // cost little. The pass itself may resize a child and so ask for another; this settles, as
        // setting an equal size signals nothing.
        connect(view, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(view, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(view, &QQuickItem::heightChanged, this, &QQuickItem::polish);
        connect(view, &QQuickItem::widthChanged, this, &QQuickItem::polish);
        connect(view, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
    }
    polish();
    Q_EMIT CountChanged();
}

void RepeaterLayout::RemoveChild(int index) {
    QQuickItem* view = children_.at(static_cast<std::size_t>(index));
    // Taken out of the list first, so anything that runs while the view is hidden and detached no
    // longer finds it among the children.
    children_.erase(children_.begin() + index);
    // Otherwise the release could count as a tap on the child that moves up into this index.
    if (pressedChild_ == index) pressedChild_ = -1;
    if (view) {
        tapTargets_.remove(view);
        // Cuts the layout connections before the view is hidden, as hiding it would signal a
        // change back to this repeater.
        view->disconnect(this);
        view->setVisible(false);
        view->setParentItem(nullptr);
        // Later: the removal may come from a handler of the view itself.
        view->deleteLater();
    }
    polish();
    Q_EMIT CountChanged();
}

// Places the visible children one after another and reports the space they need as the implicit
// size. Three views 20 high with a spacing of 5 and the middle one hidden get the positions 0 and
// 25, and the total is 45. Null and hidden views take neither room nor spacing, and an empty
// repeater comes to 0 by 0.
void RepeaterLayout::updatePolish() {
    const bool vertical = orientation_ == Qt::Vertical;
    qreal position = 0;
    qreal across = 0;
    bool first = true;
    for (QQuickItem* view : children_) {
        if (!view || !view->isVisible()) continue;
        if (!first) position += spacing_;
        first = false;
        if (vertical) {
            view->setPosition({0, position});
            // The width is set before the height is read, since the height of a view may depend on
            // it, as with wrapped text. A repeater that has no width yet leaves the views at their
            // own.
            if (width() > 0) view->setWidth(width());
            position += view->height();
            // Uses the implicit width because the actual one was just set from the repeater.
            // Taking that would feed the repeater's own width back into its implicit size, which
            // could then not shrink.
            across = std::max(across, view->implicitWidth());
        } else {
            view->setPosition({position, 0});
            if (height() > 0) view->setHeight(height());
            position += view->width();
            across = std::max(across, view->implicitHeight());
        }
    }
    if (vertical) {
        setImplicitSize(across, position);
    } else {
        setImplicitSize(position, across);
    }
}

void RepeaterLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move leaves the children's places inside the repeater as they are.
    if (newGeometry.size() != oldGeometry.size()) polish();
}

// Gives -1 for a point in the spacing or over a hidden child; where children overlap, the first in
// the list wins.
int RepeaterLayout::ChildIndexAt(const QPointF& point) const {
    for (int i = 0; i < Count(); ++i) {
        const QQuickItem* view = children_[static_cast<std::size_t>(i)];
        if (view && view->isVisible() && QRectF(view->position(), view->size()).contains(point)) return i;
    }
    return -1;
}

void RepeaterLayout::mousePressEvent(QMouseEvent* event) {
    pressedChild_ = ChildIndexAt(event->position());
    if (pressedChild_ < 0 || !TapCommandOf(ChildAt(pressedChild_))) {
        pressedChild_ = -1;
        // An ignored press goes on to the items beneath, so a child without a command does not
        // block them.
        event->ignore();
        return;
    }
    // Accepting makes this item the one that receives the matching release.
    event->accept();
}

void RepeaterLayout::mouseReleaseEvent(QMouseEvent* event) {
    // The press is cleared before the command runs, so a command that changes the list finds no
    // press pending. The release counts as a tap only over the child that was pressed.
    const int pressed = std::exchange(pressedChild_, -1);
    if (pressed >= 0 && ChildIndexAt(event->position()) == pressed) tapChild(pressed);
    event->accept();
}

// Something else has taken over the mouse, such as a surrounding Flickable that began to scroll,
// so the press must not end in a tap.
void RepeaterLayout::mouseUngrabEvent() { pressedChild_ = -1; }

void RepeaterLayout::tapChild(int index) {
    if (index < 0 || index >= Count() || !ChildAt(index)) return;
    // A copy, not a reference: the command may change the source and so remove this child and its
    // table entry while it runs.
    const TapTarget target = tapTargets_.value(ChildAt(index));
    if (target.Command && target.Command->CanExecute(target.Item)) target.Command->Execute(target.Item);
}

}  // namespace brevinkart::controls
