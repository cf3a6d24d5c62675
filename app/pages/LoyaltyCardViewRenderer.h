#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QQuickPaintedItem>
#include <QString>

class QPainter;

namespace brevinkart {

// Draws a loyalty card's number as a CODE_128 barcode over the card's view,
// which draws nothing itself:
//   LoyaltyCardView { id: card
//       LoyaltyCardViewRenderer { anchors.fill: parent; cardNumber: card.cardNumber } }
//
// The barcode is encoded for 300 x 150 pixels without a quiet zone and drawn
// fitted into the item, centred, without smoothing, so that bars stay sharp
// edged. It is drawn again whenever the number or the item's size changes.
// An empty number keeps the barcode drawn before. A number CODE_128 cannot
// encode shows no barcode and is handed to the unhandled-error handler; no
// report or log names the number.
//
// UI thread.
class LoyaltyCardViewRenderer : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString cardNumber READ CardNumber WRITE SetCardNumber NOTIFY CardNumberChanged)

public:
    static constexpr int kBarcodeWidth = 300;
    static constexpr int kBarcodeHeight = 150;
    // The most characters the barcode writer takes; CODE_128 writes ASCII only.
    static constexpr int kMaxLength = 80;

    explicit LoyaltyCardViewRenderer(QQuickItem* parent = nullptr);

    QString CardNumber() const { return cardNumber_; }
    void SetCardNumber(const QString& number);

    // The barcode shown; null while there is none.
    const QImage& Barcode() const { return barcode_; }

    // `number` as black bars on white, 300 x 150, or wider (one pixel per
    // module) when the code needs more than 300 modules, so that no bar is
    // lost. Throws std::invalid_argument for an empty number, a character
    // outside ASCII or more than kMaxLength characters; the message never
    // contains the number.
    static QImage DrawBarcode(const QString& number);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void CardNumberChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void RenderBarcode();

    QString cardNumber_;
    QImage barcode_;
};

}  // namespace brevinkart
