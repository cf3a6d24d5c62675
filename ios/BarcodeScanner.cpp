#include "ios/BarcodeScanner.h"

#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>

#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace brevinkart::ios {

BarcodeScanner::BarcodeScanner(std::unique_ptr<FrameSource> source, QThreadPool& decoders, Texts texts)
    : source_(std::move(source)), decoders_(decoders), texts_(std::move(texts)) {
    if (!source_) throw std::invalid_argument("A scanner needs a frame source");
    connect(&decoding_, &QFutureWatcherBase::finished, this, &BarcodeScanner::OnDecoded);
}

BarcodeScanner::~BarcodeScanner() {
    source_->Stop();
    // Whoever still waits learns that the scan ended.
    done_.SetResult(std::nullopt);
    // A decode still running finishes on its own; nothing is told about it any more.
    decoding_.disconnect(this);
}

QCoro::Task<std::optional<ScanResult>> BarcodeScanner::Scan(QQuickItem* layer) {
    if (started_) throw std::logic_error("A scanner scans once");
    if (!layer) throw std::logic_error("There is no window to show the scanner on");
    started_ = true;
    auto done = done_.Task();
    page_ = toolkit::ui::CreateItem(
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Host"), QStringLiteral("ScannerPage.qml")), layer,
        {{QStringLiteral("scanner"), QVariant::fromValue(this)}});
    page_->setObjectName(QStringLiteral("scannerPage"));
    page_->setZ(1000);  // over the pages and their alerts
    setParent(page_);
    // With a camera, the page's preview has started it (attachPreview) while the page was made.
    if (!source_->IsAvailable()) done_.SetResult(std::nullopt);
    return done;
}

void BarcodeScanner::attachPreview(QObject* videoOutput) {
    if (done_.IsDone() || !source_->IsAvailable()) return;
    source_->Start([this](FrameSource::Frame frame) { OnFrame(std::move(frame)); }, videoOutput);
}

void BarcodeScanner::OnFrame(FrameSource::Frame frame) {
    // One decode at a time; frames that come meanwhile are dropped, newer ones follow.
    if (done_.IsDone() || decoding_.isRunning()) return;
    decoding_.setFuture(QtConcurrent::run(&decoders_, [frame = std::move(frame)] { return DecodeBarcode(frame()); }));
}

void BarcodeScanner::OnDecoded() {
    const auto result = decoding_.result();
    if (result) Finish(result);
}

void BarcodeScanner::Finish(std::optional<ScanResult> result) {
    if (done_.IsDone()) return;
    source_->Stop();
    done_.SetResult(std::move(result));
    ClosePage();
}

void BarcodeScanner::Cancel() { Finish(std::nullopt); }

void BarcodeScanner::cancel() {
    if (done_.IsDone())
        ClosePage();  // the no-camera page, which outlives its scan
    else
        Cancel();
}

void BarcodeScanner::toggleTorch() {
    if (!source_->HasTorch()) return;
    torchOn_ = !torchOn_;
    source_->SetTorch(torchOn_);
    Q_EMIT TorchOnChanged();
}

void BarcodeScanner::ClosePage() {
    if (!page_) return;
    page_->setVisible(false);
    page_->deleteLater();  // takes the scanner with it
    page_.clear();
}

}  // namespace brevinkart::ios
