/*
 * Hands the caller's dictionary to the style builder, together with two converters fetched from
 * QmlConverter at the moment of the call.
 */
#include "app/controls/ApplicationResources.h"

#include "app/controls/QmlConverter.h"
#include "app/shell/ui/AppStyles.h"
#include "toolkit/ui/ResourceDictionary.h"

namespace brevinkart::controls {

void FillApplicationResources(toolkit::ui::ResourceDictionary& resources) {
    AppStyles::BuildViewTree(resources, QmlConverter::NotEmptyToBool(), QmlConverter::Price());
}

}  // namespace brevinkart::controls
