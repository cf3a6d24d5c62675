/*
 * Shows the overview tab of a product and passes its taps on to the view model and the shared
 * productpage routines. The first OnAppearing that finds a product prepares the view model once,
 * and each appearing also refreshes the store data and then the status text. The view tree's
 * signals arrive at small slots, which start the matching coroutine or command. Tapping a variant
 * replaces the page, or the tabbed page around it, with that variant's product page.
 */
#include "app/pages/ProductOverviewPage.h"

#include <QPointer>

#include "app/pages/ProductPageActions.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "app/viewmodels/DocumentEntry.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

using toolkit::ui::Named;

ProductOverviewPage::ProductOverviewPage(QQuickItem* parent) : ProductOverviewPageBase(parent) {
    QQuickItem* tree = toolkit::ui::BuildViewTree(
        *this,
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("ProductOverviewView.qml")),
        {Named(QStringLiteral("MainStack"), mainStack_), Named(QStringLiteral("ItemContentA"), itemContentA_),
         Named(QStringLiteral("ItemContentB"), itemContentB_), Named(QStringLiteral("HeaderGrid"), headerGrid_),
         Named(QStringLiteral("PriceLabel"), priceLabel_), Named(QStringLiteral("SecondPriceLabel"), secondPriceLabel_),
         Named(QStringLiteral("AvailabilityDetailLabel"), availabilityDetailLabel_)});
    // The signals are declared in QML and have no C++ member to point to, hence the string form. A
    // signature that does not match is reported only at run time, so a renamed signal or changed
    // parameter has to be altered here too.
    connect(tree, SIGNAL(addClicked()), this, SLOT(addClicked()));
    connect(tree, SIGNAL(showStores()), this, SLOT(showStores()));
    connect(tree, SIGNAL(variantTapped(QVariant)), this, SLOT(variantTapped(QVariant)));
    connect(tree, SIGNAL(detailValueTapped(QVariant)), this, SLOT(detailValueTapped(QVariant)));
    SetBackButtonTitle(EmptyBackButtonTitle());
}

void ProductOverviewPage::OnAppearing() {
    ProductOverviewPageBase::OnAppearing();
    ProductDetailsViewModel& viewModel = *ViewModel();
    // Nothing to prepare before the tabbed page has handed the product over.
    if (!viewModel.IsLoaded() && viewModel.Product()) {
        if (productpage::ShouldLoadRelatedProducts(viewModel.Product().get()))
            toolkit::FireAndForget(viewModel.LoadRelatedProducts());
        viewModel.LoadSelectedStore();
        viewModel.BuildDocumentList();
        viewModel.UpdateStatusText();
        // Set last, so later appearings skip this block. Related products may still be loading
        // then, as that task is not awaited.
        viewModel.SetIsLoaded(true);
    }
    // Also runs when the block above was skipped, so coming back to the tab renews the store data.
    toolkit::FireAndForget(RefreshSectionsAsync());
}

QCoro::Task<void> ProductOverviewPage::RefreshSectionsAsync() {
    // Only the view model is used after the await, so it is the view model that is watched and not
    // the page.
    QPointer<ProductDetailsViewModel> viewModel(ViewModel());
    QCoro::Task<void> refresh = viewModel->RefreshStoreData();
    co_await std::move(refresh);
    if (viewModel) viewModel->UpdateStatusText();
}

QCoro::Task<void> ProductOverviewPage::OnAddClickedAsync() {
    QCoro::Task<void> add = productpage::AddToListAsync(*this, *ViewModel(), StringResources::ProductAddedText());
    co_await std::move(add);
}

// Takes the item by value because the coroutine can outlive the signal's argument. A tap without a
// product id, or one made while another variant is opening, is dropped.
QCoro::Task<void> ProductOverviewPage::OnVariantTappedAsync(QVariant item) {
    const std::optional<qint64> id = productpage::TappedProductId(item);
    if (!id || openingVariant_) co_return;
    QPointer<ProductOverviewPage> self(this);
    openingVariant_ = true;
    std::exception_ptr failure;
    try {
        // Without a tabbed page around it the tab replaces itself.
        toolkit::ui::Page& replaced = container_ ? *container_ : static_cast<toolkit::ui::Page&>(*this);
        QCoro::Task<void> open = productpage::OpenProductInPlaceAsync(*this, replaced, *id);
        co_await std::move(open);
    } catch (...) {
        // Kept instead of thrown on at once, so the flag below is reset first; left set, it would
        // block every later variant tap.
        failure = std::current_exception();
    }
    // Opening in place can destroy this page, so the flag is written only if the page still
    // exists.
    if (self) openingVariant_ = false;
    if (failure) std::rethrow_exception(failure);
}

void ProductOverviewPage::OnDetailValueTapped(const QVariant& item) {
    // For another type `value<DocumentEntry>()` could yield a default-made entry, so rows that do
    // not hold a document are ignored.
    if (!item.isValid() || item.metaType() != QMetaType::fromType<DocumentEntry>()) return;
    toolkit::FireAndForget(ViewModel()->OpenDocumentAsync(item.value<DocumentEntry>()));
}

void ProductOverviewPage::addClicked() { toolkit::FireAndForget(OnAddClickedAsync()); }

void ProductOverviewPage::variantTapped(const QVariant& item) { toolkit::FireAndForget(OnVariantTappedAsync(item)); }

void ProductOverviewPage::detailValueTapped(const QVariant& item) { OnDetailValueTapped(item); }

void ProductOverviewPage::showStores() { ViewModel()->ShowStoresCommand()->Execute(); }

}  // namespace brevinkart
