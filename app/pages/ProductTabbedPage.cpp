/*
 * Loads one product and turns it into a row of tabs chosen from what the loaded data contains. The
 * constructor connects the loader's signals, sets the product id and starts BuildTabPages, which
 * awaits the load, calls AddTabs and then reports the page view. AddTabs makes the pages first and
 * attaches them afterwards. The flag tabsBuilt_ parts the two phases: before it is set, a change
 * of the current page activates no tab, and once it is set, another run of BuildTabPages stops
 * before adding tabs.
 */
#include "app/pages/ProductTabbedPage.h"

#include <QJsonObject>
#include <QMap>
#include <exception>
#include <stdexcept>

#include "app/pages/ActivatableTab.h"
#include "app/pages/ProductOverviewPage.h"
#include "app/shell/AnalyticsService.h"
#include "app/shell/StringResources.h"
#include "app/shell/ThemeColors.h"
#include "app/shell/ui/PageRoutines.h"
#include "app/viewmodels/FeaturePage06ViewModel.h"
#include "app/viewmodels/FeaturePage07ViewModel.h"
#include "app/viewmodels/FeaturePage08ViewModel.h"
#include "app/viewmodels/FeaturePage16ViewModel.h"
#include "app/viewmodels/FeaturePage18ViewModel.h"
#include "app/viewmodels/FeaturePage19ViewModel.h"
#include "app/viewmodels/FeaturePage20ViewModel.h"
#include "app/viewmodels/IPageFactory.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/NavigationProxy.h"

namespace brevinkart {

namespace {

// The selected tab's tint of the product page.
const QColor kTabAccent(96, 175, 220);

// A finished task for the alert callbacks, which are plain lambdas and must return a task even
// when there is nothing to wait for.
QCoro::Task<void> Done() { co_return; }

// With `first` true the count decides on the reviews tab, with false on the questions tab.
int RatingCount(const Product& product, bool first) {
    // A product without a rating summary has no ratings of either kind.
    if (!product.Rating) return 0;
    return first ? product.Rating->Count1 : product.Rating->Count2;
}

// A missing key or a value that is not a number reads as 0: {"Count": 3} gives true, {"Count":
// "3"} gives false.
bool HasSectionRecords(const Product& product) {
    // Absent or not a record: no section records.
    return product.Info9.toObject().value(QStringLiteral("Count")).toInt() > 0;
}

// Makes a section tab through the factory, titles it and hands its view model the data.
template <class VM, class Give>
toolkit::ui::Page* SectionTab(CreatedPage<VM> created, const QString& title, Give give) {
    // Thrown before the page is touched; AddTabs catches it and lets go of the pages made so far.
    if (!created.Page) throw std::logic_error("The page factory made no section page");
    // Only a null string keeps the page's own title; an empty but non-null one would still be set.
    if (!title.isNull()) created.Page->SetTitle(title);
    if (created.ViewModel) give(*created.ViewModel);
    return created.Page;
}

}  // namespace

ProductTabbedPage::ProductTabbedPage(qint64 productId, QQuickItem* parent) : ExtendedTabbedPage(parent) {
    // The page's own look: white behind the tabs and in the bar, the tint of the selected tab.
    SetBackgroundColor(ThemeColors::PageBackground);
    SetTabBarColor(ThemeColors::PageBackground);
    SetTabColor(kTabAccent);
    SetPadding(QMarginsF());

    viewModel_ = ServiceResolver::Resolve<ProductSheetViewModel>();
    analytics_ = ServiceResolver::Resolve<AnalyticsService>();
    // Connected before the load starts, so that an error raised during the load reaches the retry
    // alert.
    connect(viewModel_.get(), &BaseViewModel::Error, this,
            [this](QObject*, const ViewModelErrorEventArgs& args) { OnViewModelError(args); });
    connect(viewModel_.get(), &ProductSheetViewModel::TitleChanged, this, [this] { SetTitle(viewModel_->Title()); });
    SetBindingContext(viewModel_.get());
    // TitleChanged covers later changes only, so the title the loader already has is taken over
    // here.
    SetTitle(viewModel_->Title());
    // The id has to be set before BuildTabPages, which loads without passing one.
    viewModel_->SetProductId(productId);
    toolkit::FireAndForget(BuildTabPages());
}

ProductTabbedPage::~ProductTabbedPage() = default;

ProductOverviewPage* ProductTabbedPage::OverviewPage() const { return overviewPage_; }

QCoro::Task<void> ProductTabbedPage::BuildTabPages() {
    // The page can be destroyed while the load runs. The weak pointer tells so afterwards, and the
    // local shared pointer keeps the loader alive until the coroutine ends.
    QPointer<ProductTabbedPage> self(this);
    const std::shared_ptr<ProductSheetViewModel> viewModel = viewModel_;
    QCoro::Task<bool> load = viewModel->LoadAsync();
    const bool loaded = co_await std::move(load);
    // False: busy with an earlier load, or failed (the loader has raised Error).
    if (!self || !loaded || tabsBuilt_) co_return;
    // AddTabs dereferences the product, so an incomplete answer ends here with the same alert as a
    // failed load. tabsBuilt_ is still false, so a retry can build the tabs.
    if (!viewModel->Product() || !viewModel->Details()) {
        OnViewModelError({StringResources::ErrorMessageText(),
                          std::make_exception_ptr(std::logic_error("The product loaded without product or details")),
                          QString()});
        co_return;
    }
    AddTabs();

    // Reported once the tabs stand, so that a failing report cannot leave the page without them.
    const std::shared_ptr<AnalyticsService> analytics = analytics_;
    QMap<QString, QString> properties{{ProductIdKey, QString::number(viewModel->ProductId())}};
    QCoro::Task<void> pageView = analytics->TrackPage(ProductPageViewName, properties);
    // No member is used after this wait, so the page is not checked again; the local pointer keeps
    // the service alive meanwhile.
    co_await std::move(pageView);
}

// Needs a loaded product and details, which BuildTabPages has checked.
void ProductTabbedPage::AddTabs() {
    const Product& product = *viewModel_->Product();
    const std::shared_ptr<ProductDetailsModel> details = viewModel_->Details();
    const std::shared_ptr<IPageFactory> pages = ServiceResolver::Resolve<IPageFactory>();

    auto* overview = new ProductOverviewPage();
    overview->SetContainer(this);
    overview->SetTitle(StringResources::ProductOverviewTitle());
    overview->ViewModel()->SetDetails(details);
    overview->ViewModel()->SetProduct(viewModel_->Product());

    // Made in this order, shown in another (below). A page made before a failure is let go.
    QList<toolkit::ui::Page*> made{overview};
    // A pointer that stays null means the product has no such section; the loops that attach the
    // tabs skip it.
    toolkit::ui::Page* texts = nullptr;
    toolkit::ui::Page* reviews = nullptr;
    toolkit::ui::Page* questions = nullptr;
    toolkit::ui::Page* similar = nullptr;
    toolkit::ui::Page* accessories = nullptr;
    toolkit::ui::Page* together = nullptr;
    toolkit::ui::Page* videos = nullptr;
    // Generic, because each section has its own view model type. Capturing by reference works
    // since SectionTab calls it at once.
    const auto giveDetails = [&details](auto& section) { section.SetDetails(details); };
    try {
        if (HasSectionRecords(product))
            made.append(
                texts = SectionTab(pages->CreateFeaturePage16(), StringResources::FeaturePage16Title(), giveDetails));
        if (RatingCount(product, true) > 0)
            made.append(
                reviews = SectionTab(pages->CreateFeaturePage20(), StringResources::FeaturePage20Title(), giveDetails));
        if (RatingCount(product, false) > 0)
            made.append(questions = SectionTab(pages->CreateFeaturePage07(), StringResources::FeaturePage07Title(),
                                               giveDetails));
        if (product.HasSectionB)
            made.append(
                similar = SectionTab(pages->CreateFeaturePage18(), StringResources::FeaturePage18Title(), giveDetails));
        if (product.HasSectionC)
            made.append(accessories = SectionTab(pages->CreateFeaturePage06(), StringResources::FeaturePage06Title(),
                                                 giveDetails));
        if (product.HasSectionA)
            made.append(together = SectionTab(pages->CreateFeaturePage19(), StringResources::FeaturePage19Title(),
                                              giveDetails));
        // This tab depends on the loader's list, not on a flag of the product.
        const QStringList media = viewModel_->DetailValue();
        if (!media.isEmpty())
            // The video tab keeps the title it gives itself.
            made.append(videos =
                            SectionTab(pages->CreateFeaturePage08(), QString(),
                                       [&media](FeaturePage08ViewModel& section) { section.SetDetailValue(media); }));
    } catch (...) {
        // None of these pages has been added to the tab row yet, so they are released here, the
        // overview included.
        for (toolkit::ui::Page* page : made) toolkit::ui::Page::Release(page);
        throw;
    }

    // The overview first, so that it is current from the start and no other tab is shown (and
    // activated) on the way; the others take their places around it.
    AddChild(overview);
    overviewPage_ = overview;
    // Each insertion pushes the overview one place right. With both tabs, questions goes to 0 and
    // reviews to 1, leaving the overview at 2; with reviews alone, it takes 0 and the overview 1.
    int position = 0;
    for (toolkit::ui::Page* left : {questions, reviews})
        if (left) InsertChild(position++, left);
    for (toolkit::ui::Page* right : {texts, similar, accessories, together, videos})
        if (right) AddChild(right);
    // Set only after the last tab is attached, so that page changes raised while adding return
    // early in OnCurrentPageChanged.
    tabsBuilt_ = true;
    // Connected once, as AddTabs does not run again after tabsBuilt_ is set; an appearance before
    // this point refreshes nothing.
    connect(this, &toolkit::ui::Page::Appearing, this, [this] { toolkit::FireAndForget(RefreshOverview()); });
    SetCurrentPage(overview);
}

// The overview's view model can go away during the refresh, so it is held weakly and the status
// text is updated only if it still exists.
QCoro::Task<void> ProductTabbedPage::RefreshOverview() {
    if (!overviewPage_) co_return;
    QPointer<ProductDetailsViewModel> viewModel(overviewPage_->ViewModel());
    QCoro::Task<void> refresh = viewModel->RefreshStoreData();
    co_await std::move(refresh);
    if (viewModel) viewModel->UpdateStatusText();
}

void ProductTabbedPage::OnCurrentPageChanged() {
    ExtendedTabbedPage::OnCurrentPageChanged();
    if (!tabsBuilt_) return;
    // The cast gives null for a tab that does not implement ActivatableTab, and such a tab is
    // simply shown.
    if (auto* tab = dynamic_cast<ActivatableTab*>(CurrentPage())) tab->OnTabActivated();
}

// The alert is answered later, when the page may be gone, so both callbacks hold it weakly and
// then do nothing. Retry runs the whole of BuildTabPages again.
void ProductTabbedPage::OnViewModelError(const ViewModelErrorEventArgs& args) {
    QPointer<ProductTabbedPage> self(this);
    PostRetryAlert(
        *this, args, [self]() -> QCoro::Task<void> { return self ? self->BuildTabPages() : Done(); },
        [self]() -> QCoro::Task<void> {
            // The pop runs detached, and the callback hands back a finished task without waiting
            // for it.
            if (self) toolkit::FireAndForget(self->Navigation().PopAsync());
            return Done();
        });
}

}  // namespace brevinkart
