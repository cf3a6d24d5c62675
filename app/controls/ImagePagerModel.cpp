/*
 * Keeps one current position in a shared picture list and presents it to QML. A new list, or a
 * change in the followed one, goes through Refresh, which resizes the dots and returns to the
 * first picture. Index writes and arrow steps check the bounds first. With a picture to show,
 * these paths end in Show, which sets index, picture and dots before it signals the arrows.
 */
#include "app/controls/ImagePagerModel.h"

#include "app/shell/IconFiles.h"
#include "toolkit/data/PropertySetter.h"

namespace brevinkart::controls {

ImagePagerModel::ImagePagerModel(QObject* parent) : QObject(parent), dots_(this) {
    SetImages(std::make_shared<Images>());
}

QUrl ImagePagerModel::PreviousArrow() { return IconFiles::Url(IconFiles::ArrowLeftIcon); }

QUrl ImagePagerModel::NextArrow() { return IconFiles::Url(IconFiles::ArrowRightIcon); }

ImagePagerModel::~ImagePagerModel() {
    // The collection is shared and may outlive the pager, while its handler captures this.
    if (images_) images_->Changed.Unsubscribe(imagesHandle_);
}

void ImagePagerModel::SetImages(std::shared_ptr<Images> images) {
    if (!images) images = std::make_shared<Images>();
    // Setting the same collection again keeps the current index and the one subscription.
    if (images == images_) return;
    // A list left behind must not move this pager any more.
    if (images_) images_->Changed.Unsubscribe(imagesHandle_);
    images_ = std::move(images);
    imagesHandle_ = images_->Changed.Subscribe([this](const toolkit::CollectionChange&) { Refresh(); });
    Q_EMIT ImagesChanged();
    Refresh();
}

QStringList ImagePagerModel::ImageList() const {
    QStringList list;
    if (images_) {
        for (const QString& image : *images_) list.append(image);
    }
    return list;
}

void ImagePagerModel::SetImageList(const QStringList& images) {
    if (images == ImageList()) return;
    SetImages(std::make_shared<Images>(std::vector<QString>(images.begin(), images.end())));
}

void ImagePagerModel::SetCurrentIndex(int index) {
    if (index < 0 || index >= Count()) return;
    Show(index);
}

void ImagePagerModel::showNext() {
    // With 3 pictures, index 2 stops here; an empty list stops too, since 0 is not below -1.
    if (currentIndex_ < Count() - 1) Show(currentIndex_ + 1);
}

void ImagePagerModel::showPrevious() {
    if (currentIndex_ >= 1) Show(currentIndex_ - 1);
}

void ImagePagerModel::Refresh() {
    dots_.SetCount(Count());
    ShowFirstImage();
}

void ImagePagerModel::ShowFirstImage() {
    if (Count() > 0) {
        Show(0);
        return;
    }
    // An emptied list shows nothing rather than its last picture.
    toolkit::SetProperty(this, currentIndex_, 0, &ImagePagerModel::CurrentIndexChanged);
    toolkit::SetProperty(this, mainImage_, QString(), &ImagePagerModel::MainImageChanged);
    dots_.SetCurrentIndex(0);
    Q_EMIT ArrowsChanged();
}

void ImagePagerModel::Show(int index) {
    toolkit::SetProperty(this, currentIndex_, index, &ImagePagerModel::CurrentIndexChanged);
    toolkit::SetProperty(this, mainImage_, images_->At(index), &ImagePagerModel::MainImageChanged);
    dots_.SetCurrentIndex(index);
    // Raised even when the index stays the same: a list growing from 1 to 2 pictures at index 0
    // makes the next arrow visible.
    Q_EMIT ArrowsChanged();
}

}  // namespace brevinkart::controls
