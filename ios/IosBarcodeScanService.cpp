/*
 * Runs one camera scan at a time and hands its result out in three forms: as a published message,
 * as text with a QR code reduced to a marker, or as the raw text. The scan methods all go through
 * ScanOnce, which cancels an open scanner, shows a new one and waits for its outcome. An empty
 * result means no code: publishing then stays silent, while the two answering methods throw
 * ScanCancelledError.
 */
#include "ios/IosBarcodeScanService.h"

#include "app/shell/AppConstants.h"
#include "app/shell/StringResources.h"
#include "ios/CameraFrameSource.h"
#include "toolkit/messaging/MessagingCenter.h"
#include "toolkit/ui/Application.h"

namespace brevinkart::ios {

IosBarcodeScanService::IosBarcodeScanService(FrameSourceFactory sources, LayerProvider layer)
    : sources_(std::move(sources)), layer_(std::move(layer)) {
    if (!sources_) sources_ = [] { return std::make_unique<CameraFrameSource>(); };
    if (!layer_)
        layer_ = [] {
            auto* application = toolkit::ui::Application::Current();
            return application ? application->OverlayLayer() : nullptr;
        };
    // One frame is decoded at a time; a second thread would only decode older pictures.
    decoders_.setMaxThreadCount(1);
}

IosBarcodeScanService::~IosBarcodeScanService() {
    // The scanner decodes on this service's thread pool, which goes now.
    if (scanner_) scanner_->Cancel();
    decoders_.waitForDone();
}

QString IosBarcodeScanService::PublishedText(const ScanResult& result) {
    if (!result.IsQrCode()) return result.Text;
    // Everything after the first marker counts as the code, a query string included: in
    // x/product/4711 the marker is found at 1, and the text from 1 + 9 on is 4711.
    const qsizetype marker = result.Text.indexOf(ProductLinkMarker);
    if (marker < 0) return UnsupportedQrText;
    const QString code = result.Text.mid(marker + ProductLinkMarker.size());
    return code.isEmpty() ? UnsupportedQrText : code;
}

QCoro::Task<std::optional<ScanResult>> IosBarcodeScanService::ScanOnce() {
    // A new scan replaces the open one, whose caller learns that it was cancelled.
    if (scanner_) scanner_->Cancel();
    auto scanner = std::make_unique<BarcodeScanner>(
        sources_(), decoders_,
        BarcodeScanner::Texts{StringResources::ScanTopText(), StringResources::ScanBottomText(),
                              StringResources::ScanFlashButtonText(), StringResources::ScanCancelButtonText()});
    auto outcome = scanner->Scan(layer_());
    scanner_ = scanner.release();  // its page owns it now
    // If scan 2 replaces scan 1 and scan 1 resumes late, scans_ is already 2, so scan 1 leaves
    // scanner_ alone.
    const quint64 scan = ++scans_;
    std::optional<ScanResult> result;
    std::exception_ptr failure;
    // A failure is held until scanner_ has been dealt with, so IsScanning does not stay true after
    // a scan that threw.
    try {
        result = co_await std::move(outcome);
    } catch (...) {
        failure = std::current_exception();
    }
    if (scan == scans_) scanner_.clear();
    if (failure) std::rethrow_exception(failure);
    co_return result;
}

QCoro::Task<void> IosBarcodeScanService::ScanAndPublish() {
    const std::optional<ScanResult> result = co_await ScanOnce();
    if (!result) co_return;
    const QString text = PublishedText(*result);
    toolkit::MessagingCenter::Send(this, AppConstants::BarcodeScannedMessage, text);
}

QCoro::Task<QString> IosBarcodeScanService::ScanAsync() {
    const std::optional<ScanResult> result = co_await ScanOnce();
    if (!result) throw ScanCancelledError();
    co_return result->IsQrCode() ? ScanService::QrMarkerText : result->Text;
}

QCoro::Task<QString> IosBarcodeScanService::ScanTextAsync() {
    const std::optional<ScanResult> result = co_await ScanOnce();
    if (!result) throw ScanCancelledError();
    co_return result->Text;
}

QCoro::Task<void> IosBarcodeScanService::CancelScan() {
    if (scanner_) scanner_->Cancel();
    // Ends IsScanning at once, without waiting for ScanOnce to resume.
    scanner_.clear();
    co_return;
}

}  // namespace brevinkart::ios
