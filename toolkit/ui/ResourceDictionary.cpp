/*
 * Keeps values by key and implicit styles by target type, and hands a look-up that misses to the
 * parent dictionary, which does the same in turn. Both Add overloads end in the QVariant one,
 * where entries_ and order_ are kept in step. Get reports a missing key by exception; the
 * QML-facing get turns that into a JavaScript error.
 */
#include "toolkit/ui/ResourceDictionary.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <stdexcept>

#include "toolkit/ui/Application.h"

namespace toolkit::ui {

ResourceDictionary::ResourceDictionary(QObject* parent) : QObject(parent) {}

ResourceDictionary* ResourcesSingleton::create(QQmlEngine* engine, QJSEngine*) {
    if (auto* application = Application::Current()) {
        ResourceDictionary* resources = &application->Resources();
        // The application keeps its dictionary; without this the engine could delete it as its
        // own.
        QQmlEngine::setObjectOwnership(resources, QQmlEngine::CppOwnership);
        return resources;
    }
    return new ResourceDictionary(engine);  // no application: an empty dictionary
}

void ResourceDictionary::Add(const QString& key, const QVariant& value) {
    if (key.isEmpty()) throw std::invalid_argument("a resource needs a key");
    // Replacing a value keeps the key's first place in the order, so Keys() lists no key twice.
    if (!entries_.contains(key)) order_.append(key);
    entries_.insert(key, value);
    Q_EMIT Changed();
}

void ResourceDictionary::Add(const QString& key, QObject* object) {
    if (object) object->setParent(this);
    Add(key, QVariant::fromValue(object));
}

void ResourceDictionary::AddImplicitStyle(Style* style) {
    if (!style) throw std::invalid_argument("an implicit style cannot be null");
    style->setParent(this);
    // The style added last wins for its target type. A replaced one stays a child of this
    // dictionary and lives as long as it does.
    implicitStyles_.removeIf([&](Style* other) { return other->TargetType() == style->TargetType(); });
    implicitStyles_.append(style);
    Q_EMIT Changed();
}

bool ResourceDictionary::Contains(const QString& key) const {
    return entries_.contains(key) || (parentDictionary_ && parentDictionary_->Contains(key));
}

QVariant ResourceDictionary::Get(const QString& key) const {
    auto it = entries_.constFind(key);
    if (it != entries_.constEnd()) return *it;
    if (parentDictionary_) return parentDictionary_->Get(key);
    throw std::out_of_range("resource '" + key.toStdString() + "' is not defined");
}

Style* ResourceDictionary::ImplicitStyleFor(const QObject& element) const {
    for (Style* style : implicitStyles_)
        if (style->AppliesTo(element)) return style;
    return parentDictionary_ ? parentDictionary_->ImplicitStyleFor(element) : nullptr;
}

QVariant ResourceDictionary::get(const QString& key) const {
    try {
        return Get(key);
    } catch (const std::out_of_range& error) {
        // throwError only records the error for the engine, so a value must still be returned.
        if (auto* engine = qjsEngine(this)) engine->throwError(QString::fromStdString(error.what()));
        return {};
    }
}

void ResourceDictionary::ThrowWrongType(const QString& key, const char* expected) const {
    throw std::invalid_argument("resource '" + key.toStdString() + "' is not a " + expected);
}

}  // namespace toolkit::ui
