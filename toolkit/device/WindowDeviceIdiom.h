#pragma once

#include <QPointer>
#include <QWindow>

#include "toolkit/device/DeviceIdiom.h"

namespace toolkit {

// The idiom from the size of the application's window, read at each call
// (the window may be resized); without a window, from the primary screen.
class WindowDeviceIdiom : public IDeviceIdiom {
public:
    explicit WindowDeviceIdiom(QWindow* window = nullptr) : window_(window) {}

    void SetWindow(QWindow* window) { window_ = window; }
    DeviceIdiom Idiom() const override;

private:
    QPointer<QWindow> window_;
};

}  // namespace toolkit
