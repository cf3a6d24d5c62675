/*
 * Puts a saved product list on the screen and supplies the dialogs that its view model asks for.
 * The constructor builds the view tree, hooks three callbacks into the view model and starts
 * InitializeAsync, which connects the state signals, makes the toolbar items and begins the first
 * load. From then on ViewStateChanged drives the toolbar, while requests from callbacks and
 * messages are posted through PostToPage as coroutines that show a dialog and hand the answer back
 * to the view model. Message subscriptions last from OnAppearing to OnDisappearing. Since the page
 * can go away while a dialog is open, the coroutines that use it after an await hold it through a
 * QPointer.
 */
#include "app/pages/ProductListPage.h"

#include <map>

#include "app/shell/AppConstants.h"
#include "app/shell/EnumTextMap.h"
#include "app/shell/IconFiles.h"
#include "app/shell/StringResources.h"
#include "app/shell/TextPromptService.h"
#include "app/shell/ui/PageRoutines.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/Device.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/messaging/MessagingCenter.h"
#include "toolkit/text/Format.h"
#include "toolkit/ui/Alerts.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ToolbarItem.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

using toolkit::MessagingCenter;
using toolkit::ui::ToolbarItem;

namespace {

QString IconAddress(const QString& fileName) { return IconFiles::Url(fileName).toString(); }

// A task that is already finished, for callbacks that have to return a task when there is nothing
// left to wait for.
QCoro::Task<void> NoWork() { co_return; }

// Runs `work` on `page` from the UI thread's event loop, unless the page is gone by then.
template <typename Work>
void PostToPage(ProductListPage* page, Work work) {
    // The queued lambda holds a QPointer, which turns null when the page is destroyed, so a late
    // call does nothing. This covers only the start of `work`: a coroutine that uses the page
    // after its own first await has to check again.
    QPointer<ProductListPage> target(page);
    toolkit::Device::BeginInvokeOnMainThread([target, work] {
        if (target) toolkit::FireAndForget(work(*target));
    });
}

}  // namespace

ProductListPage::ProductListPage(const std::optional<QString>& listName, QQuickItem* parent)
    : ProductListPageBase(parent) {
    // The tree comes first because InitializeAsync, started at the end of the constructor, writes
    // to titleLabel_ before its first await.
    toolkit::ui::BuildViewTree(
        *this,
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("ProductListPageView.qml")),
        {toolkit::ui::Named(QStringLiteral("TitleLabel"), titleLabel_),
         toolkit::ui::Named(QStringLiteral("EmptyPanel"), emptyPanel_),
         toolkit::ui::Named(QStringLiteral("ListPanel"), listPanel_),
         toolkit::ui::Named(QStringLiteral("EntriesList"), entriesList_)});

    SetTitle(StringResources::ProductListPageTitle());
    ProductListViewModel* viewModel = ViewModel();
    // Set before InitializeAsync runs, since that copies the current list name into the title
    // label and then loads.
    if (listName) viewModel->SetCurrentListName(*listName);
    viewModel->ChooseListAction = [this](const QStringList& names) { ShowListChooser(names); };
    // Unlike its two neighbours this callback is not posted: the view model gets the task itself
    // and can await the yes or no.
    viewModel->ConfirmDeleteList = [this] { return ConfirmListActionAsync(); };
    viewModel->CameraPermissionDeniedAction = [this] {
        PostToPage(this, [](ProductListPage& page) { return page.ShowPermissionAlertAsync(); });
    };

    toolkit::FireAndForget(InitializeAsync());
}

ProductListPage::~ProductListPage() {
    // The view tree goes here, not in the page base: it reads this page's own properties and
    // calls its actions (`page` in the view tree and the list header), which must not be reached
    // once this part of the page is gone.
    delete Content();
    // Covers a page destroyed without a preceding OnDisappearing; the message handlers capture
    // `this`.
    UnsubscribeMessages();
    // The view model outlives this part of the page by a moment; it calls nothing of it.
    if (ProductListViewModel* viewModel = ViewModel()) {
        viewModel->ChooseListAction = {};
        viewModel->ConfirmDeleteList = {};
        viewModel->CameraPermissionDeniedAction = {};
    }
}

QUrl ProductListPage::EmptyListIcon() { return IconFiles::Url(IconFiles::EmptyListIcon); }

// A QCoro task starts running when it is called, so everything up to the await happens inside the
// constructor. The signals are connected and the toolbar items exist before LoadAsync starts, so a
// state change during the load finds both ready. Nothing here uses the page after the await, hence
// no QPointer.
QCoro::Task<void> ProductListPage::InitializeAsync() {
    ProductListViewModel* viewModel = ViewModel();
    connect(viewModel, &ProductListViewModel::ViewStateChanged, this, [this] { UpdateToolbarItems(); });
    connect(viewModel, &ProductListViewModel::ShareFailed, this, [this] { OnOperationFailed(); });
    CreateToolbarItems();
    titleLabel_->setProperty("text", viewModel->CurrentListName());
    auto load = viewModel->LoadAsync();
    co_await std::move(load);
}

// Only makes the items; UpdateToolbarItems decides which of them are in the bar. The member
// numbers are not the bar order of all six: the list items are sort, share and clear, and the page
// items scan and lists follow them.
void ProductListPage::CreateToolbarItems() {
    ProductListViewModel* viewModel = ViewModel();
    pageActionItem1_ = new ToolbarItem(StringResources::ToolbarScanText(), IconAddress(IconFiles::MenuIconKind12),
                                       viewModel->ScanCommand(), this);
    listActionItem1_ = new ToolbarItem(StringResources::ToolbarSortText(), IconAddress(IconFiles::SortIcon),
                                       viewModel->ShowSortOptionsCommand(), this);
    listActionItem2_ = new ToolbarItem(StringResources::ToolbarShareText(), IconAddress(IconFiles::ShareIcon),
                                       viewModel->ShareListCommand(), this);
    listActionItem3_ = new ToolbarItem(StringResources::ToolbarClearText(), IconAddress(IconFiles::TrashIcon),
                                       viewModel->ClearListCommand(), this);
    pageActionItem2_ = new ToolbarItem(StringResources::ToolbarListsText(), IconAddress(IconFiles::ListsIcon),
                                       viewModel->ChooseListCommand(), this);
    deleteListItem_ = new ToolbarItem(StringResources::ToolbarDeleteListText(), IconAddress(DeleteListIconFile),
                                      viewModel->DeleteListCommand(), this);
}

// Takes the trailing items out and adds them again, so that list items joining in between end up
// in front. With rows and a second list the bar reads sort, share, clear, scan, lists, delete;
// once the list is emptied it reads scan, lists, delete.
void ProductListPage::UpdateToolbarItems() {
    const ProductListViewModel* viewModel = ViewModel();
    // On the first call none of these items is in the bar yet, so the removal also has to accept
    // an absent item.
    RemoveToolbarItem(pageActionItem1_);
    RemoveToolbarItem(pageActionItem2_);
    RemoveToolbarItem(deleteListItem_);
    if (viewModel->IsEmpty()) {
        RemoveToolbarItem(listActionItem1_);
        RemoveToolbarItem(listActionItem3_);
        RemoveToolbarItem(listActionItem2_);
    }
    // Tested apart from IsEmpty: if the view model reports neither, the list items stay as they
    // are. The `contains` check keeps an item from being added twice when the state changes while
    // rows remain.
    if (viewModel->HasItems()) {
        for (ToolbarItem* item : {listActionItem1_, listActionItem2_, listActionItem3_})
            if (!ToolbarItems().contains(item)) AddToolbarItem(item);
    }
    AddToolbarItem(pageActionItem1_);
    AddToolbarItem(pageActionItem2_);
    // The last list is kept: the customer always has one to add to.
    if (viewModel->CanDeleteList()) AddToolbarItem(deleteListItem_);
}

void ProductListPage::OnAppearing() {
    ProductListPageBase::OnAppearing();
    SubscribeMessages();
    // Back from a page that may have changed the list (a product page, the store list). The first
    // showing follows the first load, which has just read the list.
    const bool again = hasAppeared_;
    // Set after `again` was read: the first showing sees false and skips the refresh, a return
    // from another page sees true.
    hasAppeared_ = true;
    ProductListViewModel* viewModel = ViewModel();
    if (again && !viewModel->IsScanning() && viewModel->IsReady()) toolkit::FireAndForget(viewModel->RefreshAsync());
}

// Once unsubscribed, a message sent while another page covers this one opens no dialog here.
void ProductListPage::OnDisappearing() {
    UnsubscribeMessages();
    ProductListViewModel* viewModel = ViewModel();
    if (viewModel->IsShowingSubPage()) viewModel->SetIsShowingSubPage(false);
}

// Each subscription passes this page's own view model as its source. The handlers ignore sender
// and text and only post a dialog, so the sender is not held up while the user decides.
void ProductListPage::SubscribeMessages() {
    QObject* source = ViewModel();
    MessagingCenter::Subscribe<QString>(
        this, AppConstants::ShowOptionsMessage,
        [this](QObject*, const QString&) {
            PostToPage(this, [](ProductListPage& page) { return page.ChooseSortOptionAsync(); });
        },
        source);
    MessagingCenter::Subscribe<QString>(
        this, AppConstants::ConfirmActionMessage,
        [this](QObject*, const QString&) {
            PostToPage(this, [](ProductListPage& page) { return page.ConfirmClearAsync(); });
        },
        source);
    MessagingCenter::Subscribe<QString>(
        this, AppConstants::ConfirmItemActionMessage,
        [this](QObject*, const QString&) {
            PostToPage(this, [](ProductListPage& page) { return page.ConfirmAddScannedAsync(); });
        },
        source);
}

// Runs from both OnDisappearing and the destructor, so it may find nothing subscribed. A message
// added to SubscribeMessages has to be added here too.
void ProductListPage::UnsubscribeMessages() {
    MessagingCenter::Unsubscribe(this, AppConstants::ShowOptionsMessage);
    MessagingCenter::Unsubscribe(this, AppConstants::ConfirmActionMessage);
    MessagingCenter::Unsubscribe(this, AppConstants::ConfirmItemActionMessage);
}

// Only asks; the deletion is left to the view model, which receives the answer. The page is not
// used after the await.
QCoro::Task<bool> ProductListPage::ConfirmListActionAsync() {
    const QString message = toolkit::Format(StringResources::ConfirmListActionFormat(), ViewModel()->CurrentListName());
    auto asking =
        DisplayAlert(QString(), message, StringResources::AcceptButtonText(), StringResources::CancelButtonText());
    const bool accepted = co_await std::move(asking);
    co_return accepted;
}

// The result is either empty or a valid position in `buttons`, so callers index their lists with
// it directly. With buttons A and B, Index 1 gives 1; Index -1 with the text B is looked up and
// also gives 1; a text that matches no button gives nothing.
QCoro::Task<std::optional<int>> ProductListPage::ChooseAsync(QString title, QStringList buttons) {
    toolkit::ui::AlertRequest request;
    request.Kind = toolkit::ui::AlertKind::ActionSheet;
    request.Title = std::move(title);
    request.Cancel = StringResources::CancelButtonText();
    // Copied, not moved, because the range check and the text lookup below still need the list.
    request.Buttons = buttons;
    auto shown = toolkit::ui::CurrentAlertPresenter().Present(std::move(request));
    const toolkit::ui::AlertAnswer answer = co_await std::move(shown);
    if (!answer.Accepted) co_return std::nullopt;
    if (answer.Index >= 0 && answer.Index < buttons.size()) co_return answer.Index;
    // A presenter that tells only the text: the first button that carries it.
    const auto position = buttons.indexOf(answer.Button);
    if (position < 0) co_return std::nullopt;
    co_return static_cast<int>(position);
}

void ProductListPage::ShowListChooser(const QStringList& names) {
    // The posted lambda runs after this call has returned, when the caller's list may no longer
    // exist, so it carries its own copy.
    QStringList copy = names;
    PostToPage(this, [copy](ProductListPage& page) { return page.ChooseListAsync(copy); });
}

QCoro::Task<void> ProductListPage::ChooseListAsync(QStringList names) {
    QPointer<ProductListPage> self(this);
    // The choices are a copy: the names given stay as they were.
    QStringList choices = names;
    choices.append(NewListPrefix + StringResources::NewListText());
    auto choosing = ChooseAsync(StringResources::ChooseListTitle(), choices);
    const std::optional<int> chosen = co_await std::move(choosing);
    if (!self || !chosen) co_return;
    // Compared with `names`, which lacks the extra entry. With two saved lists, positions 0 and 1
    // select a list and position 2 goes on to the prompt.
    if (*chosen < names.size()) {
        ViewModel()->SelectList(names.at(*chosen));
        co_return;
    }

    // The new-list entry: the prompt keeps asking until the name has an allowed length.
    auto prompt = ServiceResolver::Resolve<TextPromptService>();
    TextPromptService::Request request;
    request.Title = StringResources::NewListText();
    request.Message = StringResources::NewListPromptText();
    request.Accept = StringResources::AcceptButtonText();
    request.Cancel = StringResources::CancelButtonText();
    request.MinLength = NewListMinLength;
    request.MaxLength = NewListMaxLength;
    auto asking = prompt->PromptAsync(request);
    const std::optional<QString> name = co_await std::move(asking);
    // The page is checked again because it may have closed during the prompt; an empty `name`
    // means the user gave none.
    if (!self || !name) co_return;
    auto creating = ViewModel()->CreateList(*name);
    co_await std::move(creating);
}

// Builds two lists in step, the texts to show and the codes to store, because a code need not
// equal its position. If the codes were 2, 5 and 7, choosing the second text would store 5.
QCoro::Task<void> ProductListPage::ChooseSortOptionAsync() {
    QPointer<ProductListPage> self(this);
    QStringList texts;
    QList<int> codes;
    for (const auto& [code, text] : EnumTextMap::Texts()) {
        codes.append(code);
        texts.append(text);
    }
    auto choosing = ChooseAsync(StringResources::SortOptionsTitle(), texts);
    const std::optional<int> chosen = co_await std::move(choosing);
    if (!self || !chosen) co_return;
    ProductListViewModel* viewModel = ViewModel();
    // Stored before ApplySortAsync is started, so the new order is in place when the sorting
    // begins.
    viewModel->SetSortOption(codes.at(*chosen));
    toolkit::FireAndForget(viewModel->ApplySortAsync(true));
}

// The second step of clearing: the toolbar item runs ClearListCommand, and an accepted answer here
// runs ClearListConfirmedCommand.
QCoro::Task<void> ProductListPage::ConfirmClearAsync() {
    QPointer<ProductListPage> self(this);
    auto asking = DisplayAlert(StringResources::ConfirmActionTitle(), StringResources::ConfirmActionText(),
                               StringResources::AcceptButtonText(), StringResources::CancelButtonText());
    const bool accepted = co_await std::move(asking);
    if (self && accepted) ViewModel()->ClearListConfirmedCommand()->Execute();
}

QCoro::Task<void> ProductListPage::ConfirmAddScannedAsync() {
    QPointer<ProductListPage> self(this);
    // Asked only about a product the scan found.
    const std::shared_ptr<Product> product = ViewModel()->ScannedProduct();
    if (!product) co_return;
    // The local shared pointer keeps the product alive while the alert is open, even if the view
    // model drops its own.
    auto asking = DisplayAlert(product->Name, StringResources::ConfirmItemActionText(),
                               StringResources::AcceptButtonText(), StringResources::CancelButtonText());
    const bool accepted = co_await std::move(asking);
    if (self && accepted) ViewModel()->AddScannedProductCommand()->Execute();
}

QCoro::Task<void> ProductListPage::ShowPermissionAlertAsync() {
    auto showing = DisplayAlert(StringResources::PermissionAlertTitle(), StringResources::PermissionAlertMessage(),
                                StringResources::AlertOkText());
    co_await std::move(showing);
}

QCoro::Task<void> ProductListPage::ShowFailureAlertAsync() {
    auto showing = DisplayAlert(StringResources::ErrorAlertTitle(), StringResources::ErrorMessageText(),
                                StringResources::AcceptButtonText());
    co_await std::move(showing);
}

// A failed share gets a plain alert without retry, posted so that the ShareFailed signal returns
// first.
void ProductListPage::OnOperationFailed() {
    PostToPage(this, [](ProductListPage& page) { return page.ShowFailureAlertAsync(); });
}

void ProductListPage::OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
    ProductListPageBase::OnViewModelError(sender, args);
    QPointer<ProductListPage> self(this);
    // Retry calls LoadAsync and not InitializeAsync, which would connect the signals and make the
    // toolbar items a second time. Both callbacks hold the page weakly because the alert can
    // outlast it.
    PostRetryAlert(
        *this, args, [self] { return self ? self->ViewModel()->LoadAsync() : NoWork(); },
        [self] {
            if (self) toolkit::FireAndForget(self->Navigation().PopAsync());
            return NoWork();
        });
}

void ProductListPage::showStores() { ViewModel()->ShowStoresCommand()->Execute(); }

void ProductListPage::runEmptyListAction() { ViewModel()->GoBackCommand()->Execute(); }

}  // namespace brevinkart
