/*
 * Loads one product and turns it into the details model and texts of a product page. LoadAsync
 * works out the store, fetches the product, prepares it as the search rows are prepared, has
 * FillDetails copy it into a new ProductDetailsModel and publishes the results through notifying
 * properties. These change only once a product has arrived; a failure raises one error and leaves
 * them as they were.
 */
#include "app/viewmodels/ProductSheetViewModel.h"

#include <QJsonArray>
#include <QPointer>

#include "app/shell/CampaignBadgeSetting.h"
#include "app/shell/LogService.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/PriceTexts.h"
#include "app/viewmodels/ProductAttribute.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "app/viewmodels/ProductSearchViewModel.h"
#include "core/services/IApiServiceA.h"
#include "core/services/InvalidReplyException.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SettingsStore.h"

namespace brevinkart {

// Both services are optional: without settings LoadAsync asks with store number -1, and without
// the campaign setting campaignBadges_ keeps its initial value.
ProductSheetViewModel::ProductSheetViewModel(QObject* parent)
    : BaseViewModel(parent), settings_(ServiceResolver::TryResolve<SettingsStore>()) {
    if (auto campaign = ServiceResolver::TryResolve<CampaignBadgeSetting>())
        campaignBadges_ = campaign->IsSwitchRowAvailable();
}

void ProductSheetViewModel::PrepareProduct(brevinkart::Product& product, bool campaign) {
    // A product page shows a product as the search's rows do.
    ProductSearchViewModel::PrepareProduct(product, campaign);
}

// Entries that are not strings are skipped, and an Info13 that is not an array gives an empty
// list.
QStringList ProductSheetViewModel::MediaAddresses(const brevinkart::Product& product) {
    QStringList addresses;
    for (const QJsonValue& value : product.Info13.toArray())
        if (value.isString()) addresses.append(value.toString());
    return addresses;
}

// Needs a product that has been through PrepareProduct, which works out the prices, the offer
// flags and the full image addresses copied here.
void ProductSheetViewModel::FillDetails(const brevinkart::Product& product, ProductDetailsModel& details) {
    details.SetPrimaryId(product.Id);
    details.SetSecondaryId(product.Number3);
    details.SetUsePrimaryId(true);
    details.SetText1(product.Subtitle);
    details.SetText2(product.Name);
    details.SetCollection1(product.Price);
    details.SetCollection2(product.OrdinaryPrice);
    details.SetCollection4(product.ImagePaths);
    // An empty Info1 gives an empty list, not a list with one blank entry.
    details.SetCollection5(product.Info1.isEmpty() ? QStringList() : QStringList{product.Info1});
    details.SetCollection6(product.PriceList);
    details.SetCollection7(ProductAttribute::ListFromSectionRecord(product.Info9));
    QVariantList media;
    for (const QString& address : MediaAddresses(product)) media.append(address);
    details.SetCollection8(media);
    details.SetFlag1(product.Flag1);
    details.SetNumber1(product.Number1);
    details.SetFlag2(product.IsOffer);
    details.SetFlag3(product.IsCampaign);
    details.SetStatus(4);
}

// Gives true only when a product was loaded and published; a call while busy, a destroyed view
// model and a failure all give false.
QCoro::Task<bool> ProductSheetViewModel::LoadAsync() {
    if (IsBusy()) co_return false;
    BusyScope busy(*this);
    QPointer<ProductSheetViewModel> self(this);

    int storeNumber = -1;
    std::exception_ptr failure;
    std::shared_ptr<brevinkart::Product> product;
    try {
        // The product comes with the stock of the store the page shows.
        if (settings_) storeNumber = ProductDetailsViewModel::CustomerStoreNumber(*settings_).value_or(-1);
        const std::shared_ptr<IApiServiceA> api = OverrideService();
        product = co_await api->GetProductAsync(productId_, storeNumber);
        // self is tested first because productId_ may be read only while the view model exists. A
        // missing product then takes the same error path as a failed call.
        if (self && !product) throw InvalidReplyException(QStringLiteral("No product %1").arg(productId_));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return false;
    if (failure) {
        RaiseError({StringResources::ErrorMessageText(), failure, {}});
        co_return false;
    }

    PrepareProduct(*product, campaignBadges_);
    auto details = std::make_shared<ProductDetailsModel>();
    FillDetails(*product, *details);
    // Set before the notifying properties, so a handler that reads product_ already finds the new
    // product.
    product_ = product;
    SetProperty(details_, details, &ProductSheetViewModel::DetailsChanged);
    SetProperty(title_, product->Name, &ProductSheetViewModel::TitleChanged);
    SetProperty(detailValue_, MediaAddresses(*product), &ProductSheetViewModel::DetailValueChanged);
    SetProperty(unitPriceText_,
                PriceTexts::UnitPriceText(Location().NumberFormat(), product->Price, product->UnitQuantity),
                &ProductSheetViewModel::UnitPriceTextChanged);
    Log().TrackEvent(AnalyticsEventCategory::Product, ProductViewActionText, QString::number(product->Id),
                     std::nullopt);
    co_return true;
}

}  // namespace brevinkart
