#pragma once

#include <QByteArray>
#include <QHash>
#include <QIdentityProxyModel>
#include <QJsonValue>
#include <QVariant>
#include <QVariantList>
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
// A review (DataRecord38, the rated card) shows its author, rating, title and text, its two
// notes (what was good, what was less good) and the shop's replies; a question (DataRecord34)
// shows its asker, the question and more about it, and its answers as replies. Each reply of the
// service is {Text, Name, Date}; one without text is left out. Rows follow the source's row
// signals. UI thread.
class EntryCardModel : public QIdentityProxyModel {
    Q_OBJECT

public:
    explicit EntryCardModel(QAbstractItemModel& entries, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The card of one entry: a review, a question, or (anything else) an empty card.
    static QVariantMap CardOf(const QVariant& entry);
    static QVariantMap ReviewCard(const DataRecord38& review);
    static QVariantMap QuestionCard(const DataRecord34& question);
    // The replies of an entry as the service sends them ([{Text, Name, Date}]).
    static QVariantList RepliesOf(const QJsonValue& replies);

private:
    QHash<int, QByteArray> roles_;
};

}  // namespace brevinkart
