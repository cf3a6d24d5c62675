#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "app/controls/ListItemEventArgs.h"
#include "app/controls/ProductListModel.h"
#include "app/controls/ProductListView.h"
#include "app/pages/ActivatableTab.h"
#include "app/pages/SectionLoad.h"
#include "app/shell/AnalyticsService.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/entities/Product.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/data/Command.h"
#include "toolkit/device/IToastNotifier.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

// What the three product list sections of a product (accessories, similar products, bought
// together) do alike; each page is `class X : public ProductListSectionPage<XBase>` over its
// thin base, with its own title; the view tree is one for all three.
//
// The list loads when the section first appears (or its tab is first activated) and not again
// once loaded. A tapped product opens its product page (the factory's product page by id),
// one at a time: a tap while the view model is busy is ignored, and the list is enabled and
// the view model idle again however the opening ends. The action of a swiped row adds that
// product to the current saved list and confirms it with a two-second toast only once the add
// has succeeded; a failed add shows the retry alert instead.
//
// A view-model failure shows the retry alert: retry runs the load again, dismiss goes back one
// page on the page's navigation (from a tab, the whole product page).
//
// The view tree names `busyIndicator` and `productList` (a ProductListView). UI thread.
template <class Base>
class ProductListSectionPage : public Base, public ActivatableTab {
public:
    using ViewModelType = std::remove_pointer_t<decltype(std::declval<const Base&>().ViewModel())>;

    static constexpr double ToastSeconds = 2;

    // The list, once (SectionLoad); returns at once.
    void Load() { load_->Run(); }
    void OnTabActivated() override { Load(); }

    void OnProductSelected(QObject* sender, const controls::ItemSelectedEventArgs& args) {
        if (args.Item.isNull()) return;
        ViewModelType* viewModel = this->ViewModel();
        if (viewModel->IsBusy()) return;
        const Product* product = controls::ProductListModel::ProductOf(args.Item);
        if (!product) return;
        auto* list = qobject_cast<QQuickItem*>(sender);
        const qint64 id = product->Id;
        toolkit::FireAndForget(NavigateOnTapAsync(*this, *viewModel, list ? *list : *list_, [id] {
            return ServiceResolver::Resolve<IPageFactory>()->CreateProductPage(id).Page;
        }));
    }

    void OnProductAction(QObject* /*sender*/, const controls::ItemActionEventArgs& args) {
        const Product* product = controls::ProductListModel::ProductOf(args.Item);
        if (!product) return;
        toolkit::FireAndForget(AddToListAsync(std::make_shared<Product>(*product)));
    }

    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override {
        Base::OnViewModelError(sender, args);
        QPointer<ProductListSectionPage> self(this);
        PostRetryAlert(
            *this, args, [self] { return self ? self->load_->RunAsync() : Nothing(); },
            [self] { return GoBackAsync(self); });
    }

    controls::ProductListView* ProductList() const { return list_; }
    QQuickItem* BusyIndicator() const { return busy_; }

protected:
    ProductListSectionPage(const QString& title, QQuickItem* parent) : Base(parent) {
        ViewModelType* viewModel = this->ViewModel();
        load_ = new SectionLoad(
            *viewModel, [viewModel] { return viewModel->LoadDetailAsync(); }, this);
        toolkit::ui::BuildViewTree(*this,
                                   toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"),
                                                              QStringLiteral("ProductListSectionView.qml")),
                                   {toolkit::ui::Named(QStringLiteral("busyIndicator"), busy_),
                                    toolkit::ui::Named(QStringLiteral("productList"), list_)});
        QObject::connect(
            list_, &controls::ProductListView::ItemSelected, this,
            [this](QObject* sender, const controls::ItemSelectedEventArgs& args) { OnProductSelected(sender, args); });
        QObject::connect(
            list_, &controls::ProductListView::ItemActionRequested, this,
            [this](QObject* sender, const controls::ItemActionEventArgs& args) { OnProductAction(sender, args); });
        this->SetTitle(title);
        this->SetBackButtonTitle(EmptyBackButtonTitle());
    }

    // Each appearing runs the first load; no page view is reported for a section.
    void OnAppearing() override { Load(); }

private:
    // The row's product becomes the view model's pick before the add runs, so the add and the
    // toast are about the same product.
    QCoro::Task<void> AddToListAsync(std::shared_ptr<Product> product) {
        QPointer<ProductListSectionPage> self(this);
        this->ViewModel()->SetSelectedProduct(product);
        std::exception_ptr failure;
        try {
            QCoro::Task<void> add = this->ViewModel()->AddToListCommand()->ExecuteAsync();
            co_await std::move(add);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        if (failure) {
            self->Analytics().ReportError(failure);
            PostRetryAlert(*self, ViewModelErrorEventArgs{StringResources::ErrorMessageText(), failure, {}},
                           [self, product] { return self ? self->AddToListAsync(product) : Nothing(); }, {});
            co_return;
        }
        const std::shared_ptr<toolkit::IToastNotifier> toasts = ServiceResolver::TryResolve<toolkit::IToastNotifier>();
        if (!toasts) co_return;
        QCoro::Task<bool> toast = toasts->Notify(toolkit::ToastKind::Success, product->Name,
                                                 StringResources::ProductAddedText(), ToastSeconds, QVariant(), true);
        co_await std::move(toast);
    }

    static QCoro::Task<void> GoBackAsync(QPointer<ProductListSectionPage> page) {
        if (!page) co_return;
        QCoro::Task<toolkit::ui::Page*> pop = page->Navigation().PopAsync();
        co_await std::move(pop);
    }

    static QCoro::Task<void> Nothing() { co_return; }

    SectionLoad* load_ = nullptr;
    QQuickItem* busy_ = nullptr;
    controls::ProductListView* list_ = nullptr;
};

}  // namespace brevinkart
