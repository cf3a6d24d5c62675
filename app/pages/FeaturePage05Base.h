#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/FeatureViewModel04.h"

namespace brevinkart {

// The list name dialog page over its view model; adds nothing.
class FeaturePage05Base : public brevinkart::ViewModelPage<brevinkart::FeatureViewModel04> {
    Q_OBJECT

public:
    explicit FeaturePage05Base(QQuickItem* parent = nullptr) : ViewModelPage<FeatureViewModel04>(parent) {}
};

}  // namespace brevinkart
