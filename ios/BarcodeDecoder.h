#pragma once

#include <ZXing/BarcodeFormat.h>

#include <QImage>
#include <QString>
#include <optional>

namespace brevinkart::ios {

// What the scanner read: the code's text and the kind of code it was.
struct ScanResult {
    QString Text;
    ZXing::BarcodeFormat Format = ZXing::BarcodeFormat::None;

    bool IsQrCode() const { return Format == ZXing::BarcodeFormat::QRCode; }
};

// Looks for one barcode or QR code in `image`; no value when there is none (or the image is
// empty). Safe to call from any thread; it takes its time, so the scanner calls it off the UI
// thread.
std::optional<ScanResult> DecodeBarcode(const QImage& image);

}  // namespace brevinkart::ios
