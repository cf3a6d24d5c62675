/*
 * Sets up the shared entry list page with its own QML file, its title and the view model member
 * that supplies the rows.
 */
#include "app/pages/FeaturePage07.h"

#include "app/shell/StringResources.h"

namespace brevinkart {

FeaturePage07::FeaturePage07(QQuickItem* parent)
    : EntryListPage(QStringLiteral("FeaturePage07View.qml"), StringResources::FeaturePage07Title(),
                    &FeaturePage07ViewModel::EntriesModel, parent) {}

}  // namespace brevinkart
