/*
 * Creates a named product list, either empty or as a copy of a shared one. LoadSharedListAsync
 * switches to shared mode and fills sharedList_ and sharedProducts_; SaveAsync then checks the
 * name, writes through CopyToListAsync or creates the empty list, makes the name current and
 * closes the page. In shared mode a save needs a finished load first. The coroutines that touch
 * members after an await hold a QPointer to this object and stop once it is gone.
 */
#include "app/viewmodels/FeatureViewModel04.h"

#include <stdexcept>

#include "app/shell/AppConstants.h"
#include "app/shell/CurrentListService.h"
#include "app/shell/LogService.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/ProductListFetch.h"
#include "core/services/IApiServiceA.h"
#include "core/services/IProductListService.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/messaging/MessagingCenter.h"

namespace brevinkart {

FeatureViewModel04::FeatureViewModel04(QObject* parent)
    : BaseViewModel(parent),
      currentList_(ServiceResolver::Resolve<CurrentListService>()),
      productLists_(ServiceResolver::Resolve<IProductListService>()),
      api_(ServiceResolver::Resolve<IApiServiceA>()),
      entryText_(QLatin1String("")) {
    saveCommand_ = new toolkit::Command([this](const QVariant& name) { return SaveAsync(name.toString()); }, this);
    closeCommand_ = new toolkit::Command([this] { return CloseAsync(); }, this);
    showNameInputCommand_ = new toolkit::Command(
        [this] {
            if (ShowNameInputAction) ShowNameInputAction();
        },
        this);
}

FeatureViewModel04::~FeatureViewModel04() = default;

void FeatureViewModel04::SetEntryText(const QString& value) {
    entryText_ = value;
    OnPropertyChanged(&FeatureViewModel04::EntryTextChanged);
}

void FeatureViewModel04::SetIsLoadingSharedList(bool value) {
    isLoadingSharedList_ = value;
    OnPropertyChanged(&FeatureViewModel04::IsLoadingSharedListChanged);
    OnPropertyChanged(&FeatureViewModel04::IsNotLoadingSharedListChanged);
}

QCoro::Task<void> FeatureViewModel04::LoadSharedListAsync(QString identifier) {
    QPointer<FeatureViewModel04> self(this);
    SetIsLoadingSharedList(true);
    // Nothing sets this back to false, so after a failed load SaveAsync raises an error instead of
    // creating an empty list under the name.
    sharedMode_ = true;
    // Until this load succeeds there is nothing to save, not even an earlier load's list.
    sharedList_.reset();
    sharedProducts_.reset();
    try {
        // The local copy keeps the service alive while the request is suspended.
        auto lists = productLists_;
        std::shared_ptr<DataRecord16> shared = co_await lists->GetSharedListAsync(identifier);
        if (!self) co_return;
        if (!shared) throw std::runtime_error("The web service has no shared list of that identifier");
        QList<qint64> numbers;
        for (const auto& entry : shared->SharedEntries)
            if (entry) numbers.append(entry->ProductId);
        // Products that cannot be fetched leave the list unloaded: saving it would save nothing.
        auto fetch = FetchCurrentProductsAsync(api_, numbers, 0);
        const ProductList products = co_await std::move(fetch);
        if (!self) co_return;
        // Both are stored together, after the last await, so SaveAsync finds either the complete
        // pair or neither while a load is under way.
        sharedList_ = shared;
        sharedProducts_ = products;
        SetIsLoadingSharedList(false);
        Log().TrackEvent(AnalyticsEventCategory::List, OpenSharedActionText, identifier, std::nullopt);
        Q_EMIT SharedListLoaded(this, SingleValueItem{shared->Info2});
    } catch (...) {
        // The handler also runs when the page went away during a request; then there is no flag to
        // reset and nobody to tell.
        if (self) {
            SetIsLoadingSharedList(false);
            RaiseError({StringResources::ErrorMessageText(), std::current_exception(), {}});
        }
    }
}

void FeatureViewModel04::loadSharedList(const QString& identifier) {
    // The task can be left unawaited because LoadSharedListAsync turns failed requests into Error
    // itself. It takes the identifier by value, so the text outlives this call's reference.
    toolkit::FireAndForget(LoadSharedListAsync(identifier));
}

std::optional<int> FeatureViewModel04::SharedQuantity(qint64 productId) const {
    if (!sharedList_) return std::nullopt;
    // The first matching entry wins: with entries of quantity 2 and 5 for the same product the
    // result is 2.
    for (const auto& entry : sharedList_->SharedEntries)
        if (entry && entry->ProductId == productId) return entry->Quantity;
    return std::nullopt;
}

QCoro::Task<void> FeatureViewModel04::SaveAsync(QString name) {
    QPointer<FeatureViewModel04> self(this);
    auto lists = productLists_;
    // The name is checked before anything is written, so a taken name leaves the lists, the
    // current list and the page as they were.
    const bool taken = co_await lists->ContainsAsync(name);
    if (!self) co_return;
    if (taken) {
        if (ShowWarningAction) ShowWarningAction();
        co_return;
    }
    if (sharedMode_) {
        // Nothing is written unless every product can be saved with its shared quantity.
        QString problem;
        if (!sharedList_ || !sharedProducts_) {
            problem = QStringLiteral("the shared list is not loaded yet");
        } else {
            // This pass runs before any write because CopyToListAsync stores one product at a time
            // and does not take back earlier ones. It tests whether an entry exists, not its
            // amount, so a shared quantity of 0 passes.
            for (const auto& product : *sharedProducts_)
                if (!product || !SharedQuantity(product->Id))
                    problem = QStringLiteral("a product of the shared list has no shared entry");
        }
        if (!problem.isEmpty()) {
            RaiseError(
                {StringResources::ErrorMessageText(),
                 std::make_exception_ptr(std::logic_error("Cannot save the shared list: " + problem.toStdString())),
                 {}});
            co_return;
        }
        co_await CopyToListAsync(name);
        if (!self) co_return;
        toolkit::MessagingCenter::Send(this, AppConstants::ReloadMessage);
    } else {
        const std::shared_ptr<ProductListEntry> noEntry;  // creates the empty list
        co_await lists->AddOrIncrementAsync(noEntry, name);
        if (!self) co_return;
    }
    // Reached only after the writes succeeded; if one of them throws, the current list stays the
    // same and the page stays open.
    currentList_->SetCurrentListName(name);
    co_await CloseAsync();
}

QCoro::Task<void> FeatureViewModel04::CopyToListAsync(QString name) {
    QPointer<FeatureViewModel04> self(this);
    auto lists = productLists_;
    // Iterating over a copy keeps the loop valid if a new load resets sharedProducts_ during one
    // of the awaits. Without loaded products the copy is empty and nothing is written.
    const auto products = sharedProducts_.value_or(ProductList());
    for (const auto& product : products) {
        // Each write suspends, so the object is tested again before SharedQuantity reads its
        // members. If it is gone, the copying stops and the products already stored remain.
        if (!self) co_return;
        const auto quantity = SharedQuantity(product ? product->Id : 0);
        if (!quantity) throw std::logic_error("CopyToListAsync: a product of the shared list has no shared entry");
        auto entry = std::make_shared<ProductListEntry>();
        entry->Product = product;
        entry->Quantity = *quantity;
        co_await lists->AddOrIncrementAsync(entry, name);
    }
}

QCoro::Task<void> FeatureViewModel04::CloseAsync() {
    INavigationWrapper* navigation = Navigation();
    // The exception goes to the awaiting caller. When that is SaveAsync, the list has already been
    // saved and made current.
    if (!navigation) throw std::logic_error("FeatureViewModel04: no navigation to close the page with");
    co_await navigation->PopAsync(true);
}

}  // namespace brevinkart
