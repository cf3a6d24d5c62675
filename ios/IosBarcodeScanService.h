#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <stdexcept>

#include "app/shell/ScanService.h"
#include "ios/BarcodeScanner.h"
#include "ios/FrameSource.h"

class QQuickItem;

namespace brevinkart::ios {

// A scan that ended without a code: the customer cancelled it, or there is no camera.
using ScanCancelledError = brevinkart::ScanCancelledError;

// Scans barcodes and QR codes with the camera: the scanner page over the whole window, with the
// string table's texts. At most one scan is open; a new one replaces (cancels) the open one.
// Scanned codes are never logged.
class IosBarcodeScanService : public QObject, public ScanService {
    Q_OBJECT

public:
    using FrameSourceFactory = std::function<std::unique_ptr<FrameSource>()>;
    // Where the scanner page goes: the running application's overlay layer unless told.
    using LayerProvider = std::function<QQuickItem*()>;

    // What a scan publishes: for a QR code holding a link to one of the chain's product pages,
    // the product code after the link's first ProductLinkMarker; for any other QR code (or a link
    // with nothing after the marker) UnsupportedQrText, the text by which the scans that answer
    // their code also tell that a QR code was not of use (a product search for it finds
    // nothing); for every other code its text, which the product search matches against the
    // products' barcodes as it is.
    static inline const QString ProductLinkMarker = QStringLiteral("/product/");
    static inline const QString UnsupportedQrText = ScanService::QrMarkerText;

    explicit IosBarcodeScanService(FrameSourceFactory sources = {}, LayerProvider layer = {});
    ~IosBarcodeScanService() override;

    // The scanner of the scan now open, null when none is.
    BarcodeScanner* Scanner() const { return scanner_; }
    bool IsScanning() const { return scanner_ != nullptr; }

    // Scans once and publishes the code as AppConstants::BarcodeScannedMessage (QString payload),
    // with this service as sender; a cancelled scan publishes nothing.
    QCoro::Task<void> ScanAndPublish();
    // Scans once and answers the code's text; a QR code answers ScanService::QrMarkerText. A
    // cancelled scan fails with ScanCancelledError.
    QCoro::Task<QString> ScanAsync();
    // Scans once and answers the code's text whatever its format; as ScanAsync otherwise.
    QCoro::Task<QString> ScanTextAsync() override;
    // Cancels the open scan; nothing happens when none is open.
    QCoro::Task<void> CancelScan();

    // The text a scan publishes.
    static QString PublishedText(const ScanResult& result);

    // The role's names.
    QCoro::Task<void> StartScanAsync() override { return ScanAndPublish(); }
    QCoro::Task<QString> ScanCodeAsync() override { return ScanAsync(); }
    bool IsScanOpen() const override { return IsScanning(); }
    // A scan left open while the app was away has lost its camera: it is cancelled.
    QCoro::Task<void> HandleOpenScanAsync() override { return CancelScan(); }

private:
    // Shows a new scanner (replacing an open one) and waits for its outcome; the scanner is
    // cleared in every outcome.
    QCoro::Task<std::optional<ScanResult>> ScanOnce();

    FrameSourceFactory sources_;
    LayerProvider layer_;
    QThreadPool decoders_;
    QPointer<BarcodeScanner> scanner_;
    quint64 scans_ = 0;  // numbers the scans, so a replaced scan does not clear its successor
};

}  // namespace brevinkart::ios
