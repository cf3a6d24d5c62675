#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <memory>

#include "app/viewmodels/ProductSearchViewModel.h"
#include "core/entities/Product.h"

namespace toolkit {
class IToastNotifier;
}

namespace brevinkart {
class LocationService;
}  // namespace brevinkart

namespace brevinkart::controls {

// A row cell for the product search's products: picture, name, second line, the current price
// and, when the product has one, its ordinary price, the offer mark and the rating as stars. Its
// binding context `product` is the row's Product; texts follow every new product (cells are
// reused). Pressing and holding the row offers the add-to-list action: it adds the product to
// the current saved list through `viewModel` (the hosting list's ProductSearchViewModel) and
// confirms with a 2-second success toast titled with the product's name, only once the add has
// succeeded. A failed add shows no toast; its failure goes to the unhandled-error handler like
// any other command's.
//
// The location service (number format) and the toast notifier come from the service resolver
// when the cell is made. Drawn by PriceCellChrome.qml. UI thread.
class PriceCell : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant product READ ProductValue WRITE SetProductValue NOTIFY ProductChanged)
    Q_PROPERTY(brevinkart::ProductSearchViewModel* viewModel READ ViewModel WRITE SetViewModel NOTIFY ViewModelChanged)
    Q_PROPERTY(QString name READ Name NOTIFY ProductChanged)
    Q_PROPERTY(QString subtitle READ Subtitle NOTIFY ProductChanged)
    Q_PROPERTY(QUrl imageSource READ ImageSource NOTIFY ProductChanged)
    Q_PROPERTY(QString priceText READ PriceText NOTIFY ProductChanged)
    Q_PROPERTY(QString secondPriceText READ SecondPriceText NOTIFY ProductChanged)
    Q_PROPERTY(QString offerText READ OfferText NOTIFY ProductChanged)
    Q_PROPERTY(double rating READ Rating NOTIFY ProductChanged)
    Q_PROPERTY(QString actionText READ ActionText CONSTANT)

public:
    // The second price is written between these.
    static inline const QString SecondPriceOpening = QStringLiteral("(");
    static inline const QString SecondPriceClosing = QStringLiteral(")");
    static constexpr double ToastSeconds = 2.0;

    explicit PriceCell(QQuickItem* parent = nullptr);
    PriceCell(std::shared_ptr<LocationService> location, std::shared_ptr<toolkit::IToastNotifier> toasts,
              QQuickItem* parent = nullptr);
    ~PriceCell() override;

    QVariant ProductValue() const { return productValue_; }
    // A value that is not a product leaves the cell as it was.
    void SetProductValue(const QVariant& value);
    ProductSearchViewModel* ViewModel() const { return viewModel_; }
    void SetViewModel(ProductSearchViewModel* viewModel);

    bool HasProduct() const { return product_ != nullptr; }
    QString Name() const;
    QString Subtitle() const;
    QUrl ImageSource() const;
    QString PriceText() const;
    // Empty without a second price.
    QString SecondPriceText() const;
    // The offer mark, or empty.
    QString OfferText() const;
    double Rating() const;
    static QString ActionText();

    // Adds the product to the current list and, once that succeeded, shows the toast. Does
    // nothing without a view model or a product. The add's failure is thrown.
    QCoro::Task<void> AddToListAsync();
    // The context action: AddToListAsync, not awaited.
    Q_INVOKABLE void addToList();

    QQuickItem* Chrome() const { return chrome_; }

Q_SIGNALS:
    void ProductChanged();
    void ViewModelChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QString Amount(double amount) const;
    void CreateChrome();

    std::shared_ptr<LocationService> location_;
    std::shared_ptr<toolkit::IToastNotifier> toasts_;
    QVariant productValue_;
    std::shared_ptr<Product> product_;
    QPointer<ProductSearchViewModel> viewModel_;
    QQuickItem* chrome_ = nullptr;
};

}  // namespace brevinkart::controls
