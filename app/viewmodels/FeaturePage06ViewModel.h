/*
 * Declares a product list section that adds only its own source: FetchAsync fills in the base
 * class's fetch step and yields an optional list for one product id.
 */
#pragma once

#include "app/viewmodels/ProductListSectionViewModel.h"

namespace brevinkart {

// The product's accessories tab. UI thread.
class FeaturePage06ViewModel : public brevinkart::ProductListSectionViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")

public:
    explicit FeaturePage06ViewModel(QObject* parent = nullptr);

protected:
    QCoro::Task<std::optional<ProductList>> FetchAsync(IApiServiceA& api, qint64 productId) override;
};

}  // namespace brevinkart
