/*
 * Turns a picture's text into a source: nothing for empty text, a cached web address, or an
 * application resource.
 */
#include "app/controls/PictureSource.h"

#include "app/controls/SwiperController.h"
#include "app/shell/CachedImageAddress.h"
#include "app/shell/IconFiles.h"

namespace brevinkart::controls {

QUrl PictureSource::Of(const QString& text) {
    if (text.isEmpty()) return {};
    if (SwiperController::IsWebAddress(text)) return CachedImageSource(QUrl(text));
    return IconFiles::Url(text);
}

}  // namespace brevinkart::controls
