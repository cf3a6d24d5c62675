/*
 * Picks a component by an item's data or regardless of it, and carries a failed pick over into
 * QML.
 */
#include "app/controls/TemplateSelectors.h"

#include <QJSEngine>
#include <stdexcept>
#include <string>

#include "core/entities/DataRecord06.h"

namespace brevinkart::controls {

QQmlComponent* DataTemplateSelector::select(const QVariant& item) const {
    try {
        return SelectTemplate(item, nullptr);
    } catch (const std::exception& error) {
        // The exception becomes a JavaScript error instead of passing through the QML engine;
        // without an engine the caller gets just null.
        if (auto* engine = qjsEngine(this)) engine->throwError(QString::fromUtf8(error.what()));
        return nullptr;
    }
}

QQmlComponent* ItemTemplateSelector::SelectTemplate(const QVariant& item, QObject*) const {
    if (item.metaType() != QMetaType::fromType<DataRecord06>())
        throw std::invalid_argument(std::string("ItemTemplateSelector: expected a stored item, got ") +
                                    (item.isValid() ? item.typeName() : "nothing"));
    // Type 2 gives the second template; 1 or 3 gives the first.
    return item.value<DataRecord06>().Type == 2 ? secondTemplate_.data() : firstTemplate_.data();
}

QQmlComponent* SingleTemplateSelector::SelectTemplate(const QVariant&, QObject*) const { return template_.data(); }

}  // namespace brevinkart::controls
