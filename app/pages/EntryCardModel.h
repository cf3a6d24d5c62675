#pragma once

#include <QByteArray>
#include <QHash>
#include <QIdentityProxyModel>
#include <QVariant>
#include <QVariantMap>

namespace brevinkart {

struct DataRecord34;
struct DataRecord38;

// The entries of a product's paged section (reviews, questions) as the entry cards show them:
// one row per entry of the source list (a view model's entry model, whose `modelData` role
// holds each record), with one role per value of a card:
//   FirstText, Date, DateText, SecondText, ThirdText, Replies (a list of replies, each with
//   ThirdText, Name and DateText), Number (the entry's own rating, 0 to 5), ShowSecondText,
//   ShowNotes, ShowFirstNote, FirstNote, ShowSecondNote, SecondNote.
//
// A review shows its rating, title and text, its author below them and no replies or notes; a
// question shows itself and its author, its answer as the one reply, and its two extra texts as
// notes. Rows follow the source's row signals. UI thread.
class EntryCardModel : public QIdentityProxyModel {
    Q_OBJECT

public:
    explicit EntryCardModel(QAbstractItemModel& entries, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The card of one entry: a review, a question, or (anything else) an empty card.
    static QVariantMap CardOf(const QVariant& entry);
    static QVariantMap ReviewCard(const DataRecord34& review);
    static QVariantMap QuestionCard(const DataRecord38& question);

private:
    QHash<int, QByteArray> roles_;
};

}  // namespace brevinkart
