#include "core/services/ObservableBase.h"

namespace brevinkart {

void ObservableBase::OnPropertyChanged(const QString& name) {
    emit PropertyChanged(name);
    SetPropertyHelper::EmitNotifySignal(this, name);
}

void ObservableBase::ClearPropertyChangedHandlers() {
    disconnect(this, &ObservableBase::PropertyChanged, nullptr, nullptr);
}

}  // namespace brevinkart
