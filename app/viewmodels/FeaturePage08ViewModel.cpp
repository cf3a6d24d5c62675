/*
 * Passes the parent to the base; the list starts empty.
 */
#include "app/viewmodels/FeaturePage08ViewModel.h"

namespace brevinkart {

FeaturePage08ViewModel::FeaturePage08ViewModel(QObject* parent) : BaseViewModel(parent) {}

}  // namespace brevinkart
