#pragma once

#include <QtQml/qqmlregistration.h>

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/controls/ItemTemplateLookup.h"
#include "app/controls/TemplateWrapper.h"
#include "toolkit/data/ObservableCollection.h"

class QQuickItem;

namespace brevinkart::controls {

// The entries of a type-keyed template selector, in the order they are consulted.
using TemplateCollection = toolkit::ObservableCollection<TemplateWrapperBase*>;

// No entry gave a template for `Type`; `ExaminedTypes` lists every type looked at, in order (the
// type itself, its interface and its base types).
class NoTemplateMatchError : public std::runtime_error {
public:
    NoTemplateMatchError(QMetaType type, QList<QMetaType> examined);

    QMetaType Type() const { return type_; }
    const QList<QMetaType>& ExaminedTypes() const { return examined_; }

private:
    QMetaType type_;
    QList<QMetaType> examined_;
};

// Gives the template for an item type from its entries: the entry for the type itself, else what
// its first interface gets (later interfaces never count), else what its base type gets, else the
// default entry. What the chain answers is cached per type (also when it is none) until the
// entries change.
//
// C++ keeps no list of the interfaces a class implements, so a type's interfaces (and a base
// that the meta-object system does not know, as for gadgets without a moc'ed base) are told to
// RegisterType once; QObject and gadget classes find their base through their meta-object. A
// pointer to a QObject class counts as the class itself (`Derived*` and `Derived` are one
// type here), so entries and registrations may use either; a question about a QObject class
// uses the pointer type (as a variant holding the object has it), since the class's own type
// leads to its meta-object only once the selectors have seen it.
//
// Owner: whoever places it (a repeater's template selector); UI thread. The registry is shared
// by every selector and safe from any thread.
class TypeTemplateSelector : public QObject, public IItemTemplateLookup {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        bool throwWhenUnmatched READ ThrowWhenUnmatched WRITE SetThrowWhenUnmatched NOTIFY ThrowWhenUnmatchedChanged)

public:
    // Tells the selectors what C++ cannot tell at run time: the interfaces `type` implements in
    // the order they are declared, and its base when the meta-object system does not know it
    // (an invalid `base` keeps the meta-object's answer). A second registration replaces the first.
    static void RegisterType(QMetaType type, QMetaType base, QList<QMetaType> interfaces = {});

    explicit TypeTemplateSelector(QObject* parent = nullptr);
    ~TypeTemplateSelector() override;

    // True at first: an unmatched type fails the look-up (NoTemplateMatchError); false answers none.
    bool ThrowWhenUnmatched() const { return throwWhenUnmatched_; }
    void SetThrowWhenUnmatched(bool value);

    // A new empty collection at first. Setting another clears the cache and follows that
    // collection's changes instead (each change clears the cache); null counts as no entries.
    const std::shared_ptr<TemplateCollection>& TemplateEntries() const { return entries_; }
    void SetTemplateEntries(std::shared_ptr<TemplateCollection> entries);

    // Told of every type the look-up examines; its answer is not used. Empty at first.
    std::function<void(QMetaType)> TypeCallback;

    // The template for items of `itemType`; see the class comment. NoTemplateMatchError when
    // nothing matches and ThrowWhenUnmatched holds.
    QQmlComponent* FindTemplate(QMetaType itemType) override;

    // The view for one item: the template of the item's type (a QObject's own class, not the
    // type its variant was made with) made in the template's context, with the item as its
    // `bindingContext` (or `modelData`) when it declares one. A template that makes a ViewCell
    // gives the cell's view, which then holds the cell. InvalidItemViewError when the template
    // makes neither a view nor a cell, or when there is no template to make one from. The
    // caller owns the view.
    QQuickItem* CreateViewFor(const QVariant& item);

    // Forgets every cached answer.
    void ClearCache();
    // Whether an answer for `type` is cached (also when that answer is none).
    bool IsCached(QMetaType type) const;

Q_SIGNALS:
    void ThrowWhenUnmatchedChanged();

private:
    QQmlComponent* FindTemplateCore(QMetaType type, QList<QMetaType>& examined);
    QQmlComponent* ExactEntry(QMetaType type) const;
    QQmlComponent* DefaultEntry() const;

    bool throwWhenUnmatched_ = true;
    std::shared_ptr<TemplateCollection> entries_;
    toolkit::Event<const toolkit::CollectionChange&>::Handle entriesHandle_ = 0;
    // Keyed by type id; absent until the first look-up after a change.
    std::optional<QHash<int, QPointer<QQmlComponent>>> cache_;
};

}  // namespace brevinkart::controls
