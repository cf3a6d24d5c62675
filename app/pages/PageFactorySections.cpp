/*
 * Makes the section pages and answers each with its view model through Created. Only
 * CreateFeaturePage10 passes a product id; the others are default constructed, so they learn
 * nothing about a product from this factory.
 */
#include "app/pages/FeaturePage06.h"
#include "app/pages/FeaturePage07.h"
#include "app/pages/FeaturePage08.h"
#include "app/pages/FeaturePage10.h"
#include "app/pages/FeaturePage16.h"
#include "app/pages/FeaturePage18.h"
#include "app/pages/FeaturePage19.h"
#include "app/pages/FeaturePage20.h"
#include "app/pages/PageFactory.h"

// The product's section pages and the stores that stock a product.

namespace brevinkart {

// The id goes to the page's constructor, so the page knows its product before Created reads the
// view model.
CreatedPage<FeaturePage10ViewModel> PageFactory::CreateFeaturePage10(qint64 productId) {
    return Created<FeaturePage10ViewModel>(new FeaturePage10(productId));
}

// This page and the six below take no argument: a caller that has data for one must hand it over
// through the view model in the answer.
CreatedPage<FeaturePage16ViewModel> PageFactory::CreateFeaturePage16() {
    return Created<FeaturePage16ViewModel>(new FeaturePage16());
}

CreatedPage<FeaturePage20ViewModel> PageFactory::CreateFeaturePage20() {
    return Created<FeaturePage20ViewModel>(new FeaturePage20());
}

CreatedPage<FeaturePage07ViewModel> PageFactory::CreateFeaturePage07() {
    return Created<FeaturePage07ViewModel>(new FeaturePage07());
}

CreatedPage<FeaturePage18ViewModel> PageFactory::CreateFeaturePage18() {
    return Created<FeaturePage18ViewModel>(new FeaturePage18());
}

CreatedPage<FeaturePage06ViewModel> PageFactory::CreateFeaturePage06() {
    return Created<FeaturePage06ViewModel>(new FeaturePage06());
}

CreatedPage<FeaturePage19ViewModel> PageFactory::CreateFeaturePage19() {
    return Created<FeaturePage19ViewModel>(new FeaturePage19());
}

CreatedPage<FeaturePage08ViewModel> PageFactory::CreateFeaturePage08() {
    return Created<FeaturePage08ViewModel>(new FeaturePage08());
}

}  // namespace brevinkart
