#pragma once

#include <QCoroTask>
#include <QString>

namespace brevinkart {

// The camera barcode scanner.
class ScanService {
public:
    // What ScanCodeAsync answers for any QR code instead of its content. Callers compare the
    // answer with it exactly, so every scanner must answer this very text.
    static inline const QString QrMarkerText = QStringLiteral("brevinkart:qr-code");

    virtual ~ScanService() = default;

    // Opens the scanner; the scanned text is published later as AppConstants::
    // BarcodeScannedMessage (QString payload). Completes without a text; a cancelled scan
    // publishes nothing.
    virtual QCoro::Task<void> StartScanAsync() = 0;
    // Opens the scanner once and answers the scanned text, whatever the code's format. A
    // cancelled or failed scan fails the task.
    virtual QCoro::Task<QString> ScanTextAsync() = 0;
    // As ScanTextAsync, but a QR code answers QrMarkerText.
    virtual QCoro::Task<QString> ScanCodeAsync() = 0;

    // Whether a scan is still open (for instance when the app went to the background during
    // it); on resume the app then awaits HandleOpenScanAsync.
    virtual bool IsScanOpen() const = 0;
    virtual QCoro::Task<void> HandleOpenScanAsync() = 0;
};

}  // namespace brevinkart
