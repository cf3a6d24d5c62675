#pragma once

#include <QAbstractItemModel>
#include <QCoroTask>
#include <memory>
#include <optional>

#include "app/shell/ProductDetailsModel.h"
#include "app/viewmodels/BaseViewModel.h"
#include "core/entities/Product.h"
#include "core/services/IApiServiceA.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

class CurrentListService;

// A product tab that lists other products of the product (accessories, similar products,
// products bought together): one request by the product's number, each product prepared for its
// cell, and the picked product added to the current saved list. The tabs differ only in the
// request (FetchAsync). UI thread.
class ProductListSectionViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(brevinkart::ProductDetailsModel* details READ DetailsObject NOTIFY DetailsChanged)
    Q_PROPERTY(QAbstractItemModel* products READ ProductsModel CONSTANT)
    Q_PROPERTY(toolkit::Command* addToListCommand READ AddToListCommand CONSTANT)

public:
    using ProductCollection = toolkit::ObservableCollection<std::shared_ptr<Product>>;

    // Resolves the current list service from the installed container.
    explicit ProductListSectionViewModel(QObject* parent = nullptr);
    ~ProductListSectionViewModel() override;

    std::shared_ptr<ProductDetailsModel> Details() const { return details_; }
    ProductDetailsModel* DetailsObject() const { return details_.get(); }
    void SetDetails(std::shared_ptr<ProductDetailsModel> details) {
        SetProperty(details_, std::move(details), &ProductListSectionViewModel::DetailsChanged);
    }
    // The product the add-to-list command adds; set by the page when the customer picks one.
    std::shared_ptr<Product> SelectedProduct() const { return selectedProduct_; }
    void SetSelectedProduct(std::shared_ptr<Product> product) { selectedProduct_ = std::move(product); }

    ProductCollection& Products() { return *products_; }
    QAbstractItemModel* ProductsModel() const { return productsModel_.get(); }

    // Loads the tab for PrimaryId of Details: false at once while busy; otherwise, busy for the
    // whole run, empties Products (so a retry never lists a product twice), fetches, prepares
    // and appends each product in reply order, and answers true. A failure, a missing reply
    // included, raises Error (the generic error text and the failure) and answers false.
    QCoro::Task<bool> LoadDetailAsync();
    QString GetCurrentListName() const;
    toolkit::Command* AddToListCommand() const { return addToListCommand_; }
    // Adds SelectedProduct to the current saved list and reports it; failures go to the caller.
    QCoro::Task<void> AddToListAsync();

    // The image path, price and offer preparation every product of these tabs gets.
    static void PrepareProduct(Product& product);

Q_SIGNALS:
    void DetailsChanged();

protected:
    virtual QCoro::Task<std::optional<ProductList>> FetchAsync(IApiServiceA& api, qint64 productId) = 0;

private:
    std::shared_ptr<CurrentListService> currentList_;
    std::shared_ptr<Product> selectedProduct_;
    std::shared_ptr<ProductDetailsModel> details_;
    std::unique_ptr<ProductCollection> products_;
    std::unique_ptr<toolkit::ListModelAdapter> productsModel_;
    toolkit::Command* addToListCommand_;
};

}  // namespace brevinkart
