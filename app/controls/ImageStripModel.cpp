#include "app/controls/ImageStripModel.h"

#include <QLoggingCategory>
#include <QQuickItem>

#include "app/viewmodels/IPageFactory.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/Page.h"

namespace brevinkart::controls {

namespace {

Q_LOGGING_CATEGORY(lcImageViews, "brevinkart.controls.imageviews")

toolkit::ui::Page* PageOf(QQuickItem* item) {
    for (QQuickItem* each = item; each; each = each->parentItem()) {
        if (auto* page = qobject_cast<toolkit::ui::Page*>(each)) return page;
    }
    return nullptr;
}

}  // namespace

void ImageStripModel::addImages(const QStringList& images) {
    bool added = false;
    for (const QString& image : images) {
        if (images_.contains(image)) continue;
        images_.append(image);
        added = true;
    }
    if (added) Q_EMIT ImagesChanged();
}

QString ImageGalleryModel::LargeImage() const {
    const QStringList shown = Thumbnails();
    return shown.isEmpty() ? QString() : shown.last();
}

void ImageGalleryModel::showImages(const QStringList& images) {
    if (images == images_) return;
    images_ = images;
    Q_EMIT ImagesChanged();
}

void ImageGalleryModel::openCarousel(QQuickItem* view) {
    if (images_.isEmpty()) return;
    toolkit::ui::Page* page = PageOf(view);
    if (!page || !page->Navigation().Find()) {
        qCWarning(lcImageViews) << "the gallery is on no page in a navigation; the carousel stays closed";
        return;
    }
    const auto created = ServiceResolver::Resolve<IPageFactory>()->CreateItemCarouselPage(images_, 0);
    toolkit::FireAndForget(page->Navigation().PushAsync(created.Page));
}

}  // namespace brevinkart::controls
