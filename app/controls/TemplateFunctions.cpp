/*
 * Turns a list item and a template, given directly or through a selector, into a QML object for a
 * list to place. CreateCell and CreateView both run ChooseTemplate and then CreateContent, and
 * differ in the kinds of content they accept. A unique_ptr holds the new object until its kind has
 * been checked, so content of the wrong kind is deleted when the function throws.
 */
#include "app/controls/TemplateFunctions.h"

#include <QQmlComponent>
#include <memory>
#include <stdexcept>

#include "app/controls/TemplateSelectors.h"
#include "app/controls/ViewCell.h"

namespace brevinkart::controls {

namespace {

QQmlComponent* ChooseTemplate(QObject* container, const QVariant& item, QObject* templateOrSelector) {
    if (auto* selector = qobject_cast<DataTemplateSelector*>(templateOrSelector))
        return selector->SelectTemplate(item, container);
    // A null argument passes both tests without throwing and comes out as null, which CreateCell
    // and CreateView answer with null.
    if (templateOrSelector && !qobject_cast<QQmlComponent*>(templateOrSelector))
        throw std::logic_error(std::string("a list template must be a component or a template selector, not a ") +
                               templateOrSelector->metaObject()->className());
    return qobject_cast<QQmlComponent*>(templateOrSelector);
}

// The template's content, owned by the caller.
std::unique_ptr<QObject> CreateContent(QQmlComponent& component, QObject* container) {
    std::unique_ptr<QObject> content(component.create());
    if (!content)
        throw std::logic_error("a list template could not be created: " + component.errorString().toStdString());
    // The unique_ptr stays the owner beside the parent: a deleted QObject leaves its parent's
    // children, so the container does not delete it again after a throw.
    if (container) content->setParent(container);
    return content;
}

}  // namespace

ViewCell* CreateCell(QObject* container, const QVariant& item, QObject* templateOrSelector) {
    QQmlComponent* component = ChooseTemplate(container, item, templateOrSelector);
    if (!component) return nullptr;
    std::unique_ptr<QObject> content = CreateContent(*component, container);
    if (auto* cell = qobject_cast<ViewCell*>(content.get())) {
        content.release();
        cell->SetBindingContext(item);
        return cell;
    }
    auto* view = qobject_cast<QQuickItem*>(content.get());
    if (!view) throw std::logic_error("a list cell template made neither a view nor a cell");
    auto* cell = new ViewCell;
    if (container) cell->setParent(container);
    // Ownership is let go only here, after the check above has shown that the content is an item,
    // which also makes the static_cast valid.
    cell->SetView(static_cast<QQuickItem*>(content.release()));
    cell->SetBindingContext(item);
    return cell;
}

QQuickItem* CreateView(QObject* container, const QVariant& item, QObject* templateOrSelector) {
    QQmlComponent* component = ChooseTemplate(container, item, templateOrSelector);
    if (!component) return nullptr;
    std::unique_ptr<QObject> content = CreateContent(*component, container);
    auto* view = qobject_cast<QQuickItem*>(content.get());
    if (!view || qobject_cast<ViewCell*>(view))
        throw std::logic_error("a view template made something that is not a view");
    return static_cast<QQuickItem*>(content.release());
}

}  // namespace brevinkart::controls
