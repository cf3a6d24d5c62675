#pragma once

#include <QObject>
#include <QString>
#include <type_traits>
#include <utility>

#include "core/services/SetPropertyHelper.h"

namespace brevinkart {

struct PropertyChangedEventArgs {
    QString PropertyName;  // null or empty: every property changed
};

// The change-notifying base of the item models (observable copies of records
// shown in lists). Unlike ObservableBase its notifications can be overridden,
// and it does not mark objects dirty. A property is named by its NOTIFY signal
// (the compiler checks it) or, where no signal stands for it, as text;
// BREVINKART_PROPERTY_NAME(Type, Member) has the compiler check such a text.
class BindableBase : public QObject {
    Q_OBJECT

public:
    explicit BindableBase(QObject* parent = nullptr) : QObject(parent) {}

    void ClearPropertyChangedHandlers();

Q_SIGNALS:
    void PropertyChanged(const QString& name);

protected:
    virtual void OnPropertyChanged(const QString& name);
    // Emits PropertyChanged and the property's NOTIFY signal.
    virtual void OnPropertyChanged(const PropertyChangedEventArgs& args);

    // Announces a change of the property whose NOTIFY signal is `changed`
    // through OnPropertyChanged(name), with the name that
    // SetPropertyHelper::NotifiedPropertyName gives. A class that overrides
    // OnPropertyChanged needs `using BindableBase::OnPropertyChanged;` to call it.
    template <typename Owner>
    void OnPropertyChanged(void (Owner::*changed)()) {
        static_assert(std::is_base_of_v<BindableBase, Owner>, "the NOTIFY signal of a bindable object");
        OnPropertyChanged(SetPropertyHelper::NotifiedPropertyName(*this, changed));
    }

    // Compares and stores; on a change calls OnPropertyChanged(name) with the
    // name of the property whose NOTIFY signal is `changed`, so an override sees
    // every change made here, and the default emits PropertyChanged and then
    // `changed`. Returns whether it changed. A signal that is the NOTIFY signal
    // of no property throws std::logic_error, equal value or not.
    //   void SetName(const QString& value) { SetProperty(name_, value, &StoreItem::NameChanged); }
    template <typename Owner, typename T, typename V>
    bool SetProperty(T& field, V&& value, void (Owner::*changed)()) {
        static_assert(std::is_base_of_v<BindableBase, Owner>, "the NOTIFY signal of a bindable object");
        const QString name = SetPropertyHelper::NotifiedPropertyName(*this, changed);
        if (SetPropertyHelper::AreEqual<T>(field, value)) return false;
        field = std::forward<V>(value);
        OnPropertyChanged(name);
        return true;
    }

    // The same with the property's name as text.
    template <typename T, typename V>
    bool SetProperty(T& field, V&& value, const QString& name) {
        if (SetPropertyHelper::AreEqual<T>(field, value)) return false;
        field = std::forward<V>(value);
        OnPropertyChanged(name);
        return true;
    }
};

}  // namespace brevinkart
