/*
 * Routes a change given by name through the overload taking arguments, so overriding that one
 * catches both. Clearing handlers drops PropertyChanged connections only; those to NOTIFY signals
 * stay.
 */
#include "core/services/BindableBase.h"

namespace brevinkart {

void BindableBase::OnPropertyChanged(const QString& name) { OnPropertyChanged(PropertyChangedEventArgs{name}); }

void BindableBase::OnPropertyChanged(const PropertyChangedEventArgs& args) {
    Q_EMIT PropertyChanged(args.PropertyName);
    SetPropertyHelper::EmitNotifySignal(this, args.PropertyName);
}

void BindableBase::ClearPropertyChangedHandlers() {
    disconnect(this, &BindableBase::PropertyChanged, nullptr, nullptr);
}

}  // namespace brevinkart
