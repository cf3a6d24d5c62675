/*
 * Finds the template for an item's type by walking from the type to its first interface and then
 * to its base types, and builds a view from the result. FindTemplate brings the type into
 * canonical form, lets FindTemplateCore recurse through entries, registered facts and
 * meta-objects, and falls back on the default entry. CreateViewFor starts from the item's run-time
 * class and relies on FindTemplate. The registry and the class map are shared by all selectors
 * under one mutex, while the cache belongs to one selector and is dropped when its entries change.
 */
#include "app/controls/TypeTemplateSelector.h"

#include <QMutex>
#include <QMutexLocker>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>

#include "app/controls/ViewCell.h"

namespace brevinkart::controls {

namespace {

// RegisterType stores both members in canonical form, so they can be compared with the types of a
// look-up as they are.
struct TypeFacts {
    QMetaType Base;
    QList<QMetaType> Interfaces;
};

QMutex& RegistryMutex() {
    static QMutex mutex;
    return mutex;
}

QHash<int, TypeFacts>& Registry() {
    static QHash<int, TypeFacts> registry;
    return registry;
}

// The meta-objects of QObject classes by the id of the class's own type: that type (unlike the
// pointer type) does not lead to its meta-object by itself.
QHash<int, const QMetaObject*>& ClassMetaObjects() {
    static QHash<int, const QMetaObject*> known;
    return known;
}

// The type of the class `meta` describes, remembered with its meta-object.
QMetaType ClassType(const QMetaObject* meta) {
    const QMetaType type = meta->metaType();
    if (!type.isValid()) return type;
    // This mutex is not recursive, so ClassType, and with it Canonical and BaseOf, must not be
    // called while it is held.
    QMutexLocker lock(&RegistryMutex());
    ClassMetaObjects().insert(type.id(), meta);
    return type;
}

const QMetaObject* MetaObjectOf(QMetaType type) {
    if (const QMetaObject* meta = type.metaObject()) return meta;
    QMutexLocker lock(&RegistryMutex());
    return ClassMetaObjects().value(type.id(), nullptr);
}

// A pointer to a QObject class stands for the class itself.
QMetaType Canonical(QMetaType type) {
    if (!type.isValid()) return type;
    if (type.flags().testFlag(QMetaType::PointerToQObject) && type.metaObject()) {
        const QMetaType own = ClassType(type.metaObject());
        if (own.isValid()) return own;
    }
    return type;
}

std::optional<TypeFacts> FactsOf(QMetaType type) {
    QMutexLocker lock(&RegistryMutex());
    const auto found = Registry().constFind(type.id());
    if (found == Registry().constEnd()) return std::nullopt;
    // Returns a copy: once the lock is released, a registration from another thread could
    // invalidate a reference into the table.
    return *found;
}

QMetaType BaseOf(QMetaType type) {
    // A registered base wins over the one the meta-object gives.
    if (const auto facts = FactsOf(type); facts && facts->Base.isValid()) return facts->Base;
    const QMetaObject* meta = MetaObjectOf(type);
    if (!meta || !meta->superClass()) return {};
    // ClassType also records the base's meta-object, so the next step can go on from there:
    // Derived, Base, QObject, then an invalid type that ends the chain.
    return ClassType(meta->superClass());
}

std::string DescribeMismatch(QMetaType type, const QList<QMetaType>& examined) {
    QStringList names;
    for (const QMetaType& each : examined) names.append(QString::fromLatin1(each.name()));
    return "No template for the item type " + std::string(type.isValid() ? type.name() : "(none)") +
           "; examined: " + names.join(QStringLiteral(", ")).toStdString();
}

}  // namespace

// The base class is initialised first, so the message is built from the list before the list is
// moved into examined_.
NoTemplateMatchError::NoTemplateMatchError(QMetaType type, QList<QMetaType> examined)
    : std::runtime_error(DescribeMismatch(type, examined)), type_(type), examined_(std::move(examined)) {}

void TypeTemplateSelector::RegisterType(QMetaType type, QMetaType base, QList<QMetaType> interfaces) {
    if (!type.isValid()) throw std::invalid_argument("TypeTemplateSelector::RegisterType: no type");
    // Canonical may take the registry mutex through ClassType, so all conversions come before the
    // lock below; under it they would deadlock.
    for (QMetaType& each : interfaces) each = Canonical(each);
    const int key = Canonical(type).id();
    TypeFacts facts{Canonical(base), std::move(interfaces)};
    QMutexLocker lock(&RegistryMutex());
    Registry().insert(key, std::move(facts));
}

TypeTemplateSelector::TypeTemplateSelector(QObject* parent) : QObject(parent) {
    SetTemplateEntries(std::make_shared<TemplateCollection>());
}

TypeTemplateSelector::~TypeTemplateSelector() {
    // The handler captures this, and the shared collection may outlive the selector.
    if (entries_) entries_->Changed.Unsubscribe(entriesHandle_);
}

void TypeTemplateSelector::SetThrowWhenUnmatched(bool value) {
    if (value == throwWhenUnmatched_) return;
    throwWhenUnmatched_ = value;
    Q_EMIT ThrowWhenUnmatchedChanged();
}

void TypeTemplateSelector::SetTemplateEntries(std::shared_ptr<TemplateCollection> entries) {
    // The handle belongs to the old collection, so it is given back before entries_ is replaced.
    if (entries_) entries_->Changed.Unsubscribe(entriesHandle_);
    entriesHandle_ = 0;
    entries_ = std::move(entries);
    if (entries_)
        entriesHandle_ = entries_->Changed.Subscribe([this](const toolkit::CollectionChange&) { ClearCache(); });
    ClearCache();
}

void TypeTemplateSelector::ClearCache() { cache_.reset(); }

bool TypeTemplateSelector::IsCached(QMetaType type) const { return cache_ && cache_->contains(Canonical(type).id()); }

QQmlComponent* TypeTemplateSelector::FindTemplate(QMetaType itemType) {
    QList<QMetaType> examined;
    QQmlComponent* found = FindTemplateCore(Canonical(itemType), examined);
    // The default comes last, after the whole chain: taken inside the chain, an interface
    // without an entry would answer with it before the base type was asked.
    if (!found) found = DefaultEntry();
    // The error names the type as it was asked for, while the examined types are in canonical
    // form.
    if (!found && throwWhenUnmatched_) throw NoTemplateMatchError(itemType, examined);
    return found;
}

QQmlComponent* TypeTemplateSelector::FindTemplateCore(QMetaType type, QList<QMetaType>& examined) {
    if (!type.isValid()) return nullptr;
    examined.append(type);
    if (!cache_) cache_.emplace();
    if (TypeCallback) TypeCallback(type);
    const int key = type.id();
    // A cached null counts as an answer too, so a known miss does not walk the chain again.
    if (const auto cached = cache_->constFind(key); cached != cache_->constEnd()) return cached->data();

    QQmlComponent* found = ExactEntry(type);
    if (!found) {
        // Only the first interface is asked; the others never count.
        const auto facts = FactsOf(type);
        // With interfaces I1 and I2, base B and entries for I2 and B only, I1 is asked and finds
        // nothing, then B's template is taken.
        if (facts && !facts->Interfaces.isEmpty()) found = FindTemplateCore(facts->Interfaces.first(), examined);
    }
    if (!found) found = FindTemplateCore(BaseOf(type), examined);
    // A recursive look-up may have dropped the cache (a callback changing the entries).
    if (!cache_) cache_.emplace();
    // Each type on the path gets its own entry as the recursion unwinds. The default is not stored
    // here; a miss is kept as null and FindTemplate looks for the default again.
    cache_->insert(key, found);
    return found;
}

QQmlComponent* TypeTemplateSelector::ExactEntry(QMetaType type) const {
    if (!entries_) return nullptr;
    for (TemplateWrapperBase* entry : *entries_) {
        // The first entry for the type decides; if its template is null, the look-up goes on with
        // the interface and the base.
        if (entry && Canonical(entry->TargetType()) == type) return entry->WrappedTemplate();
    }
    return nullptr;
}

QQmlComponent* TypeTemplateSelector::DefaultEntry() const {
    if (!entries_) return nullptr;
    for (TemplateWrapperBase* entry : *entries_) {
        if (entry && entry->IsDefault()) return entry->WrappedTemplate();
    }
    return nullptr;
}

QQuickItem* TypeTemplateSelector::CreateViewFor(const QVariant& item) {
    QMetaType type = item.metaType();
    if (type.flags().testFlag(QMetaType::PointerToQObject)) {
        // A variant made as QObject* may hold a Derived, whose own class is what counts. A null
        // pointer keeps the variant's type.
        if (const QObject* object = item.value<QObject*>()) type = ClassType(object->metaObject());
    }
    QQmlComponent* component = FindTemplate(type);
    // Reached with null only when ThrowWhenUnmatched is off; otherwise FindTemplate has already
    // thrown.
    if (!component) throw InvalidItemViewError(QString(), "The item's type has no template to make its view from");

    QQmlContext* context = component->creationContext();
    // A component that was not created from QML has no creation context, so the engine's root
    // context stands in.
    if (!context && component->engine()) context = component->engine()->rootContext();
    if (!context) throw InvalidItemViewError(QString(), "The template belongs to no QML engine");
    QObject* content = component->beginCreate(context);
    if (!content)
        throw InvalidItemViewError(QString(), "The template made nothing: " + component->errorString().toStdString());
    // Initial properties can be set only between beginCreate and completeCreate, so the item is
    // there before creation completes. If the content declares both names, only bindingContext is
    // set.
    for (const char* name : {"bindingContext", "modelData"}) {
        if (content->metaObject()->indexOfProperty(name) >= 0) {
            component->setInitialProperties(content, {{QString::fromLatin1(name), item}});
            break;
        }
    }
    component->completeCreate();

    if (auto* cell = qobject_cast<ViewCell*>(content)) {
        cell->SetBindingContext(item);
        QQuickItem* view = cell->View();
        if (!view) {
            delete cell;
            throw InvalidItemViewError(QStringLiteral("ViewCell"), "The template made a cell without a view");
        }
        // The view leaves the cell and keeps it alive: what the caller owns is the view.
        view->setParentItem(nullptr);
        view->setParent(nullptr);
        // Deleting the view now deletes the cell as well. The view has to be detached first, or a
        // view parented to the cell would form an ownership cycle.
        cell->setParent(view);
        return view;
    }
    if (auto* view = qobject_cast<QQuickItem*>(content)) return view;
    // The class name is copied before the content is deleted, because the error below still needs
    // it.
    const QString contentType = QString::fromLatin1(content->metaObject()->className());
    delete content;
    throw InvalidItemViewError(contentType, "The template made neither a view nor a view cell");
}

}  // namespace brevinkart::controls
