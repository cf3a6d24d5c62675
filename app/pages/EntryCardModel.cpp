#include "app/pages/EntryCardModel.h"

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
    return {};
}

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
    return CardOf(entry).value(QString::fromLatin1(roles_.value(role)));
}

QVariantMap EntryCardModel::CardOf(const QVariant& entry) {
    if (entry.metaType() == QMetaType::fromType<std::shared_ptr<DataRecord34>>()) {
        if (const auto review = entry.value<std::shared_ptr<DataRecord34>>()) return ReviewCard(*review);
    } else if (entry.metaType() == QMetaType::fromType<std::shared_ptr<DataRecord38>>()) {
        if (const auto question = entry.value<std::shared_ptr<DataRecord38>>()) return QuestionCard(*question);
    } else if (entry.metaType() == QMetaType::fromType<DataRecord34>()) {
        return ReviewCard(entry.value<DataRecord34>());
    } else if (entry.metaType() == QMetaType::fromType<DataRecord38>()) {
        return QuestionCard(entry.value<DataRecord38>());
    }
    return Card({}, {}, {}, {}, {}, 0, {}, {});
}

QVariantMap EntryCardModel::ReviewCard(const DataRecord34& review) {
    // The rating comes as a text; anything that is no rating shows no star.
    bool isNumber = false;
    const int rating = TextOf(review.Info4).toInt(&isNumber);
    return Card(TextOf(review.Info1), review.Date, TextOf(review.Info2), TextOf(review.Info3), {},
                isNumber ? std::clamp(rating, 0, 5) : 0, {}, {});
}

QVariantMap EntryCardModel::QuestionCard(const DataRecord38& question) {
    QVariantList replies;
    const QString answer = question.GetText2();
    if (!answer.isEmpty())
        replies.append(QVariantMap{{QStringLiteral("ThirdText"), answer},
                                   {QStringLiteral("Name"), QString()},
                                   {QStringLiteral("DateText"), QString()}});
    // A question has no rating of its own (its number counts the answers).
    return Card(question.Text1, question.Date, TextOf(question.Info1), QString(), replies, 0, question.Text3,
                question.Text4);
}

}  // namespace brevinkart
