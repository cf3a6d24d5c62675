// The decoder's text in UTF-8 (its wide-text form is going away).
#define ZX_USE_UTF8

#include "ios/BarcodeDecoder.h"

#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

namespace brevinkart::ios {

std::optional<ScanResult> DecodeBarcode(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    // The decoder reads luminance only; one conversion serves every camera pixel format.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true).setTryRotate(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return std::nullopt;
    return ScanResult{QString::fromStdString(result.text()), result.format()};
}

}  // namespace brevinkart::ios
