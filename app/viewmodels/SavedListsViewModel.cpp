/*
 * Keeps the shown names in step with the list service and turns the page's commands into a current
 * list, a deletion or a new list page. Each reload runs LoadData: at construction, on the reload
 * message and when LinkedValue changes. The last route starts in the page opened by NewListAsync,
 * whose name change OnListPagePropertyChanged copies into LinkedValue. LoadData and
 * DeleteListAsync can outlast the view model, so they hold their services locally and test a
 * QPointer before touching members again.
 */
#include "app/viewmodels/SavedListsViewModel.h"

#include <stdexcept>

#include "app/shell/AppConstants.h"
#include "app/shell/CurrentListService.h"
#include "app/viewmodels/IPageFactory.h"
#include "app/viewmodels/ProductListViewModel.h"
#include "core/services/IProductListService.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/messaging/MessagingCenter.h"

namespace brevinkart {

SavedListsViewModel::SavedListsViewModel(QObject* parent)
    : BaseViewModel(parent),
      productLists_(ServiceResolver::Resolve<IProductListService>()),
      currentList_(ServiceResolver::Resolve<CurrentListService>()) {
    // Comes first because LoadData, started below, uses the collection without a null test.
    SetListNames(std::make_shared<NameCollection>());
    selectListCommand_ =
        new toolkit::Command([this](const QVariant& name) { return SelectListAsync(name.toString()); }, this);
    deleteListCommand_ =
        new toolkit::Command([this](const QVariant& name) { return DeleteListAsync(name.toString()); }, this);
    newListCommand_ = new toolkit::Command([this] { return NewListAsync(); }, this);

    // The message centre forgets a destroyed subscriber, so a reload never reaches a view model
    // that is gone.
    toolkit::MessagingCenter::Subscribe(this, AppConstants::ReloadMessage,
                                        [this](QObject*) { toolkit::FireAndForget(LoadData()); });
    connect(this, &ObservableBase::PropertyChanged, this, [this](const QString& name) {
        if (name == ReloadTriggerPropertyName) toolkit::FireAndForget(LoadData());
    });
    toolkit::FireAndForget(LoadData());
}

SavedListsViewModel::~SavedListsViewModel() {
    toolkit::MessagingCenter::Unsubscribe(this, AppConstants::ReloadMessage);
}

// The old adapter refers to the old collection, so both stay in locals until the change signal has
// gone out with the new model in place; the adapter then goes before the collection it reads.
void SavedListsViewModel::SetListNames(std::shared_ptr<NameCollection> names) {
    if (!names) throw std::invalid_argument("SavedListsViewModel: ListNames needs a collection");
    auto oldNames = std::move(listNames_);
    auto oldModel = std::move(listNamesModel_);
    listNames_ = std::move(names);
    listNamesModel_ = std::make_unique<toolkit::ListModelAdapter>(*listNames_);
    OnPropertyChanged(&SavedListsViewModel::ListNamesChanged);
    oldModel.reset();
}

QCoro::Task<void> SavedListsViewModel::LoadData() {
    QPointer<SavedListsViewModel> self(this);
    auto lists = productLists_;
    const ProductLists all = co_await lists->GetListsAsync();
    if (!self) co_return;
    while (!listNames_->IsEmpty()) listNames_->RemoveAt(listNames_->Count() - 1);
    // No suspension lies between emptying and refilling, so overlapping loads cannot mix their
    // names: the one that resumes later replaces what the other showed.
    for (auto it = all.keyBegin(); it != all.keyEnd(); ++it) listNames_->Add(*it);
    if (!listNames_->IsEmpty()) co_return;

    const QString name = currentList_->GetCurrentListName();
    const std::shared_ptr<ProductListEntry> noEntry;  // creates the list only
    co_await lists->AddOrIncrementAsync(noEntry, name);
    if (!self) co_return;
    // Another load may have shown it meanwhile.
    if (!listNames_->Contains(name)) listNames_->Add(name);
}

QCoro::Task<void> SavedListsViewModel::SelectListAsync(QString name) {
    // Stored before going back, so the name is in place when the page underneath shows again.
    currentList_->SetCurrentListName(name);
    INavigationWrapper* navigation = Navigation();
    if (!navigation) throw std::logic_error("SavedListsViewModel: no navigation to go back with");
    co_await navigation->PopAsync(true);
}

QCoro::Task<void> SavedListsViewModel::DeleteListAsync(QString name) {
    QPointer<SavedListsViewModel> self(this);
    auto lists = productLists_;
    // Held locally because the reset below runs even when the view model went during the deletion,
    // and whichever list was deleted.
    auto currentList = currentList_;
    co_await lists->DeleteListAsync(name);
    if (self) listNames_->Remove(name);
    currentList->ResetCurrentListName();
}

QCoro::Task<void> SavedListsViewModel::NewListAsync() {
    auto pages = ServiceResolver::Resolve<IPageFactory>();
    auto created = pages->CreateProductListPage(std::nullopt);
    INavigationWrapper* navigation = Navigation();
    if (!navigation) {
        // The page was not pushed, so no navigation takes it over and it is handed back here.
        pages->ReleasePage(created.Page);
        throw std::logic_error("SavedListsViewModel: no navigation to open the list page with");
    }
    if (created.ViewModel) {
        QPointer<QObject> watched(created.ViewModel);
        listPageViewModel_ = watched;
        // Connected before the push, so a name set while the page opens is not missed.
        connect(created.ViewModel, &ObservableBase::PropertyChanged, this,
                [this, watched](const QString& name) { OnListPagePropertyChanged(watched.data(), name); });
    }
    co_await navigation->PushAsync(created.Page, true);
}

void SavedListsViewModel::OnListPagePropertyChanged(QObject* sender, const QString& propertyName) {
    // Only the list page opened last counts: a change from an earlier one, or a null sender, is
    // dropped.
    if (propertyName != WatchedPropertyName || !sender || sender != listPageViewModel_) return;
    if (auto* listPage = qobject_cast<ProductListViewModel*>(sender)) SetLinkedValue(listPage->CurrentListName());
}

}  // namespace brevinkart
