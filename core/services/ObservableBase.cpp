/*
 * Announces a property change by name through both signals, and can drop the PropertyChanged
 * handlers.
 */
#include "core/services/ObservableBase.h"

namespace brevinkart {

void ObservableBase::OnPropertyChanged(const QString& name) {
    Q_EMIT PropertyChanged(name);
    SetPropertyHelper::EmitNotifySignal(this, name);
}

void ObservableBase::ClearPropertyChangedHandlers() {
    // The null receiver and method match any; connections to NOTIFY signals stay.
    disconnect(this, &ObservableBase::PropertyChanged, nullptr, nullptr);
}

}  // namespace brevinkart
