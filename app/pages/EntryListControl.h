#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QUrl>
#include <functional>

#include "app/pages/EntryCardModel.h"

namespace brevinkart {

// What the view tree of an entry list page (reviews, questions) reads and tells besides its view
// model: the cards to show, the two note icons, and the rows that appear and are tapped, which
// it hands to the page. The page sets it on the tree's root as `control`. UI thread.
class EntryListControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the entry list pages")
    Q_PROPERTY(QAbstractItemModel* cards READ CardsModel CONSTANT)
    Q_PROPERTY(QUrl firstNoteIcon READ FirstNoteIcon CONSTANT)
    Q_PROPERTY(QUrl secondNoteIcon READ SecondNoteIcon CONSTANT)

public:
    // Shows `entries` (a view model's entry model) as cards.
    EntryListControl(QAbstractItemModel& entries, QObject* parent);

    EntryCardModel* Cards() const { return cards_; }
    QAbstractItemModel* CardsModel() const { return cards_; }
    static QUrl FirstNoteIcon();
    static QUrl SecondNoteIcon();

    // Told when row `row` is about to be shown, and when a row is tapped.
    std::function<void(int row)> RowAppearing;
    std::function<void()> RowTapped;

    Q_INVOKABLE void rowAppearing(int row) {
        if (RowAppearing) RowAppearing(row);
    }
    Q_INVOKABLE void rowTapped() {
        if (RowTapped) RowTapped();
    }

private:
    EntryCardModel* cards_;
};

}  // namespace brevinkart
