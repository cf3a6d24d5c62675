#pragma once

#include "app/viewmodels/ProductListSectionViewModel.h"

namespace brevinkart {

// The tab of the products bought together with the product. UI thread.
class FeaturePage19ViewModel : public brevinkart::ProductListSectionViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")

public:
    explicit FeaturePage19ViewModel(QObject* parent = nullptr);

protected:
    QCoro::Task<std::optional<ProductList>> FetchAsync(IApiServiceA& api, qint64 productId) override;
};

}  // namespace brevinkart
