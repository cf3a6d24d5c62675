/*
 * Runs the add-to-list and open-in-place flows as coroutines whose page may be destroyed while
 * they wait. Each takes a QPointer to the page before its first await and tests it before using
 * the page again. The two plain functions beside them only judge a value, a product's gate or a
 * tapped row, and keep no state.
 */
#include "app/pages/ProductPageActions.h"

#include <QJsonArray>
#include <QPointer>
#include <exception>

#include "app/shell/AnalyticsService.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/NavigationWrapper.h"
#include "app/viewmodels/IPageFactory.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "core/entities/Product.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/device/IToastNotifier.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/Page.h"

namespace brevinkart::productpage {

bool ShouldLoadRelatedProducts(const Product* product) {
    if (!product) return false;
    // With the flag set, an empty list gives false and a list of one entry gives true; with the
    // flag clear the list is not looked at.
    return !product->Flag2 || !product->Info11.toArray().isEmpty();
}

QCoro::Task<void> AddToListAsync(toolkit::ui::Page& page, ProductDetailsViewModel& viewModel, QString addedText) {
    if (viewModel.IsBusy()) co_return;
    QPointer<toolkit::ui::Page> target(&page);
    // Read before the add suspends, so the toast names the product that was shown at the tap.
    const auto product = viewModel.Product();
    std::exception_ptr failure;
    try {
        QCoro::Task<void> add = viewModel.AddToListAsync();
        co_await std::move(add);
    } catch (...) {
        // Kept for after the handler, because co_await is not allowed inside a catch block.
        failure = std::current_exception();
    }
    if (failure) {
        ServiceResolver::Resolve<AnalyticsService>()->ReportError(failure, QStringLiteral("add to list"));
        if (!target) co_return;
        QCoro::Task<void> alert =
            target->DisplayAlert(StringResources::ErrorAlertTitle(), StringResources::ErrorMessageText(),
                                 StringResources::ErrorDismissText());
        co_await std::move(alert);
        co_return;
    }
    const QString title = product ? product->Name : QString();
    QCoro::Task<bool> toast = ServiceResolver::Resolve<toolkit::IToastNotifier>()->Notify(
        toolkit::ToastKind::Success, title, addedText, 2.0, QVariant(), true);
    co_await std::move(toast);
}

QCoro::Task<void> OpenProductInPlaceAsync(toolkit::ui::Page& page, toolkit::ui::Page& replaced, qint64 productId) {
    QPointer<toolkit::ui::Page> from(&page);
    QPointer<toolkit::ui::Page> old(&replaced);
    toolkit::ui::Page* created = ServiceResolver::Resolve<IPageFactory>()->CreateProductPage(productId).Page;
    NavigationWrapper navigation(page.Navigation());
    QCoro::Task<void> push = navigation.PushAsync(created);
    co_await std::move(push);
    // Either page may have been destroyed during the push; the stack is touched only while both
    // still exist.
    if (from && old) from->Navigation().RemovePage(old);
}

std::optional<qint64> TappedProductId(const QVariant& item) {
    // On another type value<Product>() could hand back a default-built product instead of failing,
    // so the type is compared first.
    if (!item.isValid() || item.metaType() != QMetaType::fromType<Product>()) return std::nullopt;
    return item.value<Product>().Id;
}

}  // namespace brevinkart::productpage
