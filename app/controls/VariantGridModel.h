#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "core/entities/Product.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart::controls {

// A product's variants as a table: one row per variant, in the order of the collection it
// follows; column 0 holds the variant's name, columns 1 to n the values of the current product's
// n labels (DataRecord12): a variant's label at the same position gives Text2 + JoiningText +
// Text3. A variant with fewer labels has empty cells where it has none; labels beyond n are not
// shown. The header holds the current product's label names (Text1) over columns 1 to n and
// nothing over column 0. The current product's row is highlighted (same Id).
//
// The table follows its collection: added variants are inserted as rows where they were added;
// any other change (a removal, a reset, a replacement, a move) builds the table again from the
// collection, header included. The header is also taken anew when rows are added to an empty
// table. A missing product (null) shows no row.
//
// Roles: display (the cell's text), `highlighted`, `cells` (every text of the row, for a drawing
// that lays a row out itself), `product` (the row's Product as a value).
//
// UI thread: the collection is changed on the thread of the model.
class VariantGridModel : public QAbstractTableModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a grid view makes its model")
    Q_PROPERTY(QStringList header READ Header NOTIFY HeaderChanged)
    Q_PROPERTY(int columns READ Columns NOTIFY HeaderChanged)
    Q_PROPERTY(int rows READ Rows NOTIFY RowsChanged)

public:
    enum Role { HighlightedRole = Qt::UserRole + 1, CellsRole, ProductRole };
    using ProductCollection = toolkit::ObservableCollection<std::shared_ptr<brevinkart::Product>>;
    using CurrentProduct = std::function<std::shared_ptr<brevinkart::Product>()>;

    // What stands between a label's two value texts in a cell.
    static const QString JoiningText;

    explicit VariantGridModel(QObject* parent = nullptr);
    ~VariantGridModel() override;

    // Follows `variants` from now on (shown at once); `current` answers the current product
    // whenever the header or the highlight is worked out. Stops following an earlier collection.
    void Follow(ProductCollection& variants, CurrentProduct current);
    void StopFollowing();

    QStringList Header() const { return header_; }
    int Columns() const { return static_cast<int>(header_.size()); }
    int Rows() const { return static_cast<int>(rows_.size()); }
    QString CellText(int row, int column) const;
    bool IsHighlighted(int row) const { return rows_.at(row).Highlighted; }
    std::shared_ptr<brevinkart::Product> ProductAt(int row) const { return rows_.at(row).Item; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void HeaderChanged();
    void RowsChanged();

private:
    struct Row {
        std::shared_ptr<brevinkart::Product> Item;
        QStringList Cells;
        bool Highlighted = false;
    };

    void OnChanged(const toolkit::CollectionChangedEventArgs<std::shared_ptr<brevinkart::Product>>& change);
    void Rebuild();
    QStringList HeaderOf(const std::shared_ptr<brevinkart::Product>& current) const;
    Row MakeRow(const std::shared_ptr<brevinkart::Product>& item,
                const std::shared_ptr<brevinkart::Product>& current) const;

    QStringList header_;
    std::vector<Row> rows_;
    ProductCollection* followed_ = nullptr;
    CurrentProduct current_;
    toolkit::Event<const toolkit::CollectionChangedEventArgs<std::shared_ptr<brevinkart::Product>>&>::Handle
        changedHandle_ = 0;
    toolkit::Event<>::Handle destroyedHandle_ = 0;
};

}  // namespace brevinkart::controls
