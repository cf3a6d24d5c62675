#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "app/controls/ExtendedTabbedPage.h"
#include "app/viewmodels/ProductSheetViewModel.h"
#include "app/viewmodels/ViewModelErrorEventArgs.h"

namespace brevinkart {

class AnalyticsService;
class ProductOverviewPage;

// One product as a row of tabs. No link of the app opens it (the product page by id is
// ProductDetailsPage); the page factory's CreateProductTabbedPage makes it. The overview always
// and one tab per section the loaded product has content for, in the order questions, reviews, overview, texts,
// similar products, accessories, bought together, videos, with the overview current. Not a
// view-model page: it takes its loader (ProductSheetViewModel) from the container, shows the
// loader's title, builds its tabs after the load and reports its own page view.
//
// Section tabs come from IPageFactory and get the loaded details (the video tab the video
// addresses) before they are added; the overview gets Details, then Product. No tab is activated
// while the tabs are being added: the overview is added first and stays current, and a tab that
// becomes current later is activated (ActivatableTab). Each appearing of this page refreshes the
// overview's stock.
//
// A failed load shows the retry alert (retry loads again, dismiss goes back); a load that
// answers without product or details does the same, never an empty page. Tabs are built once.
// UI thread; the page owns its tabs and its loader.
class ProductTabbedPage : public brevinkart::controls::ExtendedTabbedPage {
    Q_OBJECT

public:
    // The page view reported once the tabs are there, and its one property.
    static inline const QString ProductPageViewName = QStringLiteral("ProductPage");
    static inline const QString ProductIdKey = QStringLiteral("product_id");

    explicit ProductTabbedPage(qint64 productId, QQuickItem* parent = nullptr);
    ~ProductTabbedPage() override;

    ProductSheetViewModel* ViewModel() const { return viewModel_.get(); }
    // The overview tab; none before the first successful load.
    ProductOverviewPage* OverviewPage() const;

    // Loads the product and builds the tabs; run by the constructor and by the alert's retry.
    QCoro::Task<void> BuildTabPages();

protected:
    void OnCurrentPageChanged() override;

private:
    void OnViewModelError(const ViewModelErrorEventArgs& args);
    void AddTabs();
    QCoro::Task<void> RefreshOverview();

    std::shared_ptr<ProductSheetViewModel> viewModel_;
    std::shared_ptr<AnalyticsService> analytics_;
    QPointer<ProductOverviewPage> overviewPage_;
    bool tabsBuilt_ = false;
};

}  // namespace brevinkart
