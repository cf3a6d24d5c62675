/*
 * The constructor hands its parent to the base and does nothing else.
 */
#include "app/viewmodels/FeatureViewModel05.h"

namespace brevinkart {

FeatureViewModel05::FeatureViewModel05(QObject* parent) : BaseViewModel(parent) {}

}  // namespace brevinkart
