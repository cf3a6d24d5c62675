#include "app/pages/CategoryImageSource.h"

#include <QFile>

#include "app/controls/PictureSource.h"
#include "app/controls/SwiperController.h"
#include "app/shell/IconFiles.h"

namespace brevinkart {

QUrl CategoryImageSource::Of(const QString& text) {
    if (text.isEmpty()) return {};
    if (controls::SwiperController::IsWebAddress(text)) return controls::PictureSource::Of(text);
    if (!QFile::exists(IconFiles::Path(text))) return {};
    return IconFiles::Url(text);
}

}  // namespace brevinkart
