#pragma once

#include <QImage>
#include <QObject>
#include <functional>

namespace brevinkart::ios {

// Where the scanner's pictures come from: the camera in the app, generated images in tests.
// A frame is handed over as a function that makes its image, so that the conversion of a camera
// frame runs where the frame is decoded (off the UI thread), not where it arrived.
class FrameSource {
public:
    using Frame = std::function<QImage()>;
    using FrameHandler = std::function<void(Frame)>;

    virtual ~FrameSource() = default;

    // Whether there is a camera to take pictures with.
    virtual bool IsAvailable() const = 0;
    // Whether the camera has a torch that the scanner can switch.
    virtual bool HasTorch() const = 0;
    virtual void SetTorch(bool on) = 0;

    // Starts delivering frames to `handler` on the UI thread, and shows them in `preview` (a QML
    // VideoOutput) when one is given. Stop ends both.
    virtual void Start(FrameHandler handler, QObject* preview) = 0;
    virtual void Stop() = 0;
};

}  // namespace brevinkart::ios
