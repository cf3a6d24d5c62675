#pragma once

#include <QAbstractItemModel>
#include <memory>

#include "app/shell/ProductDetailsModel.h"
#include "app/viewmodels/BaseViewModel.h"
#include "app/viewmodels/KeyValueRow.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

// The product's facts tab: one label/value row per attribute of the product, attributes of a
// multi-value group merged into one row. UI thread.
class FeaturePage16ViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(brevinkart::ProductDetailsModel* details READ DetailsObject NOTIFY DetailsChanged)
    Q_PROPERTY(QAbstractItemModel* rows READ RowsModel CONSTANT)

public:
    using RowCollection = toolkit::ObservableCollection<KeyValueRow>;

    // Put after a member of a multi-value row by its separator kind (3 and 1).
    static inline const QString FirstSeparator = QStringLiteral(", ");
    static inline const QString SecondSeparator = QStringLiteral(" / ");

    explicit FeaturePage16ViewModel(QObject* parent = nullptr);
    ~FeaturePage16ViewModel() override;

    std::shared_ptr<ProductDetailsModel> Details() const { return details_; }
    ProductDetailsModel* DetailsObject() const { return details_.get(); }
    void SetDetails(std::shared_ptr<ProductDetailsModel> details) {
        SetProperty(details_, std::move(details), &FeaturePage16ViewModel::DetailsChanged);
    }

    RowCollection& Rows() { return *rows_; }
    QAbstractItemModel* RowsModel() const { return rowsModel_.get(); }

    // Rebuilds Rows from the attribute list of Details (its Collection7, ProductAttribute
    // values) ordered by group, then sets IsLoaded. Without Details the rows stay empty.
    void BuildRows();

Q_SIGNALS:
    void DetailsChanged();

private:
    std::shared_ptr<ProductDetailsModel> details_;
    std::unique_ptr<RowCollection> rows_;
    std::unique_ptr<toolkit::ListModelAdapter> rowsModel_;
};

}  // namespace brevinkart
