#pragma once

#include "app/viewmodels/ProductListSectionViewModel.h"

namespace brevinkart {

// The product's similar-products tab, with a page action the page sets (run by PageActionCommand; nothing without one).
// UI thread.
class FeaturePage18ViewModel : public brevinkart::ProductListSectionViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(toolkit::Command* pageActionCommand READ PageActionCommand CONSTANT)

public:
    explicit FeaturePage18ViewModel(QObject* parent = nullptr);

    std::function<void()> PageAction() const { return pageAction_; }
    void SetPageAction(std::function<void()> action) { pageAction_ = std::move(action); }
    toolkit::Command* PageActionCommand() const { return pageActionCommand_; }

protected:
    QCoro::Task<std::optional<ProductList>> FetchAsync(IApiServiceA& api, qint64 productId) override;

private:
    std::function<void()> pageAction_;
    toolkit::Command* pageActionCommand_;
};

}  // namespace brevinkart
