/*
 * Shows the entries of one category and opens the next page when an entry is tapped. The
 * constructor gives the view model its id, builds the view tree and connects the two; each
 * appearing then asks for a load, which is skipped once the data is there. A tap leads either to a
 * product search, built by RequestFor, or to another category page. Load errors end in an alert
 * whose answers load again or leave the page.
 */
#include "app/pages/CategoryPage.h"

#include <QLocale>
#include <QPointer>

#include "app/shell/AppConstants.h"
#include "app/shell/AppLog.h"
#include "app/shell/ui/PageRoutines.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/text/Format.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

namespace {

// The log's spelling of a category clause.
const QString LogFind = QStringLiteral("@category=");
const QString LogReplace = QStringLiteral("category:");

}  // namespace

CategoryPage::CategoryPage(int categoryId, QQuickItem* parent) : CategoryPageBase(parent) {
    // Before the view tree, so that its bindings find the id set.
    ViewModel()->SetCategoryId(categoryId);
    QQuickItem* root = toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("CategoryPage.qml")),
        {toolkit::ui::Named(QStringLiteral("EntryList"), entryList_)});
    // The signal is declared in QML and has no C++ member to point to, so it is connected by name
    // and a mismatch shows only at run time.
    connect(root, SIGNAL(entryTapped(QVariant)), this, SLOT(entryTapped(QVariant)));
    SetTitle(ViewModel()->Title());
    // The signal reports later changes only, which is why the title is also set once directly
    // above.
    connect(ViewModel(), &CategoryViewModelA::TitleChanged, this, [this] { SetTitle(ViewModel()->Title()); });
    log_ = ServiceResolver::TryResolve<AppLog>();
    // A log of its own keeps log_ from being null, as the tap handler uses it without a check.
    if (!log_) log_ = std::make_shared<AppLog>();
}

SearchRequest CategoryPage::RequestFor(const CategoryEntry& entry) {
    SearchRequest request;
    request.Query = toolkit::Format(QLocale::c(), AppConstants::CategoryQueryFormat, QString::number(entry.Id));
    request.Title = entry.Name;
    request.SearchType = 0;
    if (entry.ParentId == RootCategoryId) request.IsCategoryRoot = true;
    // Comes last so that it replaces the query built from the id; such an entry can still be
    // marked as a category root.
    if (entry.Id == AllProductsEntryId) request.Query = entry.QueryText;
    return request;
}

// Works on a copy, since replace changes the string in place: "@category=12" becomes
// "category:12", at every occurrence.
QString CategoryPage::LogTextFor(const CategoryEntry& entry) {
    QString text = entry.QueryText;
    return text.replace(LogFind, LogReplace);
}

void CategoryPage::OnAppearing() {
    CategoryPageBase::OnAppearing();
    SetBackButtonTitle(EmptyBackButtonTitle());
    Load();
}

void CategoryPage::Load() {
    if (!ViewModel()->IsLoaded()) ViewModel()->Load();
}

QCoro::Task<void> CategoryPage::TrackPageView(QMap<QString, QString> properties) {
    properties.insert(CategoryIdKey, QString::number(ViewModel()->CategoryId()));
    return CategoryPageBase::TrackPageView(std::move(properties));
}

void CategoryPage::OnEntryTapped(const QVariant& item) {
    if (ViewModel()->IsBusy()) return;
    // value() would turn a variant of another type into a default entry, and the tap would open a
    // wrong page.
    if (item.metaType() != QMetaType::fromType<CategoryEntry>()) return;
    const CategoryEntry entry = item.value<CategoryEntry>();
    // Cleared on every tap, so the same row can be tapped again after coming back.
    entryList_->setProperty("currentIndex", -1);

    // Creation is only prepared here, so the search request and its log line come about when the
    // navigation calls the function. The entry is captured by value because the navigation may go
    // on after this method has returned.
    std::function<toolkit::ui::Page*()> create;
    if (entry.Kind == ProductListKind) {
        create = [this, entry]() -> toolkit::ui::Page* {
            const SearchRequest request = RequestFor(entry);
            log_->Log(3, AppConstants::CategoryLogTag, LogTextFor(entry));
            return ServiceResolver::Resolve<IPageFactory>()->CreateProductSearchPage(request).Page;
        };
    } else {
        create = [entry]() -> toolkit::ui::Page* {
            return ServiceResolver::Resolve<IPageFactory>()->CreateCategoryPage(entry.Id).Page;
        };
    }
    toolkit::FireAndForget(NavigateOnTapAsync(*this, *ViewModel(), *entryList_, std::move(create)));
}

void CategoryPage::OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
    CategoryPageBase::OnViewModelError(sender, args);
    // The alert can be answered after the page is gone; the guarded pointer is then null and both
    // answers do nothing.
    QPointer<CategoryPage> self(this);
    PostRetryAlert(
        *this, args,
        [self]() -> QCoro::Task<void> {
            if (self) self->Load();
            co_return;
        },
        [self]() -> QCoro::Task<void> {
            // Not awaited: the page may go with the pop.
            if (self) toolkit::FireAndForget(self->Navigation().PopAsync(true));
            co_return;
        });
}

}  // namespace brevinkart
