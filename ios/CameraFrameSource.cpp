/*
 * Feeds frames from the default camera to a handler, through a capture session that draws into a
 * preview or into the source's own sink. The camera is chosen once, at construction; without one,
 * camera_ stays null and starting, stopping and the torch have no effect. Start may be repeated,
 * since it first undoes an earlier run.
 */
#include "ios/CameraFrameSource.h"

#include <QCameraDevice>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QVideoFrame>

namespace brevinkart::ios {

namespace {
Q_LOGGING_CATEGORY(lcCamera, "brevinkart.ios.camera")
}  // namespace

CameraFrameSource::CameraFrameSource() {
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) return;
    camera_ = std::make_unique<QCamera>(device);
    session_.setCamera(camera_.get());
    QObject::connect(camera_.get(), &QCamera::errorOccurred, camera_.get(),
                     [](QCamera::Error, const QString& text) { qCWarning(lcCamera) << "camera failed:" << text; });
}

CameraFrameSource::~CameraFrameSource() { Stop(); }

bool CameraFrameSource::IsAvailable() const { return camera_ != nullptr; }

bool CameraFrameSource::HasTorch() const { return camera_ && camera_->isTorchModeSupported(QCamera::TorchOn); }

void CameraFrameSource::SetTorch(bool on) {
    if (HasTorch()) camera_->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
}

void CameraFrameSource::Start(FrameHandler handler, QObject* preview) {
    if (!camera_) return;
    Stop();
    if (preview)
        session_.setVideoOutput(preview);
    else
        session_.setVideoSink(&sink_);
    // Asked for after the output is set, because the session's sink depends on that choice.
    QVideoSink* sink = session_.videoSink();
    if (!sink) return;
    // The frame is converted to an image where it is decoded, not here on the UI thread.
    frames_ = QObject::connect(sink, &QVideoSink::videoFrameChanged, sink, [handler](const QVideoFrame& frame) {
        // The inner lambda holds its own copy of the frame, so the conversion can run after this
        // slot has returned.
        if (frame.isValid()) handler([frame] { return frame.toImage(); });
    });
    camera_->start();
}

void CameraFrameSource::Stop() {
    // Disconnecting first keeps frames that arrive during the shutdown from the handler; before
    // the first Start there is no connection and this does nothing.
    QObject::disconnect(frames_);
    if (!camera_) return;
    SetTorch(false);
    camera_->stop();
    session_.setVideoOutput(nullptr);
}

}  // namespace brevinkart::ios
