#include "app/pages/CategoryImageSource.h"

#include <QFile>

#include "app/controls/PictureSource.h"
#include "app/controls/SwiperController.h"
#include "app/shell/IconFiles.h"
#include "core/services/ApiSettings.h"

namespace brevinkart {

QUrl CategoryImageSource::Of(const QString& text) {
    if (text.isEmpty()) return {};
    if (controls::SwiperController::IsWebAddress(text)) return controls::PictureSource::Of(text);
    if (QFile::exists(IconFiles::Path(text))) return IconFiles::Url(text);
    // Any other name is a picture among the service's images, like a product's; a name that could
    // leave that folder is none.
    const QUrl relative(text, QUrl::StrictMode);
    if (!relative.isValid() || !relative.isRelative() || text.startsWith(QLatin1Char('/')) ||
        text.contains(QLatin1String("..")) || text.contains(QLatin1Char('?')) || text.contains(QLatin1Char('#')))
        return {};
    return controls::PictureSource::Of(ApiSettings::ImageBaseAddress() + text);
}

}  // namespace brevinkart
