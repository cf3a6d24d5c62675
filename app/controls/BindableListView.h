#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/controls/StoreList.h"

namespace brevinkart::controls {

// The store list of the product-availability page: a StoreList that also carries the product
// whose status its rows show. The list itself neither reads nor writes `productId`; the page
// binds it both ways.
class BindableListView : public brevinkart::controls::StoreList {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 productId READ ProductId WRITE SetProductId NOTIFY productIdChanged)

public:
    static constexpr qint64 NoProduct = -1;

    explicit BindableListView(QQuickItem* parent = nullptr);

    qint64 ProductId() const { return productId_; }
    void SetProductId(qint64 value);

Q_SIGNALS:
    // Lower-case: the page handles it to write the id back to its view model (the binding is two-way).
    void productIdChanged();

private:
    qint64 productId_ = NoProduct;
};

}  // namespace brevinkart::controls
