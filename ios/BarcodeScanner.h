#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QThreadPool>
#include <memory>
#include <optional>

#include "ios/BarcodeDecoder.h"
#include "ios/PlatformTexts.h"
#include "ios/FrameSource.h"
#include "toolkit/ui/Completion.h"

namespace brevinkart::ios {

// One scan: the scanner page over the whole window, the camera's frames decoded one at a time
// on a worker thread, and the first code found as the scan's result. The page is the scanner's
// QObject parent, so the scanner goes when its page goes.
class BarcodeScanner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("scanners are made by the scan service")
    Q_PROPERTY(QString topText READ TopText CONSTANT)
    Q_PROPERTY(QString bottomText READ BottomText CONSTANT)
    Q_PROPERTY(QString flashButtonText READ FlashButtonText CONSTANT)
    Q_PROPERTY(QString cancelButtonText READ CancelButtonText CONSTANT)
    Q_PROPERTY(bool hasCamera READ HasCamera CONSTANT)
    Q_PROPERTY(bool hasTorch READ HasTorch CONSTANT)
    Q_PROPERTY(bool torchOn READ TorchOn NOTIFY TorchOnChanged)
    Q_PROPERTY(QString noCameraText READ NoCameraText CONSTANT)

public:
    struct Texts {
        QString Top;
        QString Bottom;
        QString FlashButton;
        QString CancelButton;
    };

    // What the page says on a machine without a camera.
    static QString NoCameraText() { return CurrentPlatformTexts().NoCamera; }

    // `decoders` runs the decoding; it must outlive the scanner.
    BarcodeScanner(std::unique_ptr<FrameSource> source, QThreadPool& decoders, Texts texts);
    ~BarcodeScanner() override;

    QString TopText() const { return texts_.Top; }
    QString BottomText() const { return texts_.Bottom; }
    QString FlashButtonText() const { return texts_.FlashButton; }
    QString CancelButtonText() const { return texts_.CancelButton; }
    bool HasCamera() const { return source_->IsAvailable(); }
    bool HasTorch() const { return source_->HasTorch(); }
    bool TorchOn() const { return torchOn_; }

    // Shows the scanner page in `layer` (over the whole window) and scans. Answers the first code
    // read, or no value when the scan is cancelled. Without a camera the page says so and the
    // scan ends at once as cancelled; the page stays until its button is pressed. Call once.
    // The returned task does not refer to the scanner, which may be gone when it completes.
    QCoro::Task<std::optional<ScanResult>> Scan(QQuickItem* layer);
    // Ends the scan as cancelled and closes the page. Nothing happens after the scan ended.
    void Cancel();
    bool IsFinished() const { return done_.IsDone(); }
    // The scanner page, while it is shown.
    QQuickItem* Page() const { return page_; }

    // QML: the page's cancel button (after the scan it closes the no-camera page), the flash
    // button, and the preview the camera shows its picture in.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void toggleTorch();
    Q_INVOKABLE void attachPreview(QObject* videoOutput);

Q_SIGNALS:
    void TorchOnChanged();

private:
    void OnFrame(FrameSource::Frame frame);
    void OnDecoded();
    void Finish(std::optional<ScanResult> result);
    void ClosePage();

    std::unique_ptr<FrameSource> source_;
    QThreadPool& decoders_;
    Texts texts_;
    bool torchOn_ = false;
    bool started_ = false;
    QPointer<QQuickItem> page_;
    QFutureWatcher<std::optional<ScanResult>> decoding_;
    toolkit::ui::Completion<std::optional<ScanResult>> done_;
};

}  // namespace brevinkart::ios
