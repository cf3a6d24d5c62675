/*
 * Holds the picture lists behind a growing strip and a replaceable gallery, and opens the
 * gallery's carousel. A tap climbs from the tapped item to its page, has the page factory build
 * the carousel for the whole list, and hands it to a coroutine that pushes it. The opening_ flag
 * spans that push, linking the tap handler with the coroutine.
 */
#include "app/controls/ImageStripModel.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQuickItem>
#include <exception>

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
        // Checks the list as it grows, so a text repeated within one call is also added once.
        if (images_.contains(image)) continue;
        images_.append(image);
        added = true;
    }
    if (added) Q_EMIT ImagesChanged();
}

QString ImageGalleryModel::LargeImage() const {
    // Six pictures give the fourth, two give the second.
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
    // A second tap while the carousel slides in would push a second carousel over the first.
    if (opening_) return;
    const auto created = ServiceResolver::Resolve<IPageFactory>()->CreateItemCarouselPage(images_, 0);
    toolkit::FireAndForget(PushCarouselAsync(*page, created.Page));
}

QCoro::Task<void> ImageGalleryModel::PushCarouselAsync(toolkit::ui::Page& page, toolkit::ui::Page* carousel) {
    // The gallery can be destroyed while the push is suspended; the pointer then reads null and
    // the flag is left alone.
    QPointer<ImageGalleryModel> self(this);
    opening_ = true;
    std::exception_ptr failure;
    try {
        QCoro::Task<void> push = page.Navigation().PushAsync(carousel);
        co_await std::move(push);
    } catch (...) {
        // Held back so that opening_ is reset first; otherwise one failed push would block every
        // later tap.
        failure = std::current_exception();
    }
    if (self) opening_ = false;
    if (failure) std::rethrow_exception(failure);
}

}  // namespace brevinkart::controls
