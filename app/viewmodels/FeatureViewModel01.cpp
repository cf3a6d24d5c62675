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

QString FeatureViewModel01::InfoText() const { return StringResources::InfoIntroText(); }

}  // namespace brevinkart
