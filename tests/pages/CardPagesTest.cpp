/*
 * Drives the card form and the card list by clicks and typing on a PageScreen, then checks the
 * navigation stack, the drawn texts and what the list service was asked. CardPagesTest registers a
 * fake list service: tests set its Items, RegisteredItem and RegisterFailure before they act and
 * read the calls back from Registrations and Journal. SampleCardPagesTest registers the real
 * ListServiceC instead, which talks to the sample service over HTTP. Much of the work finishes in
 * the event loop, so the tests wait for a state with WaitUntil before they check what follows from
 * it.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "app/pages/FeaturePage01.h"
#include "app/pages/FeaturePage04.h"
#include "app/pages/FeaturePage34.h"
#include "app/pages/PageFactory.h"
#include "app/shell/StringResources.h"
#include "core/services/ApiClient.h"
#include "core/services/ListServiceC.h"
#include "tests/pages/CardPagesScreen.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/FakeListServiceC.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PageScreen.h"
#include "tests/support/RunSync.h"
#include "tests/support/TestAlertPresenter.h"
#include "tests/support/ViewModelServices.h"
#include "tests/support/WarningLog.h"

namespace {

using namespace brevinkart;
using testsupport::FindItem;
using testsupport::FindVisibleItems;
using testsupport::PageScreen;
using testsupport::RunSync;
using testsupport::WaitUntil;

// The holder's name takes the last four digits of the key, so 6001999900001234 gives "Holder of
// 1234". Type 2 is the staff card; every other type gets the club card text.
std::shared_ptr<DataRecord06> Card(const QString& key, int type = 1) {
    auto card = std::make_shared<DataRecord06>();
    card->Key = key;
    card->Type = type;
    card->Info1 = QStringLiteral("Holder of ") + key.right(4);
    card->Info2 = type == 2 ? QStringLiteral("Staff card") : QStringLiteral("Club card");
    card->Info3 = QStringLiteral("2029-12-31");
    return card;
}

// The card connection form and the card list over their real view model,
// made by the application's page factory, on screen with the app's styles.
class CardPagesTest : public testsupport::EnglishTexts {
protected:
    // The services are registered before a page is made, since tests open their pages only in
    // their bodies. The factory is registered as well as called directly, so pages opened by the
    // code under test come from the same instance.
    void SetUp() override {
        EnglishTexts::SetUp();
        services.Register<SettingsStore>(settings);
        services.Register<IListServiceC>(items);
        services.Register<IPageFactory>(factory);
        services.RegisterType<FeaturePage01ViewModel>();
        services.RegisterType<FeaturePage34ViewModel>();
        screen = std::make_unique<PageScreen>();
    }
    // The screen goes first, so that warnings logged while its pages are torn down still count; a
    // single warning during the test fails it here.
    void TearDown() override {
        screen.reset();
        EXPECT_EQ(warnings.Text().toStdString(), "");
        EnglishTexts::TearDown();
    }

    // Pushes the form over the root page, which makes the stack two deep. The pointer is not
    // owning: once the form leaves the stack it may be deleted, so a test that looks at it
    // afterwards holds it in a QPointer.
    FeaturePage01* OpenForm() {
        auto* form = static_cast<FeaturePage01*>(factory->CreateFeaturePage01().Page);
        screen->Push(form);
        return form;
    }
    FeaturePage04* OpenList() {
        auto* list = static_cast<FeaturePage04*>(factory->CreateFeaturePage04().Page);
        screen->Push(list);
        return list;
    }
    void Click(QQuickItem* item) {
        // A fatal failure leaves only this helper, not the test that called it; the same holds for
        // Type.
        ASSERT_NE(item, nullptr);
        screen->Click(item);
    }
    // Types into the entry named `name` of `page` as the user would.
    void Type(toolkit::ui::Page* page, const char* name, const QString& text) {
        QQuickItem* entry = FindItem(page, QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr) << name;
        screen->Type(entry, text);
    }
    toolkit::ui::Page* Top() { return screen->Navigation().CurrentPage(); }

    // Declared first, so it is constructed before the other members of this class and destroyed
    // after them.
    testsupport::WarningLog warnings;
    testsupport::ViewModelServices services;
    std::shared_ptr<testsupport::MemorySettingsStore> settings = std::make_shared<testsupport::MemorySettingsStore>();
    std::shared_ptr<testsupport::FakeListServiceC> items = std::make_shared<testsupport::FakeListServiceC>();
    std::shared_ptr<PageFactory> factory = std::make_shared<PageFactory>();
    std::unique_ptr<PageScreen> screen;
};

// Checks the binding both ways: typing in the entries must reach the view model, and a number set
// on the view model must show in the entry.
TEST_F(CardPagesTest, TheFormShowsTheViewModelsTextsAndCarriesWhatIsTyped) {
    auto* form = OpenForm();
    EXPECT_EQ(form->Title(), StringResources::FeaturePage01Title());
    EXPECT_EQ(FindItem(form, "IntroLabel")->property("text").toString(), StringResources::FeaturePage01IntroText());
    EXPECT_EQ(FindItem(form, "ConnectButton")->property("text").toString(), StringResources::SubmitButtonText());

    Type(form, "NumberEntry", QStringLiteral("6001999900001234"));
    Type(form, "CodeEntry", QStringLiteral("4321"));
    EXPECT_EQ(form->ViewModel()->NumberText(), QStringLiteral("6001999900001234"));
    EXPECT_EQ(form->ViewModel()->CodeText(), QStringLiteral("4321"));

    form->ViewModel()->SetNumberText(QStringLiteral("6001000000000000"));
    EXPECT_EQ(FindItem(form, "NumberEntry")->property("text").toString(), QStringLiteral("6001000000000000"))
        << "a scanned number shows in the entry";
    (void)screen->Grab(QStringLiteral("card-pages-card-form"));
}

// The refusal comes before the list service is asked, which the empty Registrations shows.
TEST_F(CardPagesTest, ARefusedNumberShowsTheMessageAlertWithOneButton) {
    testsupport::TestAlertPresenter alerts;
    auto* form = OpenForm();
    Type(form, "NumberEntry", QStringLiteral("6001"));
    Click(FindItem(form, "ConnectButton"));

    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    const auto& alert = alerts.Requests().back();
    EXPECT_EQ(alert.Kind, toolkit::ui::AlertKind::Alert);
    EXPECT_EQ(alert.Title, StringResources::ErrorAlertTitle());
    EXPECT_EQ(alert.Message, StringResources::WrongNumberText());
    EXPECT_EQ(alert.Cancel, StringResources::AcceptButtonText());
    EXPECT_TRUE(items->Registrations.isEmpty());
    // The alert is answered and the event loop run while the presenter still exists: it is local
    // to the test and is gone before TearDown destroys the screen.
    alerts.Cancel();
    testsupport::SpinEventLoop();
}

// Counts the attempts through Registrations: the first click makes one, dismissing the alert adds
// none, the second click makes two and accepting the retry makes three. RegisteredItem is set from
// the start but matters only for the third, the one that succeeds.
TEST_F(CardPagesTest, AFailedConnectionAsksToTryAgainAndKeepsWhatWasTyped) {
    testsupport::TestAlertPresenter alerts;
    items->RegisterFailure = std::make_exception_ptr(std::runtime_error("no answer"));
    items->RegisteredItem = Card(QStringLiteral("6001999900001234"));
    auto* form = OpenForm();
    Type(form, "NumberEntry", QStringLiteral("6001999900001234"));
    Type(form, "CodeEntry", QStringLiteral("4321"));

    Click(FindItem(form, "ConnectButton"));
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    EXPECT_EQ(alerts.Requests().back().Title, StringResources::ErrorAlertTitle());
    EXPECT_EQ(alerts.Requests().back().Message, StringResources::ErrorMessageText());
    EXPECT_EQ(alerts.Requests().back().Accept, StringResources::RetryButtonText());
    EXPECT_EQ(alerts.Requests().back().Cancel, StringResources::ErrorDismissText());
    alerts.Cancel();
    testsupport::SpinEventLoop();
    EXPECT_EQ(FindItem(form, "NumberEntry")->property("text").toString(), QStringLiteral("6001999900001234"));
    EXPECT_EQ(FindItem(form, "CodeEntry")->property("text").toString(), QStringLiteral("4321"));
    EXPECT_EQ(items->Registrations.size(), 1) << "dismissing tries nothing";
    EXPECT_EQ(services.Analytics->Errors.size(), 1) << "the failure is reported";

    Click(FindItem(form, "ConnectButton"));
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    // Cleared while the second alert is still pending, because Accept starts the retry; cleared
    // later, the retry could fail as well.
    items->RegisterFailure = nullptr;
    alerts.Accept();
    // Depth alone would hold at once, as root and form are already two pages. The form must also
    // have left the stack, with the card's page in its place.
    ASSERT_TRUE(WaitUntil(
        [&] { return screen->Navigation().Depth() == 2 && !screen->Navigation().NavigationStack().contains(form); }));
    EXPECT_EQ(items->Registrations.size(), 3);
    EXPECT_EQ(items->Registrations.last(), (QStringList{"6001999900001234", "4321"}));
    EXPECT_EQ(screen->StackTitles(), (QStringList{"root", "6001999900001234"}));
}

// What was stored before decides where the form leads: with no card, the new card's own page,
// titled with its number; with one already there, the card list, whose title is empty. An empty
// `next` therefore also stands for "expect the list".
TEST_F(CardPagesTest, AfterAConnectionTheFormHasLeftTheStack) {
    struct Case {
        const char* what;
        StoredItems before;
        QString next;  // the title of the page that follows the form
    };
    const Case cases[] = {
        {"the first card opens its page", {}, QStringLiteral("6001999900001234")},
        {"a second card opens the list", {Card(QStringLiteral("6001000000000000"), 2)}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        items->Items = c.before;
        items->RegisteredItem = Card(QStringLiteral("6001999900001234"));
        // Becomes null when the form is deleted, which is what the last check of the loop reads.
        QPointer<FeaturePage01> form = OpenForm();
        form->ViewModel()->SetNumberText(QStringLiteral("6001999900001234"));
        form->ViewModel()->SetCodeText(QStringLiteral("4321"));

        Click(FindItem(form, "ConnectButton"));
        // The form itself sits at depth 2, so the wait also needs another page on top; otherwise
        // it would end before the connection is made.
        ASSERT_TRUE(WaitUntil([&] { return screen->Navigation().Depth() == 2 && Top() != form; }));
        EXPECT_EQ(screen->StackTitles(), (QStringList{"root", c.next}));
        EXPECT_EQ(qobject_cast<FeaturePage04*>(Top()) != nullptr, c.next.isEmpty());
        testsupport::SpinEventLoop();
        EXPECT_TRUE(form.isNull()) << "the form is let go";
        // Back to the root for the next case: with a page left over, the stack would be three deep
        // and the wait for depth 2 would time out.
        RunSync(screen->Navigation().PopToRootAsync(false));
    }
}

// One card for each type from 0 to 3: only type 2 gets the dark tile, and 0, 1 and 3 share the
// ordinary one.
TEST_F(CardPagesTest, EachCardGetsTheTileOfItsType) {
    items->Items = {Card(QStringLiteral("6001000000000000"), 0), Card(QStringLiteral("6001000000001111"), 1),
                    Card(QStringLiteral("6001000000002222"), 2), Card(QStringLiteral("6001000000003333"), 3)};
    auto* list = OpenList();
    EXPECT_EQ(list->Title(), QString());
    ASSERT_TRUE(WaitUntil([&] { return FindVisibleItems(list, QStringLiteral("ThirdField")).size() == 4; }));

    QStringList tiles;
    QStringList numbers;
    // Walks the children of the list's content item and notes which kind of tile each holds. A
    // child with neither tile adds nothing, so the two lists stay in step with the rows.
    for (QQuickItem* row : list->CardList()->property("contentItem").value<QQuickItem*>()->childItems()) {
        for (const char* kind : {"CardTile", "DarkCardTile"}) {
            if (QQuickItem* tile = FindItem(row, QString::fromLatin1(kind))) {
                tiles.append(QString::fromLatin1(kind));
                numbers.append(FindItem(tile, QStringLiteral("ThirdField"))->property("text").toString());
            }
        }
    }
    EXPECT_EQ(tiles, (QStringList{"CardTile", "CardTile", "DarkCardTile", "CardTile"}));
    EXPECT_EQ(numbers.first(), QStringLiteral("6001000000000000"));
    ASSERT_EQ(FindVisibleItems(list, QStringLiteral("FourthField")).size(), 1) << "only the dark tile has the row";
    EXPECT_EQ(FindVisibleItems(list, QStringLiteral("FourthField"))[0]->property("text").toString(),
              QStringLiteral("2029-12-31"));
}

TEST_F(CardPagesTest, ATapWhileTheViewModelIsBusyDoesNothingAndTheRowStaysSelected) {
    items->Items = {Card(QStringLiteral("6001000000000000")), Card(QStringLiteral("6001000000001111"))};
    auto* list = OpenList();
    ASSERT_TRUE(WaitUntil([&] { return FindVisibleItems(list, QStringLiteral("CardTile")).size() == 2; }));
    // value() gives null instead of reading past the end when there are fewer than two tiles, and
    // the next line then fails the test.
    QQuickItem* secondTile = FindVisibleItems(list, QStringLiteral("CardTile")).value(1);
    ASSERT_NE(secondTile, nullptr);

    // While busy, the tap still moves the selection to row 1, but nothing is pushed: the depth
    // stays at 2, root and list.
    list->ViewModel()->SetIsBusy(true);
    Click(secondTile);
    testsupport::SpinEventLoop();
    EXPECT_EQ(screen->Navigation().Depth(), 2);
    EXPECT_EQ(list->CardList()->property("currentIndex").toInt(), 1) << "the row stays selected";

    list->ViewModel()->SetIsBusy(false);
    // This row is already selected, so the tap must open the card without a change of selection to
    // trigger it.
    Click(secondTile);
    // Checked right after the click, with no wait between: the list must already be busy, disabled
    // and without a selection while the card's page is still opening, so that a second tap cannot
    // open another.
    EXPECT_TRUE(list->ViewModel()->IsBusy()) << "busy until the card's page is open";
    EXPECT_FALSE(list->CardList()->isEnabled());
    EXPECT_EQ(list->CardList()->property("currentIndex").toInt(), -1);
    ASSERT_TRUE(WaitUntil([&] { return !list->ViewModel()->IsBusy(); }));
    EXPECT_EQ(screen->StackTitles(), (QStringList{"root", "", "6001000000001111"}));
    EXPECT_TRUE(list->CardList()->isEnabled());
}

// GetItemsAsync is counted in the journal: once when the list is first shown and once when the
// form above it is popped, two in all.
TEST_F(CardPagesTest, TheListLoadsEachTimeItIsShownAndItsToolbarOpensANewForm) {
    items->Items = {Card(QStringLiteral("6001000000000000"))};
    auto* list = OpenList();
    ASSERT_EQ(items->Journal->count(QStringLiteral("GetItemsAsync")), 1);
    ASSERT_EQ(list->ToolbarItems(), QList<toolkit::ui::ToolbarItem*>{list->AddItem()});
    EXPECT_EQ(list->AddItem()->Text(), StringResources::ToolbarButtonText());

    list->AddItem()->Activate();
    ASSERT_TRUE(WaitUntil([&] { return qobject_cast<FeaturePage01*>(Top()) != nullptr; }));
    // The pop has to wait until the push of the form is over, which the list's view model shows by
    // no longer being busy.
    ASSERT_TRUE(WaitUntil([&] { return !list->ViewModel()->IsBusy(); })) << "the form has slid in";
    // Added while the form covers the list, so only a fresh load on return can bring the count to
    // 2.
    items->Items.append(Card(QStringLiteral("6001000000001111")));
    RunSync(screen->Navigation().PopAsync(false));
    ASSERT_TRUE(WaitUntil([&] { return list->CardList()->property("count").toInt() == 2; }));
    EXPECT_EQ(items->Journal->count(QStringLiteral("GetItemsAsync")), 2);
}

// The sample service's cards, connected for real; then the service stops.
class SampleCardPagesTest : public CardPagesTest {
protected:
    // The base SetUp has registered the fake list service; this later registration puts the real
    // one in its place before a page is opened.
    void SetUp() override {
        CardPagesTest::SetUp();
        services.Register<IListServiceC>(stored);
    }

    // Declared before the client, so ApiSettings already hold the service's address when the
    // client is made, and the service is stopped only after the client and the network manager are
    // destroyed.
    cardpagestest::SampleServiceThread sample;
    QNetworkAccessManager network;
    std::shared_ptr<ListServiceC> stored =
        std::make_shared<ListServiceC>(settings, std::make_shared<ApiClient>(&network, nullptr));
};

// Registers ten cards one after another and expects all ten in the list, whether the service
// accepted them or the test had to store them itself.
TEST_F(SampleCardPagesTest, TheTenSampleCardsInTheList) {
    for (qint64 k = 0; k < 10; ++k) {
        // The last four digits repeat one digit: k = 1 gives 6001000000001111 and k = 9 gives
        // 6001000000009999.
        const QString number = QString::number(6001000000000000LL + 1111 * k);
        QString code = number.right(4);
        // The code is the last four digits backwards, which for these numbers reads the same, as
        // with 1111.
        std::reverse(code.begin(), code.end());
        const int status = RunSync(stored->RegisterItemAsync(number, code));
        if (status == 1) continue;
        // The service refuses its blocked cards (status 4); they are stored as it describes them.
        ASSERT_EQ(status, 4) << number.toStdString();
        // Every third card from the first is a staff card: k = 0, 3, 6 and 9. The holders count
        // from 1, so k = 3 is "Holder 4", replacing the name that Card made from the key.
        auto blocked = Card(number, k % 3 == 0 ? 2 : 1);
        blocked->Info1 = QStringLiteral("Holder %1").arg(k + 1);
        RunSync(stored->SaveItemAsync(blocked));
    }
    auto* list = OpenList();
    ASSERT_TRUE(WaitUntil([&] { return list->CardList()->property("count").toInt() == 10; }));
    (void)screen->Grab(QStringLiteral("card-pages-card-list"));
}

TEST_F(SampleCardPagesTest, WithTheServiceStoppedTheFormOffersToTryAgain) {
    auto* form = OpenForm();
    Type(form, "NumberEntry", QStringLiteral("6001999900001234"));
    Type(form, "CodeEntry", QStringLiteral("4321"));
    // Stopped after the form is filled in and before the click, so the connection attempt itself
    // meets the refused address.
    sample.Stop();

    Click(FindItem(form, "ConnectButton"));
    // No TestAlertPresenter is set up in this test, so the alert is drawn in the app's overlay
    // layer, and its card, message and button are looked up there.
    QQuickItem* overlay = screen->App().OverlayLayer();
    ASSERT_TRUE(WaitUntil([&] { return FindItem(overlay, QStringLiteral("alertCard")) != nullptr; }));
    testsupport::SpinEventLoop();
    EXPECT_EQ(FindItem(overlay, QStringLiteral("alertMessage"))->property("text").toString(),
              StringResources::ErrorMessageText());
    (void)screen->Grab(QStringLiteral("card-pages-card-form-retry-alert"));

    // Dismissing must leave the form on top with both texts kept, so the customer can try again
    // without typing them anew.
    Click(FindItem(overlay, QStringLiteral("cancelButton")));
    testsupport::SpinEventLoop();
    EXPECT_EQ(form->ViewModel()->NumberText(), QStringLiteral("6001999900001234"));
    EXPECT_EQ(form->ViewModel()->CodeText(), QStringLiteral("4321"));
    EXPECT_EQ(Top(), form);
}

}  // namespace
