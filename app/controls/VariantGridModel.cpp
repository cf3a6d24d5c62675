/*
 * Turns an observable collection of products into table rows whose cell texts are worked out in
 * advance. Follow subscribes to the collection and calls Rebuild; later changes reach OnChanged,
 * which inserts rows when their positions can be trusted to match and otherwise calls Rebuild.
 * header_ fixes the number of columns, so it must be set before MakeRow runs. The views then read
 * the stored rows through data and headerData without going back to the collection.
 */
#include "app/controls/VariantGridModel.h"

#include <algorithm>

namespace brevinkart::controls {

const QString VariantGridModel::JoiningText = QStringLiteral(" ");

VariantGridModel::VariantGridModel(QObject* parent) : QAbstractTableModel(parent) {}

VariantGridModel::~VariantGridModel() { StopFollowing(); }

// The collection is held by plain pointer and not owned; the two subscriptions keep that pointer
// valid or null.
void VariantGridModel::Follow(ProductCollection& variants, CurrentProduct current) {
    StopFollowing();
    followed_ = &variants;
    current_ = std::move(current);
    changedHandle_ = variants.CollectionChanged.Subscribe([this](const auto& change) { OnChanged(change); });
    // Once the collection is gone there is nothing to unsubscribe from, so clearing followed_
    // makes a later StopFollowing return at once. The rows already built stay in the table.
    destroyedHandle_ = variants.Destroyed.Subscribe([this] {
        followed_ = nullptr;
        changedHandle_ = destroyedHandle_ = 0;
    });
    Rebuild();
}

void VariantGridModel::StopFollowing() {
    if (!followed_) return;
    followed_->CollectionChanged.Unsubscribe(changedHandle_);
    followed_->Destroyed.Unsubscribe(destroyedHandle_);
    followed_ = nullptr;
}

// Starts with an empty caption for the name column, so a current product with 2 labels gives 3
// columns and no current product gives 1. A null label keeps its place with an empty caption.
QStringList VariantGridModel::HeaderOf(const std::shared_ptr<brevinkart::Product>& current) const {
    QStringList header{QString()};
    if (current)
        for (const auto& label : current->Labels) header.append(label ? label->Text1 : QString());
    return header;
}

VariantGridModel::Row VariantGridModel::MakeRow(const std::shared_ptr<brevinkart::Product>& item,
                                                const std::shared_ptr<brevinkart::Product>& current) const {
    Row row{item, {item->Name}, current && current->Id == item->Id};
    // Column 0 is already filled, so column 1 reads label 0. With 3 columns and an item whose only
    // label holds "10" and "cm", the cells are the name, "10 cm" and an empty text.
    for (int column = 1; column < Columns(); ++column) {
        const qsizetype at = column - 1;
        const auto& label = at < item->Labels.size() ? item->Labels.at(at) : nullptr;
        row.Cells.append(label ? label->Text2 + JoiningText + label->Text3 : QString());
    }
    return row;
}

void VariantGridModel::OnChanged(
    const toolkit::CollectionChangedEventArgs<std::shared_ptr<brevinkart::Product>>& change) {
    // Collection indices equal row indices only while no null product has been skipped, which the
    // count comparison proves. With 3 rows and 2 products added, a count of 5 allows the insert; a
    // count of 6 means a null sits somewhere, and the table is rebuilt.
    const bool insertable =
        change.Action == toolkit::CollectionChangeAction::Add && !rows_.empty() && followed_ &&
        std::none_of(change.NewItems.begin(), change.NewItems.end(), [](const auto& item) { return !item; }) &&
        Rows() + static_cast<int>(change.NewItems.size()) == followed_->Count() && change.NewStartingIndex >= 0 &&
        change.NewStartingIndex <= Rows();
    if (!insertable) {
        // Rows added to an empty table take a new header, and every other change (or an add the
        // rows cannot be matched to) shows the collection as it is now.
        Rebuild();
        return;
    }
    const std::shared_ptr<brevinkart::Product> current = current_ ? current_() : nullptr;
    const int first = change.NewStartingIndex;
    const int last = first + static_cast<int>(change.NewItems.size()) - 1;
    // The range is inclusive: 2 items added at index 1 announce rows 1 to 2. Views must be told
    // before rows_ changes, and endInsertRows may follow only when the rows are in place.
    beginInsertRows({}, first, last);
    std::vector<Row> made;
    for (const auto& item : change.NewItems) made.push_back(MakeRow(item, current));
    rows_.insert(rows_.begin() + first, made.begin(), made.end());
    endInsertRows();
    Q_EMIT RowsChanged();
}

void VariantGridModel::Rebuild() {
    const std::shared_ptr<brevinkart::Product> current = current_ ? current_() : nullptr;
    // An empty or missing collection gives no header at all, so the column count is 0 as well, not
    // the single name column.
    const QStringList header = followed_ && followed_->Count() > 0 ? HeaderOf(current) : QStringList{};
    beginResetModel();
    header_ = header;
    rows_.clear();
    if (followed_)
        for (const auto& item : *followed_)
            if (item) rows_.push_back(MakeRow(item, current));
    endResetModel();
    Q_EMIT HeaderChanged();
    Q_EMIT RowsChanged();
}

// A column out of range gives an empty text, but a row out of range throws from at().
QString VariantGridModel::CellText(int row, int column) const {
    const Row& shown = rows_.at(row);
    return column >= 0 && column < shown.Cells.size() ? shown.Cells.at(column) : QString();
}

int VariantGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows(); }

int VariantGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns(); }

QVariant VariantGridModel::data(const QModelIndex& index, int role) const {
    // Rejects indices outside the current rows and columns, so the at() calls below cannot throw
    // for a stale index.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const Row& row = rows_.at(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return CellText(index.row(), index.column());
        case HighlightedRole:
            return row.Highlighted;
        case CellsRole:
            return row.Cells;
        case ProductRole:
            // Dereferencing is sound because both Rebuild and OnChanged keep null products out of
            // rows_.
            return QVariant::fromValue(*row.Item);
        default:
            return {};
    }
}

QVariant VariantGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Columns()) return {};
    return header_.at(section);
}

QHash<int, QByteArray> VariantGridModel::roleNames() const {
    return {
        {Qt::DisplayRole, "display"}, {HighlightedRole, "highlighted"}, {CellsRole, "cells"}, {ProductRole, "product"}};
}

}  // namespace brevinkart::controls
