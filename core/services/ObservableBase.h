#pragma once

#include <QObject>
#include <QString>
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

    // Disconnects every handler of PropertyChanged; later changes reach none.
    void ClearPropertyChangedHandlers();

signals:
    void PropertyChanged(const QString& name);

protected:
    // Compares, stores, marks dirty, notifies; see SetPropertyHelper. Derived
    // classes call it from their setters with the property's own name:
    //   void SetIsBusy(bool value) { SetProperty(isBusy_, value, QStringLiteral("IsBusy")); }
    template <typename T, typename V>
    bool SetProperty(T& field, V&& value, const QString& name) {
        const auto notify = [](ObservableBase* sender, const QString& changed) { sender->OnPropertyChanged(changed); };
        return SetPropertyHelper::SetProperty(notify, this, field, std::forward<V>(value), name);
    }
};

}  // namespace brevinkart
