/*
 * Holds the paging that product sections share: it checks the guards, awaits the derived
 * FetchPageAsync and only then updates its own state. The token is stored after success alone, so
 * a call that follows a failure asks for the same page again.
 */
#include "app/viewmodels/ProductEntrySectionViewModel.h"

#include <QPointer>

#include "app/shell/StringResources.h"

namespace brevinkart {

ProductEntrySectionViewModel::ProductEntrySectionViewModel(QObject* parent) : BaseViewModel(parent) {}

QCoro::Task<bool> ProductEntrySectionViewModel::LoadDetailAsync() {
    // Without a next token the service would answer the first page again, and the list would
    // show every entry twice.
    if (IsBusy() || hasReachedEnd_) co_return false;
    BusyScope busy(*this);
    QPointer<ProductEntrySectionViewModel> self(this);
    // The failure is carried out of the handler so that the check of self comes before RaiseError,
    // which needs a living object.
    std::exception_ptr failure;
    QString next;
    try {
        if (!details_) throw std::logic_error("A product section loads only after it has its product's details");
        const std::shared_ptr<IApiServiceA> api = OverrideService();
        QCoro::Task<QString> fetch = FetchPageAsync(*api, details_->SectionProductId(), pageToken_);
        next = co_await std::move(fetch);
    } catch (...) {
        failure = std::current_exception();
    }
    // The object may have been destroyed during the wait; from here on members are touched.
    if (!self) co_return false;
    if (failure) {
        RaiseError({StringResources::ErrorMessageText(), failure, {}});
        co_return false;
    }
    pageToken_ = next;
    if (next.isEmpty()) SetProperty(hasReachedEnd_, true, &ProductEntrySectionViewModel::HasReachedEndChanged);
    OnPageLoaded();
    co_return true;
}

}  // namespace brevinkart
