#pragma once

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMetaObject>
#include <QVideoSink>
#include <memory>

#include "ios/FrameSource.h"

namespace brevinkart::ios {

// The device's default camera through Qt Multimedia.
class CameraFrameSource final : public FrameSource {
public:
    CameraFrameSource();
    ~CameraFrameSource() override;

    bool IsAvailable() const override;
    bool HasTorch() const override;
    void SetTorch(bool on) override;
    void Start(FrameHandler handler, QObject* preview) override;
    void Stop() override;

private:
    std::unique_ptr<QCamera> camera_;  // null when the machine has no camera
    QMediaCaptureSession session_;
    QVideoSink sink_;  // used when no preview is shown
    QMetaObject::Connection frames_;
};

}  // namespace brevinkart::ios
