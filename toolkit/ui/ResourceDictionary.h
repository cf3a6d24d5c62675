#pragma once

#include <QtQml/qqml.h>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class QQmlEngine;
class QJSEngine;

#include "toolkit/ui/Style.h"

namespace toolkit::ui {

// Keyed resources of the application or of a page: styles, converters,
// colours, any value. A look-up of a key that is not there (here or in the
// parent dictionary) fails with an error naming the key: a misspelt key is a
// programming error that must not pass as an empty value.
class ResourceDictionary : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit ResourceDictionary(QObject* parent = nullptr);

    // Dictionary searched after this one (a page's dictionary has the
    // application's as parent).
    void SetParentDictionary(ResourceDictionary* parent) { parentDictionary_ = parent; }
    ResourceDictionary* ParentDictionary() const { return parentDictionary_; }

    // Adds or replaces a value. An object value (a converter, a style) is
    // owned by the dictionary from then on.
    void Add(const QString& key, const QVariant& value);
    void Add(const QString& key, QObject* object);
    // Adds a style applied to every element of its target type.
    void AddImplicitStyle(Style* style);

    bool Contains(const QString& key) const;
    QStringList Keys() const { return order_; }

    // Throws std::out_of_range naming the key when neither this dictionary
    // nor its parents have it.
    QVariant Get(const QString& key) const;
    template <typename T>
    T* GetObject(const QString& key) const {
        auto* object = qobject_cast<T*>(Get(key).template value<QObject*>());
        if (!object) ThrowWrongType(key, T::staticMetaObject.className());
        return object;
    }
    Style& GetStyle(const QString& key) const { return *GetObject<Style>(key); }

    // The implicit style for `element`'s type (this dictionary first), or nullptr.
    Style* ImplicitStyleFor(const QObject& element) const;

    // QML: `Resources.get("Key")`; a missing key raises a QML error naming it.
    Q_INVOKABLE QVariant get(const QString& key) const;
    Q_INVOKABLE bool contains(const QString& key) const { return Contains(key); }

Q_SIGNALS:
    void Changed();

private:
    [[noreturn]] void ThrowWrongType(const QString& key, const char* expected) const;

    QHash<QString, QVariant> entries_;
    QStringList order_;
    QList<Style*> implicitStyles_;
    QPointer<ResourceDictionary> parentDictionary_;
};

// The `Resources` singleton of QML: the running application's dictionary, or
// an empty one owned by the engine when there is no application. (A wrapper,
// because Qt 6.4 would default-construct a dictionary rather than ask.)
struct ResourcesSingleton {
    Q_GADGET
    QML_FOREIGN(ResourceDictionary)
    QML_NAMED_ELEMENT(Resources)
    QML_SINGLETON

public:
    static ResourceDictionary* create(QQmlEngine* engine, QJSEngine*);
};

}  // namespace toolkit::ui
