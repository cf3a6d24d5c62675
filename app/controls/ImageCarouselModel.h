#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>

#include "app/viewmodels/ProductDetailsViewModel.h"

namespace brevinkart::controls {

// What ImageCarouselView.qml takes from the product page's view model beside its plain values:
// the command a tap on the picture runs (the gallery), handed on as an object for the swiper.
// UI thread.
class ImageCarouselModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(brevinkart::ProductDetailsViewModel* viewModel READ ViewModel WRITE SetViewModel NOTIFY ViewModelChanged)
    Q_PROPERTY(QObject* galleryCommand READ GalleryCommand NOTIFY ViewModelChanged)

public:
    using QObject::QObject;

    ProductDetailsViewModel* ViewModel() const { return viewModel_; }
    void SetViewModel(ProductDetailsViewModel* viewModel);
    // The view model's gallery command; none without a view model.
    QObject* GalleryCommand() const;

Q_SIGNALS:
    void ViewModelChanged();

private:
    QPointer<ProductDetailsViewModel> viewModel_;
};

}  // namespace brevinkart::controls
