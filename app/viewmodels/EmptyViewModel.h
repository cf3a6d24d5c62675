#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/viewmodels/BaseViewModel.h"

namespace brevinkart {

// The view model of pages without state of their own (the welcome page, the
// update-required page): nothing beyond the base.
class EmptyViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")

public:
    EmptyViewModel() = default;
};

}  // namespace brevinkart
