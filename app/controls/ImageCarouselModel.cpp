/*
 * Reads the gallery command afresh from a guarded, unowned view model, so a destroyed one yields
 * null rather than a dangling pointer.
 */
#include "app/controls/ImageCarouselModel.h"

#include "app/viewmodels/ProductDetailsViewModel.h"

namespace brevinkart::controls {

void ImageCarouselModel::SetViewModel(ProductDetailsViewModel* viewModel) {
    if (viewModel == viewModel_) return;
    viewModel_ = viewModel;
    Q_EMIT ViewModelChanged();
}

QObject* ImageCarouselModel::GalleryCommand() const { return viewModel_ ? viewModel_->OpenGalleryCommand() : nullptr; }

}  // namespace brevinkart::controls
