#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

namespace brevinkart::ios {

// A picture of the app's window: the encoded bytes and their media type.
struct ScreenshotData {
    QByteArray Bytes;
    QString MediaType;
};

// Takes pictures of the running application's window.
class IosScreenshotService {
public:
    // The window as PNG bytes. Fails with std::logic_error when no application window is there and
    // std::runtime_error when the picture cannot be encoded.
    QCoro::Task<ScreenshotData> TakeScreenshotAsync();
};

}  // namespace brevinkart::ios
