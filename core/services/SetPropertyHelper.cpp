/*
 * Translates between property names and NOTIFY signals through Qt's meta-object data, in both
 * directions. EmitNotifySignal goes from a name, or from an empty name for the whole object, to
 * the signals to emit. NotifiedPropertyName goes from a signal to the upper-case property name,
 * searching the properties on first use and then answering from a per-thread cache. Neither
 * direction reads or writes a property's value.
 */
#include "core/services/SetPropertyHelper.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

namespace brevinkart {

namespace {

// A signal with parameters is skipped, because there are no arguments here to pass. The direct
// connection emits in the calling thread, before this function returns.
void EmitIfParameterless(QObject* object, const QMetaProperty& property) {
    if (!property.hasNotifySignal()) return;
    const QMetaMethod signal = property.notifySignal();
    if (signal.parameterCount() == 0) signal.invoke(object, Qt::DirectConnection);
}

std::string Describe(const QMetaObject* meta, const QMetaMethod& changed) {
    const QMetaObject* owner = changed.enclosingMetaObject();
    return std::string(owner ? owner->className() : meta->className()) +
           "::" + changed.methodSignature().toStdString() + " (on a " + meta->className() + ")";
}

QString FindNotifiedPropertyName(const QMetaObject* meta, const QMetaMethod& changed) {
    if (!changed.isValid() || changed.methodType() != QMetaMethod::Signal)
        throw std::logic_error(std::string("Not a signal, so no NOTIFY signal of a ") + meta->className());
    QString found;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.hasNotifySignal() || property.notifySignal() != changed) continue;
        QString name = QString::fromLatin1(property.name());
        name[0] = name.at(0).toUpper();
        // Names are compared after upper-casing, so "isBusy" and "IsBusy" on one signal count as
        // the same name, while "isBusy" and "title" make the answer ambiguous and throw.
        if (!found.isNull() && found != name)
            throw std::logic_error(Describe(meta, changed) + " is the NOTIFY signal of both " + found.toStdString() +
                                   " and " + name.toStdString() + ": name the property as text");
        found = name;
    }
    if (found.isNull()) throw std::logic_error(Describe(meta, changed) + " is the NOTIFY signal of no property");
    return found;
}

}  // namespace

QString SetPropertyHelper::NotifiedPropertyName(const QObject& object, const QMetaMethod& changed) {
    // A setter may run on any thread: each thread keeps its own answers, so
    // none waits for a lock.
    using Key = std::tuple<const QMetaObject*, const QMetaObject*, int>;
    thread_local std::map<Key, QString> names;
    const QMetaObject* meta = object.metaObject();
    // The object's own class is part of the key, because a derived class may tie a second property
    // to an inherited signal and so change the answer.
    const Key key{meta, changed.enclosingMetaObject(), changed.methodIndex()};
    if (const auto known = names.find(key); known != names.end()) return known->second;
    // A failed search throws before anything is stored, so the same wrong signal throws again on
    // the next call.
    return names.emplace(key, FindNotifiedPropertyName(meta, changed)).first->second;
}

void SetPropertyHelper::EmitNotifySignal(QObject* object, const QString& name) {
    if (!object) return;
    const QMetaObject* meta = object->metaObject();
    if (name.isEmpty()) {
        // Several properties may share one NOTIFY signal: emit each once.
        QList<int> emitted;
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (!property.hasNotifySignal() || emitted.contains(property.notifySignalIndex())) continue;
            emitted.append(property.notifySignalIndex());
            EmitIfParameterless(object, property);
        }
        return;
    }
    int index = meta->indexOfProperty(name.toUtf8().constData());
    // The exact name wins; the lowered form is tried only when that is missing. A name found
    // neither way emits nothing and reports no error.
    if (index < 0 && name.at(0).isUpper()) {
        QString qmlName = name;
        qmlName[0] = qmlName.at(0).toLower();
        index = meta->indexOfProperty(qmlName.toUtf8().constData());
    }
    if (index >= 0) EmitIfParameterless(object, meta->property(index));
}

}  // namespace brevinkart
