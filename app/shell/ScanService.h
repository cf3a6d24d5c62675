#pragma once

#include <QCoroTask>
#include <QString>
#include <exception>
#include <stdexcept>

namespace brevinkart {

// A scan that ended without a code: the customer cancelled it, or there is no camera. It is how
// a scan that answers its code says that there is none, not a fault: nobody reports it as one.
class ScanCancelledError : public std::runtime_error {
public:
    ScanCancelledError() : std::runtime_error("The scan was cancelled") {}
};

// Whether `failure` is a scan that ended without a code (ScanCancelledError).
inline bool IsScanCancelled(const std::exception_ptr& failure) {
    if (!failure) return false;
    try {
        std::rethrow_exception(failure);
    } catch (const ScanCancelledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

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
    // cancelled scan fails the task with ScanCancelledError, a failed one with its failure.
    virtual QCoro::Task<QString> ScanTextAsync() = 0;
    // As ScanTextAsync, but a QR code answers QrMarkerText.
    virtual QCoro::Task<QString> ScanCodeAsync() = 0;

    // Whether a scan is still open (for instance when the app went to the background during
    // it); on resume the app then awaits HandleOpenScanAsync.
    virtual bool IsScanOpen() const = 0;
    virtual QCoro::Task<void> HandleOpenScanAsync() = 0;
};

}  // namespace brevinkart
