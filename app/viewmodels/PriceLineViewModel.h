#pragma once

#include <QString>

#include "app/viewmodels/BaseViewModel.h"
#include "app/viewmodels/PriceLine.h"

namespace brevinkart {

// One line of a product's price list: a quantity, its piece price and the written total
// ("3 pcs: 7.5"). UI thread.
class PriceLineViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("price lines are made by the product view models")
    Q_PROPERTY(brevinkart::PriceLine line READ Line WRITE SetLine NOTIFY LineChanged)
    Q_PROPERTY(QString totalText READ TotalText NOTIFY TotalTextChanged)

public:
    explicit PriceLineViewModel(QObject* parent = nullptr);

    PriceLine Line() const { return line_; }
    // Stores the line and notifies Line and TotalText, also when the value stayed.
    void SetLine(const PriceLine& line);
    // The localized price-line format filled with the quantity, the unit text and quantity times
    // piece price in the region's number format.
    QString TotalText() const;

Q_SIGNALS:
    void LineChanged();
    void TotalTextChanged();

private:
    PriceLine line_;
};

}  // namespace brevinkart
