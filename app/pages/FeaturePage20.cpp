/*
 * Sets up the shared entry list page for reviews, with ItemsModel as the member that supplies the
 * rows.
 */
#include "app/pages/FeaturePage20.h"

#include "app/shell/StringResources.h"

namespace brevinkart {

FeaturePage20::FeaturePage20(QQuickItem* parent)
    : EntryListPage(QStringLiteral("FeaturePage20View.qml"), StringResources::FeaturePage20Title(),
                    &FeaturePage20ViewModel::ItemsModel, parent) {}

}  // namespace brevinkart
