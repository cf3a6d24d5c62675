/*
 * Gives the shared product list section its accessories title; loading and row handling stay in
 * ProductListSectionPage.
 */
#include "app/pages/FeaturePage06.h"

#include "app/shell/StringResources.h"

namespace brevinkart {

FeaturePage06::FeaturePage06(QQuickItem* parent)
    : ProductListSectionPage(StringResources::FeaturePage06Title(), parent) {}

}  // namespace brevinkart
