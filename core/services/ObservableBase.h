#pragma once

#include <QObject>
#include <QString>
#include <type_traits>
#include <utility>

#include "core/services/SetPropertyHelper.h"

namespace brevinkart {

// The change-notifying base of the view models. A change is announced twice:
// by the generic PropertyChanged(name) signal and by the property's own NOTIFY
// signal, which is what QML bindings listen to. Notifications are raised on
// the thread that sets the property (view models set theirs on the UI thread).
class ObservableBase : public QObject {
    Q_OBJECT

public:
    explicit ObservableBase(QObject* parent = nullptr) : QObject(parent) {}

    // Announces a change of `name` (e.g. a computed property that follows
    // another one). Not meant to be overridden.
    void OnPropertyChanged(const QString& name);
    // Announces a change of the property whose NOTIFY signal is `changed`:
    // emits `changed`, then PropertyChanged with the property's name (see
    // SetPropertyHelper::NotifiedPropertyName).
    template <typename Owner>
    void OnPropertyChanged(void (Owner::*changed)()) {
        static_assert(std::is_base_of_v<ObservableBase, Owner>, "the NOTIFY signal of an observable object");
        const QString name = SetPropertyHelper::NotifiedPropertyName(*this, changed);
        (static_cast<Owner*>(this)->*changed)();
        Q_EMIT PropertyChanged(name);
    }

    // Disconnects every handler of PropertyChanged; later changes reach none.
    void ClearPropertyChangedHandlers();

Q_SIGNALS:
    void PropertyChanged(const QString& name);

protected:
    // Compares, stores, marks dirty, notifies; see SetPropertyHelper. Derived
    // classes call it from their setters with the property's NOTIFY signal:
    //   void SetIsBusy(bool value) { SetProperty(isBusy_, value, &MyViewModel::IsBusyChanged); }
    // On a change it emits that signal, then PropertyChanged with the
    // property's name taken from the meta-object ("IsBusy" for a property
    // `isBusy`), so a misspelt name cannot compile. A signal that is the
    // NOTIFY signal of no property throws std::logic_error, equal value or not.
    template <typename Owner, typename T, typename V>
    bool SetProperty(T& field, V&& value, void (Owner::*changed)()) {
        static_assert(std::is_base_of_v<ObservableBase, Owner>, "the NOTIFY signal of an observable object");
        const QString name = SetPropertyHelper::NotifiedPropertyName(*this, changed);
        struct Notify {
            void (Owner::*changed)();
            explicit operator bool() const { return true; }  // always set, for SetPropertyHelper
            void operator()(ObservableBase* sender, const QString& property) const {
                (static_cast<Owner*>(sender)->*changed)();
                Q_EMIT sender->PropertyChanged(property);
            }
        };
        return SetPropertyHelper::SetProperty(Notify{changed}, this, field, std::forward<V>(value), name);
    }

    // The same with the property's name as text, for a name that no NOTIFY
    // signal stands for; emits PropertyChanged, then the NOTIFY signal of the
    // property of that name if there is one.
    template <typename T, typename V>
    bool SetProperty(T& field, V&& value, const QString& name) {
        const auto notify = [](ObservableBase* sender, const QString& changed) { sender->OnPropertyChanged(changed); };
        return SetPropertyHelper::SetProperty(notify, this, field, std::forward<V>(value), name);
    }
};

}  // namespace brevinkart
