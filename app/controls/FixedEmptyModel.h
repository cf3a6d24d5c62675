#pragma once

#include <QAbstractListModel>

namespace brevinkart::controls {

// A list model that has no rows and never changes: the items of a list control that was never
// given any. Each control class keeps one for the whole process.
class FixedEmptyModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex&) const override { return 0; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
};

}  // namespace brevinkart::controls
