#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/viewmodels/BaseViewModel.h"

namespace brevinkart {

// The two-tab store page's view model: the page makes it itself and gets the
// busy flag, navigation and error event of the base, nothing more.
class FeatureViewModel03 : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")

public:
    using BaseViewModel::BaseViewModel;
};

}  // namespace brevinkart
