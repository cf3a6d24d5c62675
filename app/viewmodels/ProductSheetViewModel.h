#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/shell/ProductDetailsModel.h"
#include "app/viewmodels/BaseViewModel.h"
#include "core/entities/Product.h"

namespace brevinkart {

class SettingsStore;

// Loads one product for the customer's store and prepares it for the product pages: the product
// with its display prices and image addresses, its details model, its title, its media list and
// its unit price. Both product pages load through it and hand the results on. UI thread.
class ProductSheetViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QString title READ Title NOTIFY TitleChanged)
    Q_PROPERTY(QStringList detailValue READ DetailValue NOTIFY DetailValueChanged)
    Q_PROPERTY(brevinkart::ProductDetailsModel* details READ DetailsObject NOTIFY DetailsChanged)
    Q_PROPERTY(QString unitPriceText READ UnitPriceText NOTIFY UnitPriceTextChanged)

public:
    // The analytics action of a product view.
    static inline const QString ProductViewActionText = QStringLiteral("product_view");

    // Resolves the settings store and the campaign-badge setting when the container has them:
    // without a store the product is asked for without a store, without the setting no offer
    // gets the campaign mark.
    explicit ProductSheetViewModel(QObject* parent = nullptr);

    qint64 ProductId() const { return productId_; }
    void SetProductId(qint64 id) { productId_ = id; }
    std::shared_ptr<brevinkart::Product> Product() const { return product_; }
    QString Title() const { return title_; }
    // The product's video addresses.
    QStringList DetailValue() const { return detailValue_; }
    std::shared_ptr<ProductDetailsModel> Details() const { return details_; }
    ProductDetailsModel* DetailsObject() const { return details_.get(); }
    QString UnitPriceText() const { return unitPriceText_; }

    // Loads ProductId: false at once while busy. Otherwise, busy for the whole run, asks for the
    // product with the stored nearest store (greater than 0, else -1), prepares it, fills
    // Product, Details, Title, DetailValue and UnitPriceText, reports the view and answers true.
    // A failure, no product included, raises Error (the generic error text and the failure) and
    // answers false: the product pages wait for this answer. Virtual so that a page's test can
    // stand in for the loader.
    virtual QCoro::Task<bool> LoadAsync();

    // Display prices, offer and campaign marks and image addresses of a product for the product
    // pages: the first active price, the first display-group price unless it has the same amount,
    // the offer mark for an offer-type ordinary price (and the campaign mark with `campaign`).
    static void PrepareProduct(brevinkart::Product& product, bool campaign);
    // Fills a details model from a prepared product: PrimaryId (and SecondaryId from Number3,
    // asked for by the sections through PrimaryId), Text1 subtitle, Text2 name, Collection1
    // current price, Collection2 ordinary price, Collection4 image addresses, Collection5 the
    // barcode, Collection6 the price list, Collection7 the attribute list (ProductAttribute
    // values), Collection8 the video addresses, Flag1 and Number1 as received, Flag2 offer, Flag3
    // campaign, Status 4 (no stock information yet).
    static void FillDetails(const brevinkart::Product& product, ProductDetailsModel& details);
    // The product's video addresses: the texts of its Info13 list.
    static QStringList MediaAddresses(const brevinkart::Product& product);

Q_SIGNALS:
    void TitleChanged();
    void DetailValueChanged();
    void DetailsChanged();
    void UnitPriceTextChanged();

private:
    std::shared_ptr<SettingsStore> settings_;
    bool campaignBadges_ = false;
    std::shared_ptr<brevinkart::Product> product_;
    QStringList detailValue_;
    std::shared_ptr<ProductDetailsModel> details_;
    QString unitPriceText_;
    QString title_;
    qint64 productId_ = 0;
};

}  // namespace brevinkart
