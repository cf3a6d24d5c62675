/*
 * Fills the contact rows from string resources and the current region, and wires two commands to
 * the base's contact operations. Both row methods write to the same collection, which the list
 * model adapter presents to QML.
 */
#include "app/viewmodels/FeatureViewModel01.h"

#include "app/shell/StringResources.h"
#include "core/services/LocationService.h"

namespace brevinkart {

FeatureViewModel01::FeatureViewModel01()
    : contactItemsModel_(new toolkit::ListModelAdapter(contactItems_, this)),
      callCommand_(new toolkit::Command([this] { CallContactNumber(); }, this)),
      mailCommand_(new toolkit::Command([this] { OpenContactLink(); }, this)) {}

void FeatureViewModel01::AddInfoItem() {
    contactItems_.Add({StringResources::InfoThirdLabel(), Location().RegionTextB()});
}

void FeatureViewModel01::ShowInfoItem() {
    KeyValueRow row{StringResources::InfoThirdLabel(), Location().RegionTextB()};
    // The remembered index is used only while it lies inside the list. On an empty list the first
    // call finds -1, appends and remembers 0; after two AddInfoItem calls it would remember 2.
    if (shownInfoItem_ >= 0 && shownInfoItem_ < contactItems_.Count()) {
        contactItems_.Set(shownInfoItem_, std::move(row));
        return;
    }
    contactItems_.Add(std::move(row));
    shownInfoItem_ = contactItems_.Count() - 1;
}

QString FeatureViewModel01::InfoText() const { return StringResources::InfoIntroText(); }

}  // namespace brevinkart
