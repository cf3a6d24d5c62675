/*
 * Gives the shared product list section its similar products title; everything else comes from
 * ProductListSectionPage.
 */
#include "app/pages/FeaturePage18.h"

#include "app/shell/StringResources.h"

namespace brevinkart {

FeaturePage18::FeaturePage18(QQuickItem* parent)
    : ProductListSectionPage(StringResources::FeaturePage18Title(), parent) {}

}  // namespace brevinkart
