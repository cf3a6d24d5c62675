/*
 * Checks how review and question records become the named values a card displays, and how a model
 * offers these values row by row. The first two tests convert single records into maps and compare
 * them with tables of cases, including null, empty and out-of-range input. The last one puts a
 * collection behind an adapter and the card model, and changes the collection to see the rows
 * follow.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <initializer_list>
#include <memory>

#include "app/pages/EntryCardModel.h"
#include "core/entities/DataRecord34.h"
#include "core/entities/DataRecord38.h"
#include "core/entities/DomainFormats.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace {

using namespace brevinkart;

// The replies of an entry as the service sends them.
QJsonArray Replies(std::initializer_list<const char*> texts) {
    // Name and date are the same for every reply; only the text varies. An empty text is kept
    // here, so that leaving it out is up to the card.
    QJsonArray replies;
    for (const char* text : texts)
        replies.append(QJsonObject{{QStringLiteral("Text"), QString::fromUtf8(text)},
                                   {QStringLiteral("Name"), QStringLiteral("Brevinkart")},
                                   {QStringLiteral("Date"), QStringLiteral("2026-05-06T00:00:00")}});
    return replies;
}

// A review is the rated card: every text of the record has its place there.
TEST(EntryCardModel, AReviewShowsItsRatingTextsNotesAndReplies) {
    // number and replyCount are the expected results, the other fields the input. Ratings are held
    // between 0 and 5: 9 becomes 5 and -2 becomes 0. Two replies of which one has no text count as
    // 1.
    struct Case {
        const char* name;
        int rating;
        QString title;
        QString good;
        QString bad;
        QJsonValue replies;
        int number;
        int replyCount;
    } cases[] = {
        {"everything", 4, QStringLiteral("Good"), QStringLiteral("Tasty"), QStringLiteral("Pricey"),
         Replies({"Thanks!"}), 4, 1},
        {"a rating above five, no notes", 9, QStringLiteral("Best"), {}, {}, QJsonValue::Null, 5, 0},
        {"a rating below zero, the first note only",
         -2,
         QStringLiteral("Bad"),
         QStringLiteral("Cheap"),
         {},
         QJsonArray{},
         0,
         0},
        {"no title, the second note only, a reply without text left out",
         3,
         {},
         {},
         QStringLiteral("Small"),
         Replies({"", "Noted."}),
         3,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataRecord38 review;
        review.Info1 = QStringLiteral("Ann");
        review.Number1 = c.rating;
        review.Date = QDateTime(QDate(2026, 5, 4), QTime(8, 0), Qt::UTC);
        review.Text1 = c.title;
        // The spaces around the text are there to be trimmed: the card is expected to show
        // "Smooth." alone.
        review.SetText2(QStringLiteral(" Smooth. "));
        review.Text3 = c.good;
        review.Text4 = c.bad;
        // May be null, an empty array or a filled one; the first two both give an empty list of
        // replies.
        review.Info2 = c.replies;
        const QVariantMap card = EntryCardModel::ReviewCard(review);
        EXPECT_EQ(card.value("Number").toInt(), c.number);
        // The flags and the texts are separate values: an empty title gives an empty SecondText
        // and also switches its row off.
        EXPECT_EQ(card.value("ShowSecondText").toBool(), !c.title.isEmpty());
        EXPECT_EQ(card.value("SecondText").toString(), c.title);
        EXPECT_EQ(card.value("ThirdText").toString(), QStringLiteral("Smooth."));
        EXPECT_EQ(card.value("FirstText").toString(), QStringLiteral("Ann"));
        EXPECT_EQ(card.value("DateText").toString(), DomainFormats::DateText(review.Date));
        // The notes block shows as soon as one note has text, while each note keeps its own flag.
        EXPECT_EQ(card.value("ShowNotes").toBool(), !c.good.isEmpty() || !c.bad.isEmpty());
        EXPECT_EQ(card.value("ShowFirstNote").toBool(), !c.good.isEmpty());
        EXPECT_EQ(card.value("FirstNote").toString(), c.good);
        EXPECT_EQ(card.value("ShowSecondNote").toBool(), !c.bad.isEmpty());
        EXPECT_EQ(card.value("SecondNote").toString(), c.bad);
        const QVariantList replies = card.value("Replies").toList();
        // Fatal, because back() below needs a reply to be there.
        ASSERT_EQ(replies.size(), c.replyCount);
        if (c.replyCount) {
            const QVariantMap reply = replies.back().toMap();
            // In the last case the empty reply came first, so this is the one reading "Noted.".
            EXPECT_FALSE(reply.value("ThirdText").toString().isEmpty());
            EXPECT_EQ(reply.value("Name").toString(), QStringLiteral("Brevinkart"));
            // The reply's date string has no time zone, so the expected value is built in local
            // time, unlike the review's own date, which is UTC.
            EXPECT_EQ(reply.value("DateText").toString(),
                      DomainFormats::DateText(QDateTime(QDate(2026, 5, 6), QTime(0, 0))));
        }
    }
}

// A question is the four-row card: asker, question, more about it, its answers as replies.
TEST(EntryCardModel, AQuestionShowsItsTextsAndItsAnswersAsReplies) {
    struct Case {
        const char* name;
        // Both fields hold raw JSON values, because the service may send null for them.
        QJsonValue more;
        QJsonValue answers;
        int replies;
    } cases[] = {
        {"answered twice", QStringLiteral("For a child."), Replies({"Yes, it is.", "It is."}), 2},
        {"unanswered", QJsonValue::Null, QJsonValue::Null, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataRecord34 question;
        question.Info1 = QStringLiteral("Bo");
        question.Date = QDateTime(QDate(2026, 5, 4), QTime(8, 0), Qt::UTC);
        question.Info2 = QStringLiteral("Is it gluten free?");
        question.Info3 = c.more;
        question.Info4 = c.answers;
        const QVariantMap card = EntryCardModel::QuestionCard(question);
        EXPECT_EQ(card.value("FirstText").toString(), QStringLiteral("Bo"));
        EXPECT_EQ(card.value("SecondText").toString(), QStringLiteral("Is it gluten free?"));
        // toString() of a JSON null is an empty string, so this one check covers the unanswered
        // case too.
        EXPECT_EQ(card.value("ThirdText").toString(), c.more.toString());
        EXPECT_EQ(card.value("Number").toInt(), 0) << "a question has no rating";
        const QVariantList replies = card.value("Replies").toList();
        ASSERT_EQ(replies.size(), c.replies);
        // The first answer has to stay first; a reversed list would show "It is." here.
        if (c.replies) EXPECT_EQ(replies.front().toMap().value("ThirdText").toString(), QStringLiteral("Yes, it is."));
        EXPECT_FALSE(card.value("ShowNotes").toBool());
    }
}

TEST(EntryCardModel, RowsFollowTheEntriesAndEachRoleReadsItsCard) {
    // Changes pass from the collection to the adapter and on to the card model. Each refers to the
    // one before it, so they are declared in this order and destroyed in reverse.
    toolkit::ObservableCollection<std::shared_ptr<DataRecord38>> entries;
    toolkit::ListModelAdapter adapter(entries);
    EntryCardModel cards(adapter);
    // Attached before the first row is added, so it watches each insertion and removal and aborts
    // the test if the model breaks the rules of QAbstractItemModel.
    QAbstractItemModelTester tester(&cards, QAbstractItemModelTester::FailureReportingMode::Fatal);

    auto review = std::make_shared<DataRecord38>();
    review->Text1 = QStringLiteral("Lovely");
    review->Number1 = 5;
    entries.Add(review);
    // A record left at its defaults, to show that a row without data reads as an empty text and
    // number 0.
    entries.Add(std::make_shared<DataRecord38>());
    ASSERT_EQ(cards.rowCount(), 2);
    // Role numbers are looked up by name, so the test does not depend on their values.
    const int secondText = cards.roleNames().key("SecondText");
    const int number = cards.roleNames().key("Number");
    EXPECT_EQ(cards.data(cards.index(0, 0), secondText).toString(), QStringLiteral("Lovely"));
    EXPECT_EQ(cards.data(cards.index(0, 0), number).toInt(), 5);
    EXPECT_EQ(cards.data(cards.index(1, 0), secondText).toString(), QString());
    EXPECT_FALSE(cards.roleNames().values().contains("Info2")) << "the card's names, not the record's";
    // The default record moves up to row 0, whose number changes from 5 to 0.
    entries.RemoveAt(0);
    EXPECT_EQ(cards.data(cards.index(0, 0), number).toInt(), 0);
}

}  // namespace
