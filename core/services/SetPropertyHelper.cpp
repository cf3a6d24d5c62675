#include "core/services/SetPropertyHelper.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>

namespace brevinkart {

namespace {

void EmitIfParameterless(QObject* object, const QMetaProperty& property) {
    if (!property.hasNotifySignal()) return;
    const QMetaMethod signal = property.notifySignal();
    if (signal.parameterCount() == 0) signal.invoke(object, Qt::DirectConnection);
}

}  // namespace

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
    if (index < 0 && name.at(0).isUpper()) {
        QString qmlName = name;
        qmlName[0] = qmlName.at(0).toLower();
        index = meta->indexOfProperty(qmlName.toUtf8().constData());
    }
    if (index >= 0) EmitIfParameterless(object, meta->property(index));
}

}  // namespace brevinkart
