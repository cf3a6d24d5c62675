#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "app/shell/PriceConverter.h"
#include "app/viewmodels/BaseViewModel.h"
#include "toolkit/data/Command.h"

namespace brevinkart {

class CurrentListService;
class IProductListService;
class ProductDetailsModel;
class ProductListViewModel;

// One row of the saved product list: a saved entry (product number, quantity, check mark) with
// the product's current data, its prices and its stock status in the chosen store. Each change
// of the quantity or the check mark is written straight to the current saved list, then the
// owner recomputes its totals (and, for the check mark, its order).
//
// Quantities are whole numbers of 0 or more; a text that is none keeps the quantity as it was.
// A product without a price shows no price text.
//
// Owner and thread: made by the container for its list view model (Parent), held by that one's
// rows; UI thread only.
class ProductListItemViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("rows come from their list's view model")
    Q_PROPERTY(QObject* details READ DetailsObject NOTIFY DetailsChanged)
    Q_PROPERTY(QString stockText READ StockText NOTIFY StockTextChanged)
    Q_PROPERTY(QString stockIcon READ StockIcon NOTIFY StockIconChanged)
    Q_PROPERTY(QString name READ Name NOTIFY NameChanged)
    Q_PROPERTY(QString quantityText READ QuantityText WRITE SetQuantityText NOTIFY QuantityTextChanged)
    Q_PROPERTY(QString subtitle READ Subtitle NOTIFY SubtitleChanged)
    Q_PROPERTY(QList<int> quantityChoices READ QuantityChoices CONSTANT)
    Q_PROPERTY(int status READ Status WRITE SetStatus NOTIFY StatusChanged)
    Q_PROPERTY(bool isChecked READ IsChecked NOTIFY IsCheckedChanged)
    Q_PROPERTY(qint64 productId READ ProductId NOTIFY ProductIdChanged)
    Q_PROPERTY(double price READ Price NOTIFY PriceChanged)
    Q_PROPERTY(QVariant currentPrice READ CurrentPriceValue NOTIFY CurrentPriceChanged)
    Q_PROPERTY(QString locationText READ LocationText NOTIFY LocationTextChanged)
    Q_PROPERTY(bool hasNote READ HasNote NOTIFY HasNoteChanged)
    Q_PROPERTY(QString checkImage READ CheckImage NOTIFY CheckImageChanged)
    Q_PROPERTY(QString currentPriceText READ CurrentPriceText NOTIFY CurrentPriceTextChanged)
    Q_PROPERTY(QString priceText READ PriceText NOTIFY PriceTextChanged)
    Q_PROPERTY(bool hasCurrentPrice READ HasCurrentPrice NOTIFY HasCurrentPriceChanged)
    Q_PROPERTY(bool showFirstBadge READ ShowFirstBadge NOTIFY ShowFirstBadgeChanged)
    Q_PROPERTY(bool showSecondBadge READ ShowSecondBadge NOTIFY ShowSecondBadgeChanged)
    Q_PROPERTY(toolkit::Command* toggleCheckedCommand READ ToggleCheckedCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* removeCommand READ RemoveCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* openProductCommand READ OpenProductCommand CONSTANT)

public:
    // Fixed texts of the place line and the prices.
    static inline const QString PlaceSeparator = QStringLiteral(", ");
    static inline const QString MorePlacesText = QStringLiteral(" ...");
    static inline const QString StatusPlaceholder = QStringLiteral("{status}");
    static inline const QString OrdinaryPriceFormat = QStringLiteral("({0})");
    // Analytics actions of ticking off and removing a row.
    static inline const QString TickActionText = QStringLiteral("tick");
    static inline const QString RemoveActionText = QStringLiteral("remove");

    // Resolves the saved lists, the web service and the current list service.
    explicit ProductListItemViewModel(QObject* parent = nullptr);
    ~ProductListItemViewModel() override;

    // A quantity text as a whole number of 0 or more; nothing for any other text.
    static std::optional<int> ParseQuantity(const QString& text);

    ProductListViewModel* Parent() const { return parent_.data(); }
    void SetParent(ProductListViewModel* parent) { parent_ = parent; }

    const std::shared_ptr<ProductDetailsModel>& Details() const { return details_; }
    QObject* DetailsObject() const;
    // Notifies Details (also when the same model is set again) and what follows from the model,
    // and settles the tier prices of its price list.
    void SetDetails(std::shared_ptr<ProductDetailsModel> details);

    QString StockText() const { return stockText_; }
    QString StockIcon() const { return stockIcon_; }
    QString Name() const { return name_; }
    void SetName(const QString& name);

    QString QuantityText() const { return quantityText_; }
    // A whole number of 0 or more is stored in its plain form ("07" as "7"); a real change
    // settles the tier prices and, once the owner is ready, is saved, then the owner's totals
    // are refreshed. Any other text keeps the stored one. QuantityText is notified every time,
    // so a field showing a refused text shows the stored one again.
    void SetQuantityText(const QString& text);
    // The stored quantity; 0 while none is stored.
    int Quantity() const;

    QString Subtitle() const { return subtitle_; }
    void SetSubtitle(const QString& subtitle);
    QList<int> QuantityChoices() const { return quantityChoices_; }

    int Status() const { return status_; }
    // Sets the stock text and icon of the status (every time).
    void SetStatus(int status);
    int StoreNumber() const { return storeNumber_; }
    void SetStoreNumber(int storeNumber) { storeNumber_ = storeNumber; }

    bool IsChecked() const { return isChecked_; }
    void SetIsChecked(bool value);
    qint64 ProductId() const { return productId_; }
    void SetProductId(qint64 value);

    std::optional<double> CurrentPrice() const { return currentPrice_; }
    QVariant CurrentPriceValue() const { return currentPrice_ ? QVariant(*currentPrice_) : QVariant(); }
    void SetCurrentPrice(std::optional<double> value);
    // The row's price; 0 for a product without one.
    double Price() const { return price_.value_or(0.0); }
    bool HasPrice() const { return price_.has_value(); }
    void SetPrice(std::optional<double> value);

    // The first two places of the product in the store, and a mark when there are more.
    QString LocationText() const;
    bool HasNote() const { return !LocationText().isEmpty(); }
    QString CheckImage() const;
    QString CurrentPriceText() const;
    QString PriceText() const;
    bool HasCurrentPrice() const { return currentPrice_ && *currentPrice_ > 0; }
    // The details model's offer and campaign flags.
    bool ShowFirstBadge() const;
    bool ShowSecondBadge() const;
    // Whether the price list has quantity tiers (two or more tier prices).
    bool HasTierPrices() const;
    // Price times quantity, with the prices as settled.
    double LineTotal() const;

    toolkit::Command* ToggleCheckedCommand() const { return toggleCheckedCommand_; }
    toolkit::Command* RemoveCommand() const { return removeCommand_; }
    toolkit::Command* OpenProductCommand() const { return openProductCommand_; }

    // Writes the row's entry (quantity and check mark) to the current list.
    QCoro::Task<void> SaveAsync();
    // Reads the stock status of the product in StoreNumber, once per store number: asking
    // again for the same store does nothing (a failed read may be repeated).
    QCoro::Task<void> LoadStatusAsync();
    // For the row cell, each time it is bound to the row: LoadStatusAsync without waiting; a
    // failure is logged and leaves the status as it was.
    Q_INVOKABLE void loadStatus();

    QCoro::Task<void> ToggleCheckedAsync();
    QCoro::Task<void> RemoveAsync();
    QCoro::Task<void> OpenProductAsync();
    // The navigation the row opens pages with: its own when it was given one, else its owner's,
    // which is the list page's wherever the list is shown.
    INavigationWrapper* PageNavigation() const;

Q_SIGNALS:
    void DetailsChanged();
    void StockTextChanged();
    void StockIconChanged();
    void NameChanged();
    void QuantityTextChanged();
    void SubtitleChanged();
    void StatusChanged();
    void IsCheckedChanged();
    void ProductIdChanged();
    void PriceChanged();
    void CurrentPriceChanged();
    void LocationTextChanged();
    void HasNoteChanged();
    void CheckImageChanged();
    void CurrentPriceTextChanged();
    void PriceTextChanged();
    void HasCurrentPriceChanged();
    void ShowFirstBadgeChanged();
    void ShowSecondBadgeChanged();

private:
    // With two or more tier prices: the tier of the quantity sets the price (and clears the
    // current price); below every tier the base tier is the price and the first ordinary price
    // the current one.
    void SettleTierPrices();
    QString PriceTextOf(double amount) const;
    void NotifyPlaces();
    void NotifyBadges();
    QCoro::Task<void> SaveThenRefreshTotalsAsync();

    std::shared_ptr<IProductListService> productLists_;
    std::shared_ptr<IApiServiceA> api_;
    std::shared_ptr<CurrentListService> currentList_;
    QPointer<ProductListViewModel> parent_;
    PriceConverter priceConverter_;

    std::shared_ptr<ProductDetailsModel> details_;
    QList<QMetaObject::Connection> detailsConnections_;
    QString stockText_;
    QString stockIcon_;
    QString name_;
    QString quantityText_;
    QString subtitle_;
    QList<int> quantityChoices_;
    int status_ = 0;
    int storeNumber_ = 0;
    std::optional<int> statusAskedFor_;
    bool isChecked_ = false;
    qint64 productId_ = 0;
    std::optional<double> currentPrice_;
    std::optional<double> price_;

    toolkit::Command* toggleCheckedCommand_ = nullptr;
    toolkit::Command* removeCommand_ = nullptr;
    toolkit::Command* openProductCommand_ = nullptr;
};

}  // namespace brevinkart
