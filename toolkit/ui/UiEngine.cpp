#include "toolkit/ui/UiEngine.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <stdexcept>

#include "toolkit/ui/RegisterQmlTypes.h"

namespace toolkit::ui {

namespace {

QPointer<QQmlEngine> installedEngine;
QPointer<QQmlEngine> fallbackEngine;

// Compiled components, one per file and engine: chrome is created for every
// page, and compiling its QML each time would cost more than drawing it.
class ComponentCache : public QObject {
public:
    explicit ComponentCache(QQmlEngine* engine) : QObject(engine), engine_(engine) {
        setObjectName(QStringLiteral("toolkit.ui.ComponentCache"));
    }

    QQmlComponent& Get(const QUrl& url) {
        auto it = components_.find(url);
        if (it == components_.end()) it = components_.insert(url, new QQmlComponent(engine_, url, this));
        return **it;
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
        RegisterQmlTypes();
        fallbackEngine = new QQmlEngine(QCoreApplication::instance());
    }
    return *fallbackEngine;
}

void SetUiEngine(QQmlEngine* engine) { installedEngine = engine; }

QQuickItem* CreateItem(const QUrl& url, QQuickItem* parentItem, const QVariantMap& properties, QQmlContext* context) {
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
        component.completeCreate();
        delete object;
        throw std::runtime_error(url.toString().toStdString() + " is not an Item");
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(parentItem);
    item->setParentItem(parentItem);
    if (!properties.isEmpty()) component.setInitialProperties(item, properties);
    component.completeCreate();
    return item;
}

}  // namespace toolkit::ui
