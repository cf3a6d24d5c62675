#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QJsonValue>
#include <memory>

#include "app/pages/EntryCardModel.h"
#include "core/entities/DataRecord34.h"
#include "core/entities/DataRecord38.h"
#include "core/entities/DomainFormats.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace {

using namespace brevinkart;

TEST(EntryCardModel, AReviewShowsItsRatingTitleTextAndAuthor) {
    struct Case {
        const char* name;
        QJsonValue rating;
        QJsonValue title;
        int number;
        bool showsTitle;
    } cases[] = {
        {"a rating as text", QStringLiteral("4"), QStringLiteral("Good"), 4, true},
        {"a rating as a number", 3, QStringLiteral("Fine"), 3, true},
        {"a rating above five", QStringLiteral("9"), QStringLiteral("Best"), 5, true},
        {"a rating below zero", QStringLiteral("-2"), QStringLiteral("Bad"), 0, true},
        {"no rating, no title", QJsonValue::Null, QJsonValue::Null, 0, false},
        {"a rating that is no number", QStringLiteral("four"), QStringLiteral(""), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataRecord34 review;
        review.Info1 = QStringLiteral("Ann");
        review.Date = QDateTime(QDate(2026, 5, 4), QTime(8, 0), Qt::UTC);
        review.Info2 = c.title;
        review.Info3 = QStringLiteral("Smooth.");
        review.Info4 = c.rating;
        const QVariantMap card = EntryCardModel::ReviewCard(review);
        EXPECT_EQ(card.value("Number").toInt(), c.number);
        EXPECT_EQ(card.value("ShowSecondText").toBool(), c.showsTitle);
        EXPECT_EQ(card.value("SecondText").toString(), c.title.toString());
        EXPECT_EQ(card.value("ThirdText").toString(), QStringLiteral("Smooth."));
        EXPECT_EQ(card.value("FirstText").toString(), QStringLiteral("Ann"));
        EXPECT_EQ(card.value("DateText").toString(), DomainFormats::DateText(review.Date));
        EXPECT_FALSE(card.value("ShowNotes").toBool());
        EXPECT_TRUE(card.value("Replies").toList().isEmpty());
    }
}

TEST(EntryCardModel, AQuestionShowsItsAnswerAsAReplyAndItsExtraTextsAsNotes) {
    struct Case {
        const char* name;
        QString answer;
        QString first;
        QString second;
        int replies;
        bool notes;
    } cases[] = {
        {"answered, no extra texts", QStringLiteral(" Yes, it is. "), {}, {}, 1, false},
        {"unanswered", {}, {}, {}, 0, false},
        {"first extra text only", QStringLiteral("No."), QStringLiteral("Helpful"), {}, 1, true},
        {"second extra text only", QStringLiteral("No."), {}, QStringLiteral("Verified"), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataRecord38 question;
        question.Info1 = QStringLiteral("Bo");
        question.Number1 = 4;
        question.Text1 = QStringLiteral("Is it gluten free?");
        question.SetText2(c.answer);
        question.Text3 = c.first;
        question.Text4 = c.second;
        const QVariantMap card = EntryCardModel::QuestionCard(question);
        EXPECT_EQ(card.value("FirstText").toString(), QStringLiteral("Is it gluten free?"));
        EXPECT_EQ(card.value("SecondText").toString(), QStringLiteral("Bo"));
        EXPECT_EQ(card.value("Number").toInt(), 0) << "its number counts answers, it is no rating";
        const QVariantList replies = card.value("Replies").toList();
        ASSERT_EQ(replies.size(), c.replies);
        if (c.replies) {
            EXPECT_EQ(replies.front().toMap().value("ThirdText").toString(), c.answer.trimmed());
        }
        EXPECT_EQ(card.value("ShowNotes").toBool(), c.notes);
        EXPECT_EQ(card.value("ShowFirstNote").toBool(), !c.first.isEmpty());
        EXPECT_EQ(card.value("FirstNote").toString(), c.first);
        EXPECT_EQ(card.value("ShowSecondNote").toBool(), !c.second.isEmpty());
        EXPECT_EQ(card.value("SecondNote").toString(), c.second);
    }
}

TEST(EntryCardModel, RowsFollowTheEntriesAndEachRoleReadsItsCard) {
    toolkit::ObservableCollection<std::shared_ptr<DataRecord34>> entries;
    toolkit::ListModelAdapter adapter(entries);
    EntryCardModel cards(adapter);
    QAbstractItemModelTester tester(&cards, QAbstractItemModelTester::FailureReportingMode::Fatal);

    auto review = std::make_shared<DataRecord34>();
    review->Info2 = QStringLiteral("Lovely");
    review->Info4 = QStringLiteral("5");
    entries.Add(review);
    entries.Add(std::make_shared<DataRecord34>());
    ASSERT_EQ(cards.rowCount(), 2);
    const int secondText = cards.roleNames().key("SecondText");
    const int number = cards.roleNames().key("Number");
    EXPECT_EQ(cards.data(cards.index(0, 0), secondText).toString(), QStringLiteral("Lovely"));
    EXPECT_EQ(cards.data(cards.index(0, 0), number).toInt(), 5);
    EXPECT_EQ(cards.data(cards.index(1, 0), secondText).toString(), QString());
    EXPECT_FALSE(cards.roleNames().values().contains("Info2")) << "the card's names, not the record's";
    entries.RemoveAt(0);
    EXPECT_EQ(cards.data(cards.index(0, 0), number).toInt(), 0);
}

}  // namespace
