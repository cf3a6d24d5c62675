#include "app/pages/ProductDetailsPage.h"

#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <exception>
#include <stdexcept>
#include <utility>

#include "app/pages/ProductPageActions.h"
#include "app/pages/ProductPageLook.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "app/viewmodels/DocumentEntry.h"
#include "app/viewmodels/ProductSheetViewModel.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

using toolkit::ui::Named;

namespace {

QCoro::Task<void> Done() { co_return; }

}  // namespace

ProductDetailsPage::ProductDetailsPage(qint64 productId, QQuickItem* parent) : ProductDetailsPageBase(parent) {
    connect(ViewModel(), &ProductDetailsViewModel::TitleChanged, this, [this] { SetTitle(ViewModel()->Title()); });
    // Page grey behind the cards, also below them when the content ends above the bottom.
    SetBackgroundColor(ProductPageLook::PageGrey());
    productId_ = productId;
    SetBackButtonTitle(EmptyBackButtonTitle());
    // The load starts before the view tree is made: a product at hand is in the view model by
    // then, and the tree reads its values once instead of following every step of the load.
    toolkit::FireAndForget(Load());

    QQuickItem* tree = toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("ProductDetailsView.qml")),
        {Named(QStringLiteral("ContentStack"), contentStack_),
         Named(QStringLiteral("ItemContentView"), itemContentView_),
         Named(QStringLiteral("ImageGallery"), imageGallery_), Named(QStringLiteral("PriceLabel"), priceLabel_),
         Named(QStringLiteral("SecondPriceLabel"), secondPriceLabel_),
         Named(QStringLiteral("InfoValueLabel"), infoValueLabel_)});
    connect(tree, SIGNAL(actionClicked()), this, SLOT(actionClicked()));
    connect(tree, SIGNAL(descriptionToggled()), this, SLOT(descriptionToggled()));
    connect(tree, SIGNAL(relatedProductTapped(QVariant)), this, SLOT(relatedProductTapped(QVariant)));
    connect(tree, SIGNAL(keyValueItemTapped(QVariant)), this, SLOT(keyValueItemTapped(QVariant)));
    connect(tree, SIGNAL(showStores()), this, SLOT(showStores()));
    connect(tree, SIGNAL(openSection(int)), this, SLOT(openSection(int)));
    // The product loaded meanwhile shows at once; for one on its way the busy indicator turns.
    tree->setProperty(ViewModel()->IsLoaded() ? "contentShown" : "waiting", true);
}

QCoro::Task<void> ProductDetailsPage::Load() {
    if (loading_) co_return;
    loading_ = true;
    QPointer<ProductDetailsPage> self(this);
    const std::shared_ptr<ProductSheetViewModel> loader = ServiceResolver::Resolve<ProductSheetViewModel>();
    loader_ = loader;
    connect(loader.get(), &BaseViewModel::Error, this,
            [this](QObject* sender, const ViewModelErrorEventArgs& args) { OnViewModelError(sender, args); });
    loader->SetProductId(productId_);

    bool loaded = false;
    std::exception_ptr failure;
    try {
        QCoro::Task<bool> load = loader->LoadAsync();
        loaded = co_await std::move(load);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    loading_ = false;
    if (failure) std::rethrow_exception(failure);
    // False: the loader has raised Error, and the retry alert is on its way.
    if (!loaded) co_return;
    if (!loader->Product() || !loader->Details()) {
        // An empty page would offer nothing to do: the customer gets the retry alert instead.
        OnViewModelError(
            loader.get(),
            {StringResources::ErrorMessageText(),
             std::make_exception_ptr(std::logic_error("The product loaded without product or details")), QString()});
        co_return;
    }

    ProductDetailsViewModel& viewModel = *ViewModel();
    viewModel.SetProduct(loader->Product());
    viewModel.SetDetails(loader->Details());
    viewModel.SetDetailValue(loader->DetailValue());
    if (!loader->DetailValue().isEmpty()) viewModel.SetHasDetailValue(true);
    if (productpage::ShouldLoadRelatedProducts(viewModel.Product().get()))
        toolkit::FireAndForget(viewModel.LoadRelatedProducts());
    toolkit::FireAndForget(viewModel.FindCategoryEntryAsync());
    // One read of the customer's store for both: nothing can choose another in between.
    const std::optional<int> store = viewModel.StoredStoreNumber();
    viewModel.LoadSelectedStore(store);
    viewModel.BuildDocumentList();
    viewModel.UpdateStatusText();
    toolkit::FireAndForget(RefreshStateAsync(store));
    // Loaded before the page first shows: its first appearing finds the stock just refreshed.
    refreshedBeforeShown_ = !IsAppeared();
    viewModel.SetIsLoaded(true);
    // A load that finished while the page was being made has no view tree yet: the tree shows
    // the content from the start.
    if (Content()) Content()->setProperty("contentShown", true);
    BuildRestWhenDrawn();
}

void ProductDetailsPage::BuildRestWhenDrawn() {
    if (!Content() || restRequested_ || !contentStack_->isVisible() || !IsAppeared()) return;
    QQuickWindow* shown = window();
    if (!shown) {
        // Nothing is drawn: nothing to wait for.
        restRequested_ = true;
        Content()->setProperty("restBuilt", true);
        return;
    }
    // After the frame that shows the top of the page, and outside of its drawing.
    restRequested_ = true;
    QPointer<QQuickItem> tree(Content());
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(shown, &QQuickWindow::frameSwapped, this, [tree, once] {
        QObject::disconnect(*once);
        QTimer::singleShot(0, tree, [tree] { tree->setProperty("restBuilt", true); });
    });
    shown->update();
}

QCoro::Task<void> ProductDetailsPage::RefreshStateAsync() {
    return RefreshStateAsync(ViewModel()->StoredStoreNumber());
}

QCoro::Task<void> ProductDetailsPage::RefreshStateAsync(std::optional<int> store) {
    QPointer<ProductDetailsViewModel> viewModel(ViewModel());
    QCoro::Task<void> refresh = viewModel->RefreshStoreData(store);
    co_await std::move(refresh);
    if (viewModel) viewModel->UpdateStatusText();
}

bool ProductDetailsPage::IsDescriptionExpanded() const { return Content()->property("descriptionExpanded").toBool(); }

void ProductDetailsPage::ToggleDescription() {
    Content()->setProperty("descriptionExpanded", !IsDescriptionExpanded());
}

QCoro::Task<void> ProductDetailsPage::OnActionButtonClickedAsync() {
    QCoro::Task<void> add = productpage::AddToListAsync(*this, *ViewModel(), StringResources::ProductActionToastText());
    co_await std::move(add);
}

QCoro::Task<void> ProductDetailsPage::OnRelatedProductTappedAsync(QVariant item) {
    const std::optional<qint64> id = productpage::TappedProductId(item);
    if (!id || openingRelated_) co_return;
    QPointer<ProductDetailsPage> self(this);
    openingRelated_ = true;
    std::exception_ptr failure;
    try {
        QCoro::Task<void> open = productpage::OpenProductInPlaceAsync(*this, *this, *id);
        co_await std::move(open);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) openingRelated_ = false;
    if (failure) std::rethrow_exception(failure);
}

void ProductDetailsPage::OnKeyValueItemTapped(const QVariant& item) {
    if (!item.isValid() || item.metaType() != QMetaType::fromType<DocumentEntry>()) return;
    toolkit::FireAndForget(ViewModel()->OpenDocumentAsync(item.value<DocumentEntry>()));
}

void ProductDetailsPage::OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
    ProductDetailsPageBase::OnViewModelError(sender, args);
    QPointer<ProductDetailsPage> self(this);
    PostRetryAlert(
        *this, args, [self]() -> QCoro::Task<void> { return self ? self->Load() : Done(); },
        [self]() -> QCoro::Task<void> {
            if (self) toolkit::FireAndForget(self->Navigation().PopAsync());
            return Done();
        });
}

QCoro::Task<void> ProductDetailsPage::TrackPageView(QMap<QString, QString> properties) {
    properties.insert(ProductIdKey, QString::number(productId_));
    return ProductDetailsPageBase::TrackPageView(std::move(properties));
}

void ProductDetailsPage::OnAppearing() {
    SetPageName(AnalyticsPageName);
    ProductDetailsPageBase::OnAppearing();
    // The customer may have chosen another store while another page covered this one.
    // (A page that loaded before it first showed has that store's stock already, unless the fetch
    // failed: then it asks again.)
    const bool fresh = std::exchange(refreshedBeforeShown_, false) && ViewModel()->HasStockOfStore();
    if (ViewModel()->IsLoaded() && !fresh) toolkit::FireAndForget(RefreshStateAsync());
    BuildRestWhenDrawn();
}

void ProductDetailsPage::OnDisappearing() {
    ProductDetailsPageBase::OnDisappearing();
    if (ViewModel()->IsStoreListShown()) ViewModel()->SetIsStoreListShown(false);
}

void ProductDetailsPage::actionClicked() { toolkit::FireAndForget(OnActionButtonClickedAsync()); }

void ProductDetailsPage::descriptionToggled() { ToggleDescription(); }

void ProductDetailsPage::relatedProductTapped(const QVariant& item) {
    toolkit::FireAndForget(OnRelatedProductTappedAsync(item));
}

void ProductDetailsPage::keyValueItemTapped(const QVariant& item) { OnKeyValueItemTapped(item); }

void ProductDetailsPage::showStores() { ViewModel()->ShowStoresCommand()->Execute(); }

void ProductDetailsPage::openSection(int row) {
    ProductDetailsViewModel& viewModel = *ViewModel();
    toolkit::Command* const commands[] = {viewModel.OpenFeaturePage16Command(), viewModel.OpenFeaturePage20Command(),
                                          viewModel.OpenFeaturePage07Command(), viewModel.OpenFeaturePage18Command(),
                                          viewModel.OpenFeaturePage06Command(), viewModel.OpenFeaturePage19Command(),
                                          viewModel.OpenFeaturePage08Command()};
    if (row < 1 || row > 7) return;
    commands[row - 1]->Execute();
}

}  // namespace brevinkart
