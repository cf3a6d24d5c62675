/*
 * Gives the shared product list section its bought-together title; the behaviour comes from
 * ProductListSectionPage.
 */
#include "app/pages/FeaturePage19.h"

#include "app/shell/StringResources.h"

namespace brevinkart {

FeaturePage19::FeaturePage19(QQuickItem* parent)
    : ProductListSectionPage(StringResources::FeaturePage19Title(), parent) {}

}  // namespace brevinkart
