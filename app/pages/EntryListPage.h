#pragma once

#include <QAbstractItemModel>
#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <type_traits>
#include <utility>

#include "app/pages/ActivatableTab.h"
#include "app/pages/EntryListControl.h"
#include "app/pages/SectionLoad.h"
#include "app/shell/ui/PageRoutines.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

// What the two entry list pages of a product (reviews, questions) do alike; each page is
// `class X : public EntryListPage<XBase>` over its thin base, with its own view tree, title and
// entry list. The entries come a page at a time: the first page when the section first
// appears (or its tab is first activated), each further page when the last entry shown comes
// into view while the view model holds the next page's token and is not busy. A tapped card
// stays unselected and opens nothing.
//
// A view-model failure shows the retry alert: retry loads what failed (the first page, or the
// next page once the first is in); dismiss goes back one page on the page's navigation (from a
// tab, the whole product page).
//
// The view tree names `busyIndicator` and `entryList` (a ListView), and declares a
// `control` property (EntryListControl) that the page sets. UI thread.
template <class Base>
class EntryListPage : public Base, public ActivatableTab {
public:
    using ViewModelType = std::remove_pointer_t<decltype(std::declval<const Base&>().ViewModel())>;

    // The first page, once (SectionLoad); returns at once.
    void Load() { load_->Run(); }
    void OnTabActivated() override { Load(); }
    // The view tree goes here rather than in the page base: its rows call this page's own part
    // through `control` as they are made, and must not reach it once that part is gone.
    ~EntryListPage() override { delete this->Content(); }
    // Row `row` of the list is about to be shown.
    void OnEntryAppearing(int row) { toolkit::FireAndForget(LoadMoreAsync(row)); }
    // A card was tapped: the list keeps no selection.
    void OnEntryTapped() { list_->setProperty("currentIndex", -1); }

    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override {
        Base::OnViewModelError(sender, args);
        QPointer<EntryListPage> self(this);
        PostRetryAlert(
            *this, args, [self] { return self ? self->RetryAsync() : Nothing(); },
            [self] { return GoBackAsync(self); });
    }

    QQuickItem* BusyIndicator() const { return busy_; }
    QQuickItem* EntryList() const { return list_; }
    EntryListControl* Control() const { return control_; }

protected:
    // `entries` is the view model's entry model.
    EntryListPage(const QString& viewTreeFile, const QString& title,
                  QAbstractItemModel* (ViewModelType::*entries)() const, QQuickItem* parent)
        : Base(parent) {
        ViewModelType* viewModel = this->ViewModel();
        entries_ = (viewModel->*entries)();
        control_ = new EntryListControl(*entries_, this);
        load_ = new SectionLoad(
            *viewModel, [viewModel] { return viewModel->LoadDetailAsync(); }, this);
        QQuickItem* root = toolkit::ui::BuildViewTree(
            *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), viewTreeFile),
            {toolkit::ui::Named(QStringLiteral("busyIndicator"), busy_),
             toolkit::ui::Named(QStringLiteral("entryList"), list_)});
        control_->RowAppearing = [this](int row) { OnEntryAppearing(row); };
        control_->RowTapped = [this] { OnEntryTapped(); };
        root->setProperty("control", QVariant::fromValue(control_));
        this->SetTitle(title);
        this->SetBackButtonTitle(EmptyBackButtonTitle());
    }

    // Each appearing runs the first load; no page view is reported for a section.
    void OnAppearing() override { Load(); }

private:
    QCoro::Task<void> LoadMoreAsync(int row) {
        ViewModelType* viewModel = this->ViewModel();
        if (viewModel->IsBusy()) co_return;
        if (row < 0 || row != entries_->rowCount() - 1) co_return;
        if (viewModel->PageToken().isEmpty()) co_return;
        QCoro::Task<bool> load = viewModel->LoadDetailAsync();
        co_await std::move(load);
    }

    // Before the first page is in, the first page; afterwards the next one.
    QCoro::Task<void> RetryAsync() {
        if (!this->ViewModel()->IsLoaded()) return load_->RunAsync();
        return LoadMoreAsync(entries_->rowCount() - 1);
    }

    static QCoro::Task<void> GoBackAsync(QPointer<EntryListPage> page) {
        if (!page) co_return;
        QCoro::Task<toolkit::ui::Page*> pop = page->Navigation().PopAsync();
        co_await std::move(pop);
    }

    static QCoro::Task<void> Nothing() { co_return; }

    QAbstractItemModel* entries_ = nullptr;
    EntryListControl* control_ = nullptr;
    SectionLoad* load_ = nullptr;
    QQuickItem* busy_ = nullptr;
    QQuickItem* list_ = nullptr;
};

}  // namespace brevinkart
