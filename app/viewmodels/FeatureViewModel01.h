#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QString>

#include "app/viewmodels/BaseViewModel.h"
#include "app/viewmodels/KeyValueRow.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

// The contact screen: label and value rows, a fixed information text, and the
// two contact operations of the base (call the contact number, open the
// contact link).
//
// UI thread. Made by the container for its page.
class FeatureViewModel01 : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QAbstractItemModel* contactItems READ ContactItemsModel CONSTANT)
    Q_PROPERTY(toolkit::Command* callCommand READ CallCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* mailCommand READ MailCommand CONSTANT)
    Q_PROPERTY(QString infoText READ InfoText CONSTANT)

public:
    FeatureViewModel01();

    const toolkit::ObservableCollection<KeyValueRow>& ContactItems() const { return contactItems_; }
    QAbstractItemModel* ContactItemsModel() const { return contactItemsModel_; }

    // Appends one row: the customer-service label and the region's
    // customer-service text as it is now. Every call adds a row.
    void AddInfoItem();
    Q_INVOKABLE void addInfoItem() { AddInfoItem(); }
    // The same row, current as of now, in place of the row an earlier call
    // put in; the first call adds it. The list then holds it once.
    void ShowInfoItem();

    toolkit::Command* CallCommand() const { return callCommand_; }
    toolkit::Command* MailCommand() const { return mailCommand_; }
    QString InfoText() const;

private:
    toolkit::ObservableCollection<KeyValueRow> contactItems_;
    toolkit::ListModelAdapter* contactItemsModel_;
    toolkit::Command* callCommand_;
    toolkit::Command* mailCommand_;
    // Where ShowInfoItem put its row; -1 before the first call.
    int shownInfoItem_ = -1;
};

}  // namespace brevinkart
