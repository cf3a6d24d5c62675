#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

namespace toolkit::ui {
class Page;
}

namespace brevinkart {

struct Product;
class ProductDetailsViewModel;

// What the single product page and the overview tab do alike when the customer acts on the
// product shown. UI thread.
namespace productpage {

// Whether a product's related products are asked for after its load: unless its gate flag is set
// and its gate list is empty. No product: not asked for.
bool ShouldLoadRelatedProducts(const Product* product);

// The add-to-list button: nothing while `viewModel` is busy. Otherwise adds the product to the
// current saved list and, once the list has it, shows a 2-second success toast titled with the
// product's name and saying `addedText`. A failed add shows no toast: the failure is reported to
// analytics and the customer gets the error alert (one button) on `page`.
QCoro::Task<void> AddToListAsync(toolkit::ui::Page& page, ProductDetailsViewModel& viewModel, QString addedText);

// Opens the product page of `productId` in place of `replaced` (the page itself, or the tabbed
// page a tab belongs to): pushes the new page on `page`'s navigation and, once it is shown, takes
// `replaced` off the stack, so going back from the new product skips the one left. A failed push
// releases the new page and leaves the stack as it was; the failure goes to the caller.
QCoro::Task<void> OpenProductInPlaceAsync(toolkit::ui::Page& page, toolkit::ui::Page& replaced, qint64 productId);

// The product id of a tapped related-product row (a Product as a value); none when nothing or
// something else was tapped.
std::optional<qint64> TappedProductId(const QVariant& item);

}  // namespace productpage

}  // namespace brevinkart
