/*
 * Fetches the products related to one product and prepares them for display, then adds a picked
 * one to the saved list. LoadDetailAsync needs the details to be set first; it empties the shared
 * collection, awaits the request of the derived class and passes each product through
 * PrepareProduct before the list model shows it. Failures end as one raised error and the answer
 * false.
 */
#include "app/viewmodels/ProductListSectionViewModel.h"

#include <QPointer>

#include "app/shell/CurrentListService.h"
#include "app/shell/StringResources.h"
#include "core/entities/PriceRules.h"
#include "core/services/ApiSettings.h"
#include "core/services/InvalidReplyException.h"
#include "core/services/ServiceResolver.h"

namespace brevinkart {

ProductListSectionViewModel::ProductListSectionViewModel(QObject* parent)
    : BaseViewModel(parent),
      currentList_(ServiceResolver::Resolve<CurrentListService>()),
      products_(std::make_unique<ProductCollection>()),
      productsModel_(std::make_unique<toolkit::ListModelAdapter>(*products_, this)),
      addToListCommand_(new toolkit::Command([this]() -> QCoro::Task<void> { co_await AddToListAsync(); }, this)) {}

ProductListSectionViewModel::~ProductListSectionViewModel() = default;

// Works in place and is meant to run once per product: a second run would put the base address in
// front of the image paths again.
void ProductListSectionViewModel::PrepareProduct(Product& product) {
    const QString base = ApiSettings::ImageBaseAddress();
    QStringList paths;
    for (const QString& path : product.ImagePaths) paths.append(base + path);
    product.ImagePaths = paths;
    product.ImageSource = paths.isEmpty() ? QString() : paths.first();
    product.Price = PriceRules::FirstActivePrice(product.PriceList);
    product.OrdinaryPrice = PriceRules::FirstDisplayPrice(product.PriceList);
    // The flag is only raised here, so an offer mark that came with the product survives an
    // ordinary display price.
    if (product.OrdinaryPrice && PriceRules::IsOfferPriceType(product.OrdinaryPrice->PriceType)) product.IsOffer = true;
}

QCoro::Task<bool> ProductListSectionViewModel::LoadDetailAsync() {
    if (IsBusy()) co_return false;
    BusyScope busy(*this);
    QPointer<ProductListSectionViewModel> self(this);
    products_->Clear();
    std::exception_ptr failure;
    try {
        // Thrown inside the try block, so missing details reach the page as an error like a failed
        // request does.
        if (!details_) throw std::logic_error("A product section loads only after it has its product's details");
        const std::shared_ptr<IApiServiceA> api = OverrideService();
        std::optional<ProductList> reply = co_await FetchAsync(*api, details_->PrimaryId());
        if (!self) co_return false;
        if (!reply)
            throw InvalidReplyException(QStringLiteral("No product list for product %1").arg(details_->PrimaryId()));
        for (const std::shared_ptr<Product>& product : *reply) {
            // Products ahead of the empty element stay in the collection until the next load
            // clears it.
            if (!product) throw InvalidReplyException(QStringLiteral("A product list with an empty element"));
            PrepareProduct(*product);
            products_->Add(product);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The view model may have been destroyed during the wait, and then no member may be touched.
    if (!self) co_return false;
    if (failure) {
        RaiseError({StringResources::ErrorMessageText(), failure, {}});
        co_return false;
    }
    co_return true;
}

QString ProductListSectionViewModel::GetCurrentListName() const { return currentList_->GetCurrentListName(); }

QCoro::Task<void> ProductListSectionViewModel::AddToListAsync() {
    QCoro::Task<void> add = currentList_->AddProductAsync(selectedProduct_);
    co_await std::move(add);
}

}  // namespace brevinkart
