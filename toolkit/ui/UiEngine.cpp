/*
 * Creates QML items from files, with one cache of compiled components attached to each engine.
 * CreateItem takes the engine from the given context, or else from UiEngine(), and then works in a
 * fixed order: begin, set parents, set initial properties, complete. Bindings run only in the last
 * step, so they already see the parent and the properties.
 */
#include "toolkit/ui/UiEngine.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <stdexcept>

#include "toolkit/ui/RegisterQmlTypes.h"

namespace toolkit::ui {

namespace {

// A QPointer turns null when its engine is destroyed, and UiEngine() then uses the fallback.
QPointer<QQmlEngine> installedEngine;
QPointer<QQmlEngine> fallbackEngine;

// Compiled components, one per file and engine: chrome is created for every
// page, and compiling its QML each time would cost more than drawing it.
class ComponentCache : public QObject {
public:
    // As a child of the engine, the cache and its components are destroyed along with it.
    explicit ComponentCache(QQmlEngine* engine) : QObject(engine), engine_(engine) {
        // Of() finds the cache by this name, so the two strings must stay equal.
        setObjectName(QStringLiteral("toolkit.ui.ComponentCache"));
    }

    QQmlComponent& Get(const QUrl& url) {
        auto it = components_.find(url);
        // A file that fails to compile keeps its entry, and later calls report the same errors.
        if (it == components_.end()) it = components_.insert(url, new QQmlComponent(engine_, url, this));
        return **it;
    }

    // Drops a component whose last creation failed, so its errors do not
    // stick to the next creation.
    void Forget(const QUrl& url) {
        // take() gives null for an unknown address. The deletion is deferred because CreateItem
        // still holds a reference to the component.
        if (auto* component = components_.take(url)) component->deleteLater();
    }

    static ComponentCache& Of(QQmlEngine& engine) {
        auto* cache =
            engine.findChild<ComponentCache*>(QStringLiteral("toolkit.ui.ComponentCache"), Qt::FindDirectChildrenOnly);
        if (!cache) cache = new ComponentCache(&engine);
        return *cache;
    }

private:
    QQmlEngine* engine_;
    QHash<QUrl, QQmlComponent*> components_;
};

}  // namespace

QQmlEngine& UiEngine() {
    if (installedEngine) return *installedEngine;
    if (!fallbackEngine) {
        fallbackEngine = new QQmlEngine(QCoreApplication::instance());
        PrepareQmlEngine(*fallbackEngine);
    }
    return *fallbackEngine;
}

void SetUiEngine(QQmlEngine* engine) { installedEngine = engine; }

QQuickItem* CreateItem(const QUrl& url, QQuickItem* parentItem, const QVariantMap& properties, QQmlContext* context,
                       const QStringList& optional) {
    QQmlEngine& engine = context ? *context->engine() : UiEngine();
    QQmlComponent& component = ComponentCache::Of(engine).Get(url);
    if (component.isError())
        throw std::runtime_error("cannot load " + url.toString().toStdString() + ": " +
                                 component.errorString().toStdString());
    QObject* object = component.beginCreate(context ? context : engine.rootContext());
    if (!object)
        throw std::runtime_error("cannot create " + url.toString().toStdString() + ": " +
                                 component.errorString().toStdString());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        // A creation that was begun has to be completed before the cached component can create
        // again.
        component.completeCreate();
        delete object;
        throw std::runtime_error(url.toString().toStdString() + " is not an Item");
    }
    // Keeps the JavaScript garbage collector from deleting the item. With a null parentItem
    // nothing owns it, and the caller has to delete it.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(parentItem);
    item->setParentItem(parentItem);
    QVariantMap initial = properties;
    // If `page` is optional and the item declares no such property, it is dropped here; a name
    // that is not optional is passed on regardless.
    for (const QString& name : optional)
        if (item->metaObject()->indexOfProperty(name.toUtf8().constData()) < 0) initial.remove(name);
    if (!initial.isEmpty()) component.setInitialProperties(item, initial);
    component.completeCreate();
    if (component.isError()) {
        // A required property nobody set: the item is not usable.
        const std::string errors = component.errorString().toStdString();
        delete item;
        ComponentCache::Of(engine).Forget(url);
        throw std::runtime_error("cannot create " + url.toString().toStdString() + ": " + errors);
    }
    return item;
}

}  // namespace toolkit::ui
