/*
 * Turns each review or question record of the source model into a card of named values that a view
 * reads role by role. The rows stay the source's own: data fetches the record through the
 * modelData role, CardOf picks a builder by the record's type, and the builder fills the common
 * layout made by Card, from which data takes the one value asked for. No card is stored, so each
 * read works from the record the source gives at that moment.
 */
#include "app/pages/EntryCardModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariantList>
#include <algorithm>
#include <memory>

#include "core/entities/DataRecord34.h"
#include "core/entities/DataRecord38.h"
#include "toolkit/data/ListModelAdapter.h"

namespace brevinkart {

namespace {

// The roles of a card, in the order they get their numbers.
const char* const kCardRoles[] = {"FirstText", "Date",           "DateText",       "SecondText", "ThirdText",
                                  "Replies",   "Number",         "ShowSecondText", "ShowNotes",  "ShowFirstNote",
                                  "FirstNote", "ShowSecondNote", "SecondNote"};
// Above the source's modelData role, which keeps its number.
constexpr int kFirstCardRole = Qt::UserRole + 100;

// A value the service sends as text or as a number, as text; nothing for anything else.
QString TextOf(const QJsonValue& value) {
    if (value.isString()) return value.toString();
    if (value.isDouble()) return QString::number(value.toDouble());
    // A missing field reads as an undefined value and ends here too.
    return {};
}

// Reviews, questions and empty cards all pass through here, so their keys are the same. The keys
// must match the names in kCardRoles, since data looks values up by role name and a name absent
// here would read as an invalid QVariant. With only a second note, ShowNotes and ShowSecondNote
// are true and ShowFirstNote is false.
QVariantMap Card(const QString& first, const QDateTime& date, const QString& second, const QString& third,
                 const QVariantList& replies, int number, const QString& firstNote, const QString& secondNote) {
    return {{QStringLiteral("FirstText"), first},
            {QStringLiteral("Date"), date},
            {QStringLiteral("DateText"), DomainFormats::DateText(date)},
            {QStringLiteral("SecondText"), second},
            {QStringLiteral("ThirdText"), third},
            {QStringLiteral("Replies"), replies},
            {QStringLiteral("Number"), number},
            {QStringLiteral("ShowSecondText"), !second.isEmpty()},
            {QStringLiteral("ShowNotes"), !firstNote.isEmpty() || !secondNote.isEmpty()},
            {QStringLiteral("ShowFirstNote"), !firstNote.isEmpty()},
            {QStringLiteral("FirstNote"), firstNote},
            {QStringLiteral("ShowSecondNote"), !secondNote.isEmpty()},
            {QStringLiteral("SecondNote"), secondNote}};
}

}  // namespace

EntryCardModel::EntryCardModel(QAbstractItemModel& entries, QObject* parent) : QIdentityProxyModel(parent) {
    // Numbers follow the order of kCardRoles, so FirstText is 356 and SecondNote 368. The table is
    // filled before the source is attached, because data answers nothing for a role it does not
    // hold.
    int role = kFirstCardRole;
    for (const char* name : kCardRoles) roles_.insert(role++, QByteArray(name));
    roles_.insert(toolkit::ListModelAdapter::ModelDataRole, QByteArrayLiteral("modelData"));
    setSourceModel(&entries);
}

QHash<int, QByteArray> EntryCardModel::roleNames() const { return roles_; }

QVariant EntryCardModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !roles_.contains(role)) return {};
    const QVariant entry = QIdentityProxyModel::data(index, toolkit::ListModelAdapter::ModelDataRole);
    if (role == toolkit::ListModelAdapter::ModelDataRole) return entry;
    // The whole card, replies included, is built for one value, so the card builders should stay
    // cheap and free of side effects.
    return CardOf(entry).value(QString::fromLatin1(roles_.value(role)));
}

QVariantMap EntryCardModel::CardOf(const QVariant& entry) {
    // The stored type is compared exactly before value() is called, so no conversion takes part. A
    // null shared pointer leaves the chain and gets the empty card at the end.
    if (entry.metaType() == QMetaType::fromType<std::shared_ptr<DataRecord38>>()) {
        if (const auto review = entry.value<std::shared_ptr<DataRecord38>>()) return ReviewCard(*review);
    } else if (entry.metaType() == QMetaType::fromType<std::shared_ptr<DataRecord34>>()) {
        if (const auto question = entry.value<std::shared_ptr<DataRecord34>>()) return QuestionCard(*question);
    } else if (entry.metaType() == QMetaType::fromType<DataRecord38>()) {
        return ReviewCard(entry.value<DataRecord38>());
    } else if (entry.metaType() == QMetaType::fromType<DataRecord34>()) {
        return QuestionCard(entry.value<DataRecord34>());
    }
    return Card({}, {}, {}, {}, {}, 0, {}, {});
}

// A value that is not an array gives an empty list, and an element that is not an object reads as
// a reply without text and is skipped. The service's order is kept.
QVariantList EntryCardModel::RepliesOf(const QJsonValue& replies) {
    QVariantList list;
    for (const QJsonValue& value : replies.toArray()) {
        const QJsonObject reply = value.toObject();
        const QString text = TextOf(reply.value(QStringLiteral("Text")));
        if (text.isEmpty()) continue;
        // A missing or malformed date leaves DateText empty but keeps the reply.
        const QDateTime date = QDateTime::fromString(reply.value(QStringLiteral("Date")).toString(), Qt::ISODate);
        list.append(
            QVariantMap{{QStringLiteral("ThirdText"), text},
                        {QStringLiteral("Name"), TextOf(reply.value(QStringLiteral("Name")))},
                        {QStringLiteral("DateText"), date.isValid() ? DomainFormats::DateText(date) : QString()}});
    }
    return list;
}

QVariantMap EntryCardModel::ReviewCard(const DataRecord38& review) {
    // A rating outside one to five stars shows as the nearest of them; none shows no star.
    return Card(TextOf(review.Info1), review.Date, review.Text1, review.GetText2(), RepliesOf(review.Info2),
                std::clamp(review.Number1, 0, 5), review.Text3, review.Text4);
}

// A question has no rating or notes, so Number is 0 and ShowNotes is false.
QVariantMap EntryCardModel::QuestionCard(const DataRecord34& question) {
    return Card(TextOf(question.Info1), question.Date, TextOf(question.Info2), TextOf(question.Info3),
                RepliesOf(question.Info4), 0, {}, {});
}

}  // namespace brevinkart
