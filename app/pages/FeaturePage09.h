#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <QVariant>

#include "app/pages/FeaturePage09Base.h"

namespace brevinkart {

// The names of the saved product lists, one row each: a tap on a row makes that list the current
// one, the icon at a row's end deletes the list after a confirmation naming it, and the button
// under the list opens a page for a new list. View-model failures are only reported.
//
// Owner and thread: owned by the navigation that holds it; UI thread.
class FeaturePage09 : public brevinkart::FeaturePage09Base {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pages are made by the page factory")
    Q_PROPERTY(QUrl rowActionIcon READ RowActionIcon CONSTANT)

public:
    explicit FeaturePage09(QQuickItem* parent = nullptr);

    QQuickItem* EntryList() const { return entryList_; }
    static QUrl RowActionIcon();

    // A row was tapped (`item` is its list name; nothing for no row). While the view model is
    // busy the tap does nothing and the row stays selected; otherwise the selection is cleared
    // and the list disabled while the choice is handed over.
    Q_INVOKABLE void selectRow(const QVariant& item);
    // A row's icon was tapped: asks, and on accept deletes the list `item`.
    Q_INVOKABLE void removeRow(const QString& item);
    // The button under the list.
    Q_INVOKABLE void newList();

    QCoro::Task<void> ConfirmRemoveAsync(QString item);

private:
    QQuickItem* entryList_ = nullptr;
};

}  // namespace brevinkart
