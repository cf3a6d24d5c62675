#pragma once

#include <QObject>
#include <QString>
#include <utility>

#include "core/services/SetPropertyHelper.h"

namespace brevinkart {

struct PropertyChangedEventArgs {
    QString PropertyName;  // null or empty: every property changed
};

// The change-notifying base of the item models (observable copies of records
// shown in lists). Unlike ObservableBase its notifications can be overridden,
// and it does not mark objects dirty. Property names are given as text; use
// BREVINKART_PROPERTY_NAME(Type, Member) to have the compiler check a name.
class BindableBase : public QObject {
    Q_OBJECT

public:
    explicit BindableBase(QObject* parent = nullptr) : QObject(parent) {}

    void ClearPropertyChangedHandlers();

signals:
    void PropertyChanged(const QString& name);

protected:
    virtual void OnPropertyChanged(const QString& name);
    // Emits PropertyChanged and the property's NOTIFY signal.
    virtual void OnPropertyChanged(const PropertyChangedEventArgs& args);

    // Compares and stores; on a change calls OnPropertyChanged(name), so an
    // override sees every change made here. Returns whether it changed.
    template <typename T, typename V>
    bool SetProperty(T& field, V&& value, const QString& name) {
        if (SetPropertyHelper::AreEqual<T>(field, value)) return false;
        field = std::forward<V>(value);
        OnPropertyChanged(name);
        return true;
    }
};

}  // namespace brevinkart
