/*
 * Opens the reviews and questions sections in a phone window over a scripted service and checks
 * what their cards show and which page requests they make. The service answers by token: a request
 * without one gets the first 30 entries, and each page names the token of the next until one names
 * none. A test scripts the pages, `Held` or `Failure` before the step that makes the request, then
 * compares the recorded calls with the exact list it expects. Since the calls are compared or
 * counted, a needless second request fails a test just as a lost one does.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <memory>
#include <stdexcept>

#include "app/pages/FeaturePage07.h"
#include "app/pages/FeaturePage20.h"
#include "app/shell/ProductDetailsModel.h"
#include "app/shell/StringResources.h"
#include "tests/pages/HeldEntryPagesApi.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/PageScreen.h"
#include "tests/support/ProductPageServices.h"
#include "tests/support/RunSync.h"
#include "tests/support/TestAlertPresenter.h"
#include "tests/support/WarningLog.h"
#include "toolkit/async/FireAndForget.h"

namespace entry_list_pages_test {

using namespace brevinkart;
using testsupport::FindItem;
using testsupport::FindItems;
using testsupport::WaitUntil;

// More entries than a phone shows at once, so that the last one is not on screen at first.
constexpr int kPageSize = 30;

// Builds one page of 30 reviews numbered from `first`, so `Reviews(30, ...)` holds reviews 30 to
// 59 and every text tells which entry it came from.
std::shared_ptr<ProductPageB> Reviews(int first, const QString& next) {
    auto page = std::make_shared<ProductPageB>();
    for (int i = first; i < first + kPageSize; ++i) {
        auto review = std::make_shared<DataRecord38>();
        review->Info1 = QStringLiteral("Author %1").arg(i);
        // Runs through 1 to 5 and starts again: review 0 gets 1, review 4 gets 5, review 5 gets 1.
        // The first card's rating of 1.0 rests on this.
        review->Number1 = i % 5 + 1;
        review->Date = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        review->Text1 = QStringLiteral("Review %1").arg(i);
        review->SetText2(QStringLiteral("<b>Strong</b> and smooth, review %1.").arg(i));
        // Odd reviews have no text here, so rows 0 and 1 together cover a card with both notes and
        // a card with only the second.
        review->Text3 = i % 2 == 0 ? QStringLiteral("Good value %1").arg(i) : QString();
        review->Text4 = QStringLiteral("Small pack %1").arg(i);
        page->Items.append(review);
    }
    page->NextPageToken = next;
    return page;
}

// The questions' counterpart of `Reviews`, with the same numbering from `first` and exactly one
// answer for each question.
std::shared_ptr<ProductPageA> Questions(int first, const QString& next) {
    auto page = std::make_shared<ProductPageA>();
    for (int i = first; i < first + kPageSize; ++i) {
        auto question = std::make_shared<DataRecord34>();
        question->Info1 = QStringLiteral("Asker %1").arg(i);
        question->Date = QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);
        question->Info2 = QStringLiteral("Question %1?").arg(i);
        question->Info3 = QStringLiteral("Asked before buying %1.").arg(i);
        // The answers are a JSON array rather than typed records. With one object in it, a card
        // must show one reply, whose text is the `Text` value.
        question->Info4 = QJsonArray{QJsonObject{{QStringLiteral("Text"), QStringLiteral("Answer %1.").arg(i)},
                                                 {QStringLiteral("Name"), QStringLiteral("Brevinkart")},
                                                 {QStringLiteral("Date"), QStringLiteral("2026-03-03T00:00:00")}}};
        page->Items.append(question);
    }
    page->NextPageToken = next;
    return page;
}

// The two entry list sections over held product operations, each page pushed on a real
// navigation page in a phone window.
class EntryListPagesTest : public testsupport::EnglishTexts {
protected:
    // Everything the pages need is registered and scripted before the window is made, so a test
    // can open a page as its first step. The id 17 set here is the number that appears in each
    // recorded call.
    void SetUp() override {
        EnglishTexts::SetUp();
        services.RegisterType<FeaturePage07ViewModel>();
        services.RegisterType<FeaturePage20ViewModel>();
        services.Register<IApiServiceA>(api);
        details->SetPrimaryId(17);
        details->SetUsePrimaryId(true);
        // The two pages of each kind form a chain: the first names `r1` or `q1`, and the page
        // under that token names nothing more. A fully loaded list therefore has 60 entries.
        api->PagesB.insert(QString(), Reviews(0, QStringLiteral("r1")));
        api->PagesB.insert(QStringLiteral("r1"), Reviews(kPageSize, QString()));
        api->PagesA.insert(QString(), Questions(0, QStringLiteral("q1")));
        api->PagesA.insert(QStringLiteral("q1"), Questions(kPageSize, QString()));
        window = std::make_unique<testsupport::PageScreen>();
    }
    // The log is read while the window still stands, so warnings logged by taking the window down
    // here are not counted, while those of pages popped during the test are. Without a window the
    // log is not judged.
    void TearDown() override {
        if (window) {
            EXPECT_EQ(log.Text().toStdString(), "");
        }
        // The window and its pages go while the services and alerts they use still exist, and
        // before the base class ends its own setup.
        window.reset();
        EnglishTexts::TearDown();
    }

    // Gives the page its product but doesn't show it, for the tests that start a load before the
    // push. The details must be set first, as the request takes its id from them.
    template <class P>
    P* Make() {
        auto* page = new P();
        page->ViewModel()->SetDetails(details);
        return page;
    }
    // Makes and shows the page in one step. Tests read `api->Calls` straight after it, so they
    // count on the first request being made by the time the push returns.
    template <class P>
    P* Open() {
        return window->Push(Make<P>());
    }
    // Pops without animation and then delivers the pending deletions itself, because deferred
    // deletes otherwise wait for the event loop. The page may be gone on return, so a plain
    // pointer to it must not be used again.
    void PopTop() {
        testsupport::RunSync(window->Navigation().PopAsync(false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The card of row `row`, when the list has made it.
    static QQuickItem* CardAt(QQuickItem* list, int row) {
        // Matches on the card's own `index`, since a list view makes cards as it needs them and
        // the order in which they are found need not be the row order. Null means that the row has
        // no card at present.
        for (QQuickItem* card : FindItems(list, QStringLiteral("entryCard")))
            if (card->property("index").toInt() == row) return card;
        return nullptr;
    }
    static QString TextOf(QQuickItem* item) {
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }

    // Must stay above `product`, which is constructed from a reference to it; members are built in
    // the order of their declaration.
    testsupport::ViewModelServices services;
    testsupport::ProductPageServices product{services};
    // The object registered as the service is also kept here, so a test can change its pages, hold
    // it or make it fail while a page is open.
    std::shared_ptr<pagestesting::HeldEntryPagesApi> api = std::make_shared<pagestesting::HeldEntryPagesApi>();
    std::shared_ptr<ProductDetailsModel> details = std::make_shared<ProductDetailsModel>();
    // Declared before the screen: every warning while it lives is kept, and the test answers
    // the alerts.
    testsupport::WarningLog log;
    testsupport::TestAlertPresenter alerts;
    std::unique_ptr<testsupport::PageScreen> window;
};

TEST_F(EntryListPagesTest, TheReviewsShowTheirFirstPageOnceAsCards) {
    FeaturePage20* page = Open<FeaturePage20>();
    EXPECT_EQ(page->Title(), StringResources::FeaturePage20Title());
    EXPECT_EQ(page->BackButtonTitle(), QString(""));
    // The call ends with a space because no token follows the id. A single entry also shows that
    // row 29 has not appeared yet, as that would have asked for `r1`.
    EXPECT_EQ(api->Calls, QStringList{QStringLiteral("GetProductPageBAsync 17 ")});
    EXPECT_TRUE(page->ViewModel()->IsLoaded());
    EXPECT_FALSE(page->BusyIndicator()->isVisible());

    QQuickItem* card = CardAt(page->EntryList(), 0);
    ASSERT_TRUE(card);
    EXPECT_EQ(TextOf(FindItem(card, QStringLiteral("secondText"))), QStringLiteral("Review 0"));
    EXPECT_EQ(TextOf(FindItem(card, QStringLiteral("firstText"))), QStringLiteral("Author 0"));
    EXPECT_EQ(TextOf(FindItem(card, QStringLiteral("dateText"))),
              DomainFormats::DateText(Reviews(0, {})->Items[0]->Date));
    EXPECT_EQ(FindItem(card, QStringLiteral("rating"))->property("rating").toDouble(), 1.0);
    EXPECT_EQ(FindItem(card, QStringLiteral("replies"))->property("count").toInt(), 0);
    // A text from the service is shown as it is, markup and all.
    QQuickItem* text = FindItem(card, QStringLiteral("thirdText"));
    EXPECT_EQ(TextOf(text), QStringLiteral("<b>Strong</b> and smooth, review 0."));
    EXPECT_EQ(text->property("textFormat").toInt(), Qt::PlainText);

    // Coming back and activating the tab are two more occasions for loading; the count of 1 shows
    // that a loaded section uses neither.
    window->LeaveAndComeBack();
    page->OnTabActivated();
    EXPECT_EQ(api->Calls.size(), 1);
}

// A review's notes: each line only with its own text, the block only with one of them.
TEST_F(EntryListPagesTest, AReviewShowsEachOfItsNotesThatItHas) {
    FeaturePage20* page = Open<FeaturePage20>();
    for (const int row : {0, 1}) {
        SCOPED_TRACE(row);
        QQuickItem* card = CardAt(page->EntryList(), row);
        ASSERT_TRUE(card);
        EXPECT_TRUE(FindItem(card, QStringLiteral("notes"))->isVisible());
        // Both lines are found in either card. Row 1 hides its first note rather than leaving it
        // out, which is why the number of lines and their visibility are checked separately.
        const QList<QQuickItem*> first = FindItems(card, QStringLiteral("firstNote"));
        const QList<QQuickItem*> second = FindItems(card, QStringLiteral("secondNote"));
        ASSERT_EQ(first.size(), 1);
        ASSERT_EQ(second.size(), 1);
        // Each note line: its icon, then its text.
        const auto noteText = [](QQuickItem* line) { return TextOf(line->childItems().value(1)); };
        EXPECT_EQ(first.front()->isVisible(), row == 0);
        EXPECT_EQ(noteText(first.front()), row == 0 ? QStringLiteral("Good value 0") : QString());
        EXPECT_TRUE(second.front()->isVisible());
        EXPECT_EQ(noteText(second.front()), QStringLiteral("Small pack %1").arg(row));
    }
}

TEST_F(EntryListPagesTest, TheQuestionsShowTheirTextsAndAnswersAsReplies) {
    FeaturePage07* page = Open<FeaturePage07>();
    EXPECT_EQ(page->Title(), StringResources::FeaturePage07Title());
    EXPECT_EQ(api->Calls, QStringList{QStringLiteral("GetProductPageAAsync 17 ")});
    EXPECT_TRUE(page->ViewModel()->IsLoaded());

    QQuickItem* card = CardAt(page->EntryList(), 0);
    ASSERT_TRUE(card);
    EXPECT_EQ(TextOf(FindItem(card, QStringLiteral("firstText"))), QStringLiteral("Asker 0"));
    EXPECT_EQ(TextOf(FindItem(card, QStringLiteral("secondText"))), QStringLiteral("Question 0?"));
    EXPECT_EQ(TextOf(FindItem(card, QStringLiteral("thirdText"))), QStringLiteral("Asked before buying 0."));
    // Looks for all replies in the card instead of the first one, so that an answer shown twice
    // would fail too.
    const QList<QQuickItem*> replies = FindItems(card, QStringLiteral("replyText"));
    ASSERT_EQ(replies.size(), 1);
    EXPECT_EQ(TextOf(replies.front()), QStringLiteral("Answer 0."));

    window->LeaveAndComeBack();
    page->OnTabActivated();
    EXPECT_EQ(api->Calls.size(), 1);
}

// Whether the appearing of a row asks for the next page: only the last row, only while the view
// model is not busy, only while the last reply gave a next page.
TEST_F(EntryListPagesTest, OnlyTheLastRowAsksForTheNextPageWhileThereIsOne) {
    // The first case is the only one in which all conditions hold; each of the others breaks one
    // of them. For example, row 29 with `r1` makes a second call, but row 28 with the same token
    // makes none.
    struct Case {
        const char* name;
        bool busy;
        bool lastRow;
        // The token that the first page names as its next. Null and empty are separate cases, and
        // both must end the list.
        QString firstToken;
        bool asks;
    } cases[] = {
        {"last row, a next page", false, true, QStringLiteral("r1"), true},
        {"busy", true, true, QStringLiteral("r1"), false},
        {"not the last row", false, false, QStringLiteral("r1"), false},
        {"no next page", false, true, QString(), false},
        {"an empty next page", false, true, QStringLiteral(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The service outlives the page of each case, so its record is emptied to let the counts
        // start from zero.
        api->Calls.clear();
        // Takes the place of the first page scripted in `SetUp`; the page under `r1` stays as it
        // was.
        api->PagesB.insert(QString(), Reviews(0, c.firstToken));
        FeaturePage20* page = Open<FeaturePage20>();
        ASSERT_EQ(api->Calls.size(), 1) << "the first page, and the last row is not on screen yet";
        if (c.busy) page->ViewModel()->SetIsBusy(true);
        // Raises the signal by hand instead of scrolling, so exactly one chosen row appears: 29
        // for the last or 28 for the one before it.
        page->Control()->rowAppearing(c.lastRow ? kPageSize - 1 : kPageSize - 2);
        testsupport::SpinEventLoop();
        // Cleared only after the event loop has run, so the row's appearing is handled entirely
        // while the view model is busy.
        page->ViewModel()->SetIsBusy(false);
        EXPECT_EQ(api->Calls.size(), c.asks ? 2 : 1);
        if (c.asks) {
            EXPECT_EQ(api->Calls.back(), QStringLiteral("GetProductPageBAsync 17 r1"));
            EXPECT_EQ(page->ViewModel()->Items().Count(), 2 * kPageSize);
        }
        // Takes the page away so that the next case starts from the root page with a new view
        // model.
        PopTop();
    }
}

TEST_F(EntryListPagesTest, ScrollingLoadsTheNextPageOnceAndARowScrolledBackAsksForNothing) {
    FeaturePage20* page = Open<FeaturePage20>();
    QQuickItem* list = page->EntryList();
    // Brings row 29 on screen, which is the last row until the second page is added. The draw
    // after each move gives the list a frame in which its rows can appear.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    window->Draw();
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->Items().Count() == 2 * kPageSize; }));
    EXPECT_EQ(api->Calls.back(), QStringLiteral("GetProductPageBAsync 17 r1"));

    // Back to the top and down to what was the last row: it is not the last any more.
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    window->Draw();
    // Mode 0 is `ListView.Beginning`, so row 29 comes to the top of the view. With 60 entries the
    // last row is now 59, and row 29 appearing again must ask for nothing.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, kPageSize - 1), Q_ARG(int, 0));
    window->Draw();
    EXPECT_EQ(api->Calls.size(), 2);
    // The new last row: the second page was the last.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    window->Draw();
    // No condition can be waited for when nothing should happen, so the loop is run to let an
    // unwanted third request show itself before the count.
    testsupport::SpinEventLoop();
    EXPECT_EQ(api->Calls.size(), 2);
    EXPECT_TRUE(page->ViewModel()->HasReachedEnd());
}

TEST_F(EntryListPagesTest, PushedWhileTheOpenersFirstLoadRunsNeitherAppearingAsksAgain) {
    // As the product page opens a section: details, the first load started, then the push.
    api->Held = true;
    auto* reviews = Make<FeaturePage20>();
    // Not awaited: the reply is held until `Release`, so waiting for the load here would never
    // end.
    toolkit::FireAndForget(reviews->ViewModel()->LoadDetailAsync());
    auto* questions = Make<FeaturePage07>();
    toolkit::FireAndForget(questions->ViewModel()->LoadDetailAsync());
    window->Push(reviews);
    window->Push(questions);
    // One call from each load started above. A page that asked again on appearing, while its load
    // was still running, would make it three or four.
    EXPECT_EQ(api->Calls.size(), 2);
    api->Release();
    ASSERT_TRUE(WaitUntil([&] { return reviews->ViewModel()->IsLoaded() && questions->ViewModel()->IsLoaded(); }));

    // The questions page is on top, so it is the one that reappears first. The pop then uncovers
    // the reviews page, and the second round shows that one again, so both have reappeared after
    // loading.
    window->LeaveAndComeBack();
    PopTop();
    window->LeaveAndComeBack();
    EXPECT_EQ(api->Calls,
              (QStringList{QStringLiteral("GetProductPageBAsync 17 "), QStringLiteral("GetProductPageAAsync 17 ")}));
    // A count of 60 would mean that the first page was added twice or that the second was loaded
    // as well.
    EXPECT_EQ(reviews->ViewModel()->Items().Count(), kPageSize);
}

// Leaving either section before its first page arrives: the page that arrives afterwards goes
// nowhere (under the sanitizers, a write into the section left would end the run).
TEST_F(EntryListPagesTest, APageArrivingAfterTheSectionWasLeftIsWrittenNowhere) {
    // Set before the pages open, so both requests are recorded at once but stay unanswered while
    // the pages are popped.
    api->Held = true;
    auto* reviews = Open<FeaturePage20>();
    auto* questions = Open<FeaturePage07>();
    EXPECT_EQ(api->Calls.size(), 2);
    // A `QPointer` turns null when its object is destroyed, so these show when the view models are
    // really gone and not merely off the screen.
    QPointer<QObject> reviewsModel(reviews->ViewModel());
    QPointer<QObject> questionsModel(questions->ViewModel());
    PopTop();
    PopTop();
    ASSERT_TRUE(WaitUntil([&] { return !reviewsModel && !questionsModel; })) << "both sections are gone";

    // Answers the two requests after their view models have been destroyed. The loop then runs, so
    // whatever the replies set off happens within this test.
    api->Release();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(api->Calls.size(), 2);
}

TEST_F(EntryListPagesTest, AFailedFirstPageIsLoadedAgainOnRetryAndDismissGoesBackOnePage) {
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "dismiss");
        api->Calls.clear();
        // Set before the page opens, so its very first request fails. It is cleared again before
        // the alert is answered, because accepting starts the new load at once.
        api->Failure = std::make_exception_ptr(std::runtime_error("offline"));
        // Dismissing makes the page leave by itself, so it is held by a pointer that turns null if
        // the page is deleted.
        QPointer<FeaturePage20> page = Open<FeaturePage20>();
        ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
        EXPECT_EQ(alerts.Requests().back().Message, StringResources::ErrorMessageText());
        api->Failure = nullptr;
        if (retry) {
            alerts.Accept();
            ASSERT_TRUE(WaitUntil([&] { return page && page->ViewModel()->IsLoaded(); }));
            EXPECT_EQ(api->Calls.first(), QStringLiteral("GetProductPageBAsync 17 "));
            // Two requests for the first page: the failed one and the retry. The whole list isn't
            // compared, and the entry count is only a minimum, since the last row may appear
            // meanwhile and load the next page.
            EXPECT_EQ(api->Calls.count(QStringLiteral("GetProductPageBAsync 17 ")), 2);
            EXPECT_GE(page->ViewModel()->Items().Count(), kPageSize);
            PopTop();
        } else {
            alerts.Cancel();
            // A depth of 1 is the root page alone: the dismissed section has left the stack, and
            // the next check shows that it asked for nothing more.
            ASSERT_TRUE(WaitUntil([&] { return window->Depth() == 1; }));
            EXPECT_EQ(api->Calls, QStringList{QStringLiteral("GetProductPageBAsync 17 ")});
        }
    }
}

// As the product page opens a section whose first load fails at once (a service that refuses):
// the failure shows one alert, however often the page appears before it is answered.
TEST_F(EntryListPagesTest, AFailureOfTheOpenersFirstLoadShowsOneAlert) {
    api->Failure = std::make_exception_ptr(std::runtime_error("connection refused"));
    auto* reviews = Make<FeaturePage20>();
    toolkit::FireAndForget(reviews->ViewModel()->LoadDetailAsync());
    QPointer<FeaturePage20> page = window->Push(reviews);
    // Makes the page appear a second time while the failure is still unanswered, which must add
    // neither an alert nor a request.
    window->LeaveAndComeBack();
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() >= 1; }));
    // The wait above ends at the first alert. Running the loop once more gives a second one the
    // time to arrive before the exact count.
    testsupport::SpinEventLoop();
    EXPECT_EQ(alerts.PendingCount(), 1);
    EXPECT_EQ(api->Calls, QStringList{QStringLiteral("GetProductPageBAsync 17 ")});

    api->Failure = nullptr;
    alerts.Accept();
    ASSERT_TRUE(WaitUntil([&] { return page && page->ViewModel()->IsLoaded(); }));
    EXPECT_GE(page->ViewModel()->Items().Count(), kPageSize);
    EXPECT_EQ(alerts.PendingCount(), 0);
}

TEST_F(EntryListPagesTest, AFailedNextPageIsWhatRetryLoads) {
    // Makes a chain of three pages, so a next page remains even if the second has been loaded by
    // the time the test looks.
    api->PagesB.insert(QStringLiteral("r1"), Reviews(kPageSize, QStringLiteral("r2")));
    api->PagesB.insert(QStringLiteral("r2"), Reviews(2 * kPageSize, QString()));
    FeaturePage20* page = Open<FeaturePage20>();
    // Whichever page is next (the phone may already have shown the first page's last card).
    const QString next = page->ViewModel()->PageToken();
    ASSERT_FALSE(next.isEmpty());
    // Either 30 entries with `r1` next or 60 with `r2` next; the rest of the test works from these
    // values and holds for both.
    const int shown = page->ViewModel()->Items().Count();
    const int calls = static_cast<int>(api->Calls.size());
    api->Failure = std::make_exception_ptr(std::runtime_error("offline"));
    page->Control()->rowAppearing(shown - 1);
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    EXPECT_EQ(page->ViewModel()->Items().Count(), shown) << "the entries shown stay";
    api->Failure = nullptr;
    alerts.Accept();
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->Items().Count() > shown; }));
    const QString request = QStringLiteral("GetProductPageBAsync 17 ") + next;
    // The two calls made since the count was taken are the failed request and its retry, for
    // instance `r1` twice. A retry that began again at the first page would differ in the second.
    EXPECT_EQ(api->Calls.mid(calls, 2), (QStringList{request, request}));
    EXPECT_EQ(window->Depth(), 2);
}

TEST_F(EntryListPagesTest, ATappedCardStaysUnselectedAndOpensNothing) {
    FeaturePage07* page = Open<FeaturePage07>();
    // Stands in for the selection that a tap leaves on the list, so that the -1 below must come
    // from `rowTapped`.
    page->EntryList()->setProperty("currentIndex", 2);
    page->Control()->rowTapped();
    EXPECT_EQ(page->EntryList()->property("currentIndex").toInt(), -1);
    EXPECT_TRUE(services.Pages->Requests.isEmpty());
    EXPECT_EQ(window->Depth(), 2);
}

}  // namespace entry_list_pages_test
