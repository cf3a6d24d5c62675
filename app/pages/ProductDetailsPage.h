#pragma once

#include <QCoroTask>
#include <QMap>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "app/pages/ProductDetailsPageBase.h"

namespace brevinkart {

class ProductSheetViewModel;

// One product on a single scrolling page: category path, gallery, rating and prices, price note
// and badges, the two extra price lists, the add-to-list button, the stock at the customer's
// store, the documents, an expandable description, the variants and a link row per section the
// product has. Everything is bound to its ProductDetailsViewModel.
//
// The page loads the product itself: each Load takes a new ProductSheetViewModel from the
// container and, once it answers with product and details, copies them into the view model,
// prepares it, marks it loaded and swaps the busy view for the content. A failed load (or one
// that answers without product or details) shows the retry alert: retry loads again, dismiss
// goes back. A Load while one runs, and a variant tap while one opens, do nothing.
//
// This is the product page by id: every link of the app that opens a product opens this page
// (the page factory's CreateProductPage). UI thread.
class ProductDetailsPage : public brevinkart::ProductDetailsPageBase {
    Q_OBJECT

public:
    // The page's name in analytics, and the key of its one page-view property.
    static inline const QString AnalyticsPageName = QStringLiteral("ProductDetails");
    static inline const QString ProductIdKey = QStringLiteral("product_id");

    explicit ProductDetailsPage(qint64 productId, QQuickItem* parent = nullptr);

    qint64 ProductId() const { return productId_; }
    // The loader of the last Load.
    ProductSheetViewModel* Loader() const { return loader_.get(); }
    bool IsDescriptionExpanded() const;

    // The first load and the alert's retry.
    QCoro::Task<void> Load();
    QCoro::Task<void> OnActionButtonClickedAsync();
    // Switches the description between collapsed (100 high, one line cut at its end) and expanded.
    void ToggleDescription();
    QCoro::Task<void> OnRelatedProductTappedAsync(QVariant item);
    void OnKeyValueItemTapped(const QVariant& item);

    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override;
    QCoro::Task<void> TrackPageView(QMap<QString, QString> properties) override;

public Q_SLOTS:
    // The view tree's signals.
    void actionClicked();
    void descriptionToggled();
    void relatedProductTapped(const QVariant& item);
    void keyValueItemTapped(const QVariant& item);
    void showStores();
    // Section link row 1 to 7: texts, reviews, questions, similar, accessories, bought together,
    // videos.
    void openSection(int row);

protected:
    void OnAppearing() override;
    void OnDisappearing() override;

private:
    // Refreshes the stock of the customer's store (`store`, when the caller has read it).
    QCoro::Task<void> RefreshStateAsync();
    QCoro::Task<void> RefreshStateAsync(std::optional<int> store);
    // Builds what lies below the first screen once the loaded page is on screen: after its next
    // frame when it is in a window, at once when it is not.
    void BuildRestWhenDrawn();

    QQuickItem* contentStack_ = nullptr;
    QQuickItem* itemContentView_ = nullptr;
    QQuickItem* imageGallery_ = nullptr;
    QQuickItem* priceLabel_ = nullptr;
    QQuickItem* secondPriceLabel_ = nullptr;
    QQuickItem* infoValueLabel_ = nullptr;
    // Whether the part below the first screen is built or on its way.
    bool restRequested_ = false;
    // Whether the last load refreshed the stock before the page first appeared.
    bool refreshedBeforeShown_ = false;
    qint64 productId_ = -1;
    std::shared_ptr<ProductSheetViewModel> loader_;
    bool loading_ = false;
    bool openingRelated_ = false;
};

}  // namespace brevinkart
