/*
 * Grabs the application's window, encodes the picture as PNG in memory and returns the bytes with
 * their media type; each step that fails throws instead of giving an empty result.
 */
#include "ios/IosScreenshotService.h"

#include <QBuffer>
#include <QImage>
#include <stdexcept>

#include "toolkit/ui/Application.h"

namespace brevinkart::ios {

QCoro::Task<ScreenshotData> IosScreenshotService::TakeScreenshotAsync() {
    auto* application = toolkit::ui::Application::Current();
    if (!application) throw std::logic_error("There is no window to take a picture of");
    const QImage picture = application->Window().grabWindow();
    if (picture.isNull()) throw std::runtime_error("The window could not be drawn");
    ScreenshotData data{{}, QStringLiteral("image/png")};
    // The buffer writes straight into data.Bytes, so data has to outlive it and stay in place.
    QBuffer buffer(&data.Bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) throw std::runtime_error("The window's picture could not be encoded");
    co_return data;
}

}  // namespace brevinkart::ios
