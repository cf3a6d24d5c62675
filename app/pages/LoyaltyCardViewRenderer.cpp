/*
 * Turns a card number into a CODE_128 image once, when the number changes, and paints that stored
 * image scaled to the item. SetCardNumber leads to RenderBarcode, which calls DrawBarcode; the
 * latter throws for a number it cannot draw, and RenderBarcode catches that, empties the image and
 * reports the error. Painting and resizing reuse the image and never encode again.
 */
#include "app/pages/LoyaltyCardViewRenderer.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QPainter>
#include <exception>
#include <stdexcept>

#include "toolkit/async/FireAndForget.h"

namespace brevinkart {

namespace {

bool IsAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0x7F) return false;
    return true;
}

// The largest rectangle of `size`'s proportions inside `bounds`, centred.
QRectF Fitted(const QSizeF& size, const QRectF& bounds) {
    // An image of 200 by 100 in bounds of 300 by 300 becomes 300 by 150, with 75 free above and
    // below.
    const QSizeF scaled = size.scaled(bounds.size(), Qt::KeepAspectRatio);
    return QRectF(bounds.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
}

}  // namespace

LoyaltyCardViewRenderer::LoyaltyCardViewRenderer(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(false);
    setSmooth(false);
}

void LoyaltyCardViewRenderer::SetCardNumber(const QString& number) {
    // QString compares null and empty as equal, so the second test lets a change between those two
    // still be announced.
    if (number == cardNumber_ && number.isNull() == cardNumber_.isNull()) return;
    cardNumber_ = number;
    Q_EMIT CardNumberChanged();
    RenderBarcode();
}

QImage LoyaltyCardViewRenderer::DrawBarcode(const QString& number) {
    if (number.isEmpty()) throw std::invalid_argument("there is no card number to draw");
    // Checked here rather than left to the writer: its messages may quote the text.
    if (!IsAscii(number) || number.size() > kMaxLength)
        throw std::invalid_argument("the card number cannot be drawn as a CODE_128 barcode");
    ZXing::BitMatrix bars;
    try {
        bars = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128)
                   .setMargin(0)
                   .encode(number.toStdWString(), kBarcodeWidth, kBarcodeHeight);
    } catch (const std::exception&) {
        // The writer's own exception is replaced by a fixed text, which keeps the card number out
        // of the reported error.
        throw std::invalid_argument("the card number cannot be drawn as a CODE_128 barcode");
    }
    QImage image(bars.width(), bars.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < bars.height(); ++y) {
        // Rows are fetched one by one because QImage may pad each line to a multiple of four
        // bytes, so the width alone does not give the next row's start.
        uchar* line = image.scanLine(y);
        // In this greyscale format 0 is black, for a bar, and 255 is white.
        for (int x = 0; x < bars.width(); ++x) line[x] = bars.get(x, y) ? 0 : 255;
    }
    return image;
}

void LoyaltyCardViewRenderer::RenderBarcode() {
    // An empty number leaves the barcode as it was.
    if (cardNumber_.isEmpty()) return;
    try {
        barcode_ = DrawBarcode(cardNumber_);
    } catch (...) {
        // The previous image is dropped, so that the barcode of an earlier number is not shown for
        // this one; the update repaints the item without it.
        barcode_ = QImage();
        update();
        toolkit::ReportUnhandledError(std::current_exception());
        return;
    }
    update();
}

void LoyaltyCardViewRenderer::paint(QPainter* painter) {
    if (barcode_.isNull() || width() <= 0 || height() <= 0) return;
    // Each module keeps hard edges: nearest pixels, no blending.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawImage(Fitted(barcode_.size(), boundingRect()), barcode_);
}

void LoyaltyCardViewRenderer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A move alone needs no repaint; a new size changes the fitted rectangle.
    if (newGeometry.size() != oldGeometry.size()) update();
}

}  // namespace brevinkart
