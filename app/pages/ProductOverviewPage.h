#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

#include "app/pages/ActivatableTab.h"
#include "app/pages/ProductOverviewPageBase.h"

namespace brevinkart {

// The first tab of the tabbed product page: the product's rating and prices, price note and
// badges, the two extra price lists, the add-to-list and stock buttons, the stock at the
// customer's store, the product's variants, four information lines and its documents. All of it
// is bound to the ProductDetailsViewModel, which the tabbed page hands the product (Details, then
// Product) before the tab is shown.
//
// The first appearing prepares the view model once (related products unless the product's gate
// flag is set with an empty gate list, then the selected store, the documents and the status
// text) and marks it loaded; every appearing refreshes the stock. A tapped variant replaces the
// tabbed page (Container) by the variant's product page. Failures of the view model are only
// reported (the page base). UI thread.
class ProductOverviewPage : public brevinkart::ProductOverviewPageBase, public ActivatableTab {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pages are made by the page factory")

public:
    explicit ProductOverviewPage(QQuickItem* parent = nullptr);

    // The tabbed page this tab belongs to; it goes off the navigation stack when a variant opens.
    toolkit::ui::Page* Container() const { return container_; }
    void SetContainer(toolkit::ui::Page* container) { container_ = container; }

    // The add button: see productpage::AddToListAsync (the toast says ProductAddedText).
    QCoro::Task<void> OnAddClickedAsync();
    // A tapped variant row (a Product as a value): its product page in place of Container. Nothing
    // for an empty item, and nothing while an earlier variant is still being opened.
    QCoro::Task<void> OnVariantTappedAsync(QVariant item);
    // A tapped document row (a DocumentEntry as a value): the view model opens it.
    void OnDetailValueTapped(const QVariant& item);

public Q_SLOTS:
    // The view tree's signals.
    void addClicked();
    void variantTapped(const QVariant& item);
    void detailValueTapped(const QVariant& item);
    void showStores();

protected:
    void OnAppearing() override;

private:
    // The view model's stock refresh and then its status text.
    QCoro::Task<void> RefreshSectionsAsync();

    QPointer<toolkit::ui::Page> container_;
    bool openingVariant_ = false;
    QQuickItem* mainStack_ = nullptr;
    QQuickItem* itemContentA_ = nullptr;
    QQuickItem* itemContentB_ = nullptr;
    QQuickItem* headerGrid_ = nullptr;
    QQuickItem* priceLabel_ = nullptr;
    QQuickItem* secondPriceLabel_ = nullptr;
    QQuickItem* availabilityDetailLabel_ = nullptr;
};

}  // namespace brevinkart
