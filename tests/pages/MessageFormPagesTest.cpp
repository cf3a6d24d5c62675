/*
 * Drives the message form and the kind list on a real page stack: a test opens a page through the
 * fixture's helpers, clicks and types on its items, then reads the outcome from the recorded
 * messages, the stack titles, the alerts or the analytics. Sending is replaced by a recorder that
 * can hold a message back, so a test can look at the form while a send is still running. The one
 * test of a refused send swaps the recorder for the real HTTP service over a loopback server. A
 * form counts as closed once the pointer that watches it turns null.
 */
#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/pages/FeaturePage32.h"
#include "app/pages/FeaturePage33.h"
#include "app/pages/PageFactory.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/NavigationWrapper.h"
#include "app/viewmodels/FormKindChoiceViewModel.h"
#include "core/entities/DataRecord04.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiSettings.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PageScreen.h"
#include "tests/support/RunSync.h"
#include "tests/support/TestAlertPresenter.h"
#include "tests/support/ViewModelServices.h"
#include "tests/support/WarningLog.h"
#include "toolkit/ui/ContentPage.h"

namespace {

using namespace brevinkart;
using testsupport::FindItem;
using testsupport::FindVisibleItems;
using testsupport::PageScreen;
using testsupport::RunSync;
using testsupport::WaitUntil;

// Records each message; with Hold set a send waits until Release fires (a
// minute at most; Release.start(0) lets it go).
class HeldMessages : public IAttachmentPostService {
public:
    // A single shot makes one start release one wait; a repeating timer would go on firing after
    // the send had ended.
    HeldMessages() { Release.setSingleShot(true); }
    QCoro::Task<void> SendAsync(std::shared_ptr<DataRecord04> record, std::optional<Attachment>) override {
        // The record is copied before any wait, so Sent counts the sends that have begun, not
        // those that have finished.
        Sent.append(*record);
        // Hold is read once, when the send begins, so a test sets it before the click. The timer
        // is started before it is awaited because awaiting an idle timer does not wait. A later
        // start(0) restarts the same timer and ends the wait on the next turn of the event loop.
        if (Hold) {
            Release.start(60000);
            co_await Release;
        }
    }
    QList<DataRecord04> Sent;
    bool Hold = false;
    QTimer Release;
};

// The message form and the message kind list over their real view models,
// the form made by the application's page factory.
class MessageFormPagesTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        services.Register<SettingsStore>(settings);
        services.Register<IAttachmentPostService>(messages);
        services.Register<IPageFactory>(factory);
        services.RegisterType<FeaturePage32ViewModel>();
        screen = std::make_unique<PageScreen>();
    }
    void TearDown() override {
        // The pages are destroyed before the log is read, so a warning raised while they go down
        // fails the test too.
        screen.reset();
        EXPECT_EQ(warnings.Text().toStdString(), "");
        EnglishTexts::TearDown();
    }

    // Sets the kind before the push, so the form is on screen with its heading from the start. A
    // test that closes the form keeps the result in a QPointer, because the page is deleted when
    // it leaves the stack.
    FeaturePage32* OpenForm(int kind) {
        const auto made = factory->CreateFeaturePage32();
        made.ViewModel->SetKind(kind);
        screen->Push(made.Page);
        return static_cast<FeaturePage32*>(made.Page);
    }
    // The kind list over `choice`, on screen; `choice` pushes its forms on the list's navigation.
    FeaturePage33* OpenKinds(FormKindChoiceViewModel* choice) {
        auto* kinds = new FeaturePage33();
        kinds->SetBindingContext(choice);
        screen->Push(kinds);
        // Without a view model there is no navigation to hand over and there are no rows to wait
        // for.
        if (!choice) return kinds;
        choice->SetNavigation(std::make_shared<NavigationWrapper>(kinds->Navigation()));
        // The rows appear some time after the push, and a click before that would find no title.
        // EXPECT is used because a function that returns a value cannot use ASSERT.
        EXPECT_TRUE(WaitUntil([&] { return FindVisibleItems(kinds, QStringLiteral("EntryTitle")).size() == 2; }));
        return kinds;
    }
    void Click(QQuickItem* item) {
        // A fatal failure here ends this helper alone; the calling test records it and goes on
        // with its next line.
        ASSERT_NE(item, nullptr);
        screen->Click(item);
    }
    void Type(QQuickItem* page, const char* name, const QString& text) {
        QQuickItem* entry = FindItem(page, QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr) << name;
        screen->Type(entry, text);
    }
    static QString KindLine(QQuickItem* form) { return FindItem(form, "KindLine")->property("text").toString(); }

    // Members are built in this order and destroyed in reverse, so the log is there before the
    // services and pages and outlives them.
    testsupport::WarningLog warnings;
    testsupport::ViewModelServices services;
    std::shared_ptr<testsupport::MemorySettingsStore> settings = std::make_shared<testsupport::MemorySettingsStore>();
    std::shared_ptr<HeldMessages> messages = std::make_shared<HeldMessages>();
    std::shared_ptr<PageFactory> factory = std::make_shared<PageFactory>();
    std::unique_ptr<PageScreen> screen;
};

TEST_F(MessageFormPagesTest, TheFormShowsItsKindAndCarriesWhatIsTyped) {
    QPointer<FeaturePage32> form = OpenForm(0);
    EXPECT_EQ(KindLine(form), StringResources::MessageKindTitle0());
    struct Case {
        int kind;
        QString line;
    };
    // Kinds 3 and -1 have no heading, so the line must turn blank instead of keeping the last one.
    // The final case goes back to 1, which shows that an unknown kind leaves no trace, and leaves
    // the form on kind 1 for the send below.
    for (const Case& c : {Case{1, StringResources::MessageKindTitle1()}, Case{3, QString()}, Case{-1, QString()},
                          Case{1, StringResources::MessageKindTitle1()}}) {
        form->ViewModel()->SetKind(c.kind);
        EXPECT_EQ(KindLine(form), c.line) << c.kind;
    }

    Type(form, "NameEntry", QStringLiteral("Ada"));
    Type(form, "ContactEntry", QStringLiteral("ada@example.com"));
    Type(form, "MessageEditor", QStringLiteral("Thanks!"));
    // Nothing has been submitted yet: the entries write to the view model while the user types.
    EXPECT_EQ(form->ViewModel()->Text1(), QStringLiteral("Ada"));
    EXPECT_EQ(form->ViewModel()->Text2(), QStringLiteral("ada@example.com"));
    EXPECT_EQ(form->ViewModel()->Text3(), QStringLiteral("Thanks!"));
    EXPECT_TRUE(FindItem(form, "CancelButton")->isVisible());
    ASSERT_EQ(form->ToolbarItems(), QList<toolkit::ui::ToolbarItem*>{form->SendItem()});
    EXPECT_EQ(form->SendItem()->Text(), StringResources::MessageFormSendText());
    (void)screen->Grab(QStringLiteral("card-pages-message-form-kind-1"));

    // This send goes through the toolbar item; the other tests click the button in the page, so
    // both ways are covered.
    form->SendItem()->Activate();
    ASSERT_TRUE(WaitUntil([&] { return form.isNull(); })) << "the form closes after the send";
    EXPECT_EQ(screen->StackTitles(), QStringList{"root"});
    ASSERT_EQ(messages->Sent.size(), 1);
    // The expected 1 is the kind the loop ended on, not the 0 the form was opened with.
    EXPECT_EQ(messages->Sent[0].Id, 1);
    EXPECT_EQ(messages->Sent[0].Info1, QStringLiteral("Ada"));
    EXPECT_EQ(messages->Sent[0].Info3, QStringLiteral("Thanks!"));
}

TEST_F(MessageFormPagesTest, AnUntouchedFormSendsItsTextsAbsent) {
    auto* form = OpenForm(0);
    // QString tells a null text from an empty one. Typing a letter and deleting it leaves the name
    // empty but touched, so it must arrive non-null, while the two entries nobody touched arrive
    // null.
    Type(form, "NameEntry", QStringLiteral("A"));
    Type(form, "NameEntry", QStringLiteral("\b"));
    Click(FindItem(form, "SendButton"));
    ASSERT_TRUE(WaitUntil([&] { return messages->Sent.size() == 1; }));
    EXPECT_FALSE(messages->Sent[0].Info1.isNull()) << "typed and deleted again: an empty text";
    EXPECT_TRUE(messages->Sent[0].Info1.isEmpty());
    EXPECT_TRUE(messages->Sent[0].Info2.isNull());
    EXPECT_TRUE(messages->Sent[0].Info3.isNull());
}

TEST_F(MessageFormPagesTest, EachAppearanceReportsTwoPageViews) {
    OpenForm(0);
    // One appearance gives two reports, the first under the class name and the second under the
    // form's own page view name.
    ASSERT_TRUE(WaitUntil([&] { return services.Analytics->Pages.size() == 2; }));
    EXPECT_EQ(services.Analytics->Pages[0].Name, QStringLiteral("FeaturePage32"));
    EXPECT_EQ(services.Analytics->Pages[1].Name, FeaturePage32::PageViewName());
    EXPECT_FALSE(services.Analytics->Pages[1].Properties.has_value()) << "absent, not empty";
}

TEST_F(MessageFormPagesTest, ASendAnsweredWith500KeepsThePageAndItsTextsAndOffersToSendAgain) {
    testsupport::TestAlertPresenter alerts;
    testsupport::LoopbackHttpServer server;
    testsupport::ScriptedReply failed;
    failed.Status = 500;
    failed.Body = R"({"Status": 500, "Message": "failed"})";
    server.Script("POST", "/messages", failed);
    ApiSettings::SetBaseAddress(server.BaseUrl());
    QNetworkAccessManager network;
    // Takes the place of the recorder from SetUp before the form is made, so the send runs through
    // the real service and client to the loopback server.
    services.Register<IAttachmentPostService>(
        std::make_shared<AttachmentPostService>(std::make_shared<ApiClient>(&network, nullptr)));
    auto* form = OpenForm(1);
    Type(form, "NameEntry", QStringLiteral("Ada"));
    Type(form, "MessageEditor", QStringLiteral("Hello"));

    Click(FindItem(form, "SendButton"));
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    EXPECT_EQ(alerts.Requests().back().Title, StringResources::ErrorAlertTitle());
    EXPECT_EQ(alerts.Requests().back().Accept, StringResources::RetryButtonText());
    EXPECT_EQ(screen->Navigation().CurrentPage(), form) << "a refused message leaves the form open";
    EXPECT_EQ(FindItem(form, "NameEntry")->property("text").toString(), QStringLiteral("Ada"));
    EXPECT_EQ(form->ViewModel()->Text3(), QStringLiteral("Hello"));
    EXPECT_EQ(server.Requests().size(), 1u);

    alerts.Accept();
    // The wait relies on the answered alert no longer being pending: a count of 1 here means a
    // second alert, raised by the second 500.
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; })) << "trying again fails again";
    EXPECT_EQ(server.Requests().size(), 2u) << "trying again sends again";
    alerts.Cancel();
    // Nothing should happen after the cancel, so there is no condition to wait for; the event loop
    // runs to give a wrong close the chance to show.
    testsupport::SpinEventLoop();
    EXPECT_EQ(screen->Navigation().CurrentPage(), form);
    EXPECT_EQ(form->ViewModel()->Text1(), QStringLiteral("Ada"));
}

TEST_F(MessageFormPagesTest, CancelWhileSendingDoesNothingSoOnlyTheFormLeaves) {
    // This page is the witness: if cancel queued a pop of its own beside the one after the send,
    // the second pop would take this page away.
    auto* beneath = new toolkit::ui::ContentPage();
    beneath->SetTitle(QStringLiteral("beneath"));
    screen->Push(beneath);
    QPointer<FeaturePage32> form = OpenForm(0);
    messages->Hold = true;

    Click(FindItem(form, "SendButton"));
    // The click runs the send up to its held wait, so the form is busy at once.
    ASSERT_TRUE(form->ViewModel()->IsBusy());
    Click(FindItem(form, "CancelButton"));
    testsupport::SpinEventLoop();
    // The empty last title is the form's, which is still on the stack.
    EXPECT_EQ(screen->StackTitles(), (QStringList{"root", "beneath", ""}));

    messages->Release.start(0);
    ASSERT_TRUE(WaitUntil([&] { return form.isNull(); })) << "the send closes the form";
    // The form is gone already; the extra 50 ms let a late second pop show itself before the stack
    // is compared.
    testsupport::SpinEventLoop(std::chrono::milliseconds(50));
    EXPECT_EQ(screen->StackTitles(), (QStringList{"root", "beneath"}));

    // Without a send running, cancel closes the form.
    QPointer<FeaturePage32> second = OpenForm(0);
    Click(FindItem(second, "CancelButton"));
    ASSERT_TRUE(WaitUntil([&] { return second.isNull(); }));
    EXPECT_EQ(screen->StackTitles(), (QStringList{"root", "beneath"}));
}

TEST_F(MessageFormPagesTest, AFormOpenedFromTheKindListClosesWithAModalPop) {
    FormKindChoiceViewModel choice(settings);
    auto* kinds = OpenKinds(&choice);
    for (const char* closing : {"SendButton", "CancelButton"}) {
        SCOPED_TRACE(closing);
        // The second round starts while the first form is leaving, so the click waits until the
        // list is the shown page again.
        ASSERT_TRUE(WaitUntil([&] { return kinds->IsAppeared(); })) << "back on screen";
        // value(1) gives null when the row is missing, which Click reports, where an index would
        // run past the end.
        Click(FindVisibleItems(kinds, QStringLiteral("EntryTitle")).value(1));
        ASSERT_TRUE(WaitUntil([&] { return screen->Navigation().ModalStack().size() == 1; }));
        QPointer<FeaturePage32> form = qobject_cast<FeaturePage32*>(screen->Navigation().ModalStack().first());
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return form->IsAppeared(); })) << "slid in";
        EXPECT_EQ(KindLine(form), StringResources::MessageKindTitle1());

        Click(FindItem(form, closing));
        ASSERT_TRUE(WaitUntil([&] { return form.isNull(); })) << "closed and let go";
        // An ordinary pop would have removed the kind list from the stack; an empty modal stack
        // with both titles still in place shows that only the modal form left.
        EXPECT_TRUE(screen->Navigation().ModalStack().isEmpty());
        EXPECT_EQ(screen->StackTitles(), (QStringList{"root", StringResources::MessageFormHeading()}));
    }
    // Two forms were closed but one message was sent, so cancel sent nothing.
    EXPECT_EQ(messages->Sent.size(), 1);
}

TEST_F(MessageFormPagesTest, TheKindListOffersTwoKindsAndOpensTheSameOneAgain) {
    FormKindChoiceViewModel choice(settings);
    auto* kinds = OpenKinds(&choice);
    EXPECT_EQ(kinds->Title(), StringResources::MessageFormHeading());
    EXPECT_EQ(kinds->BackButtonTitle(), QStringLiteral(""));
    ASSERT_EQ(kinds->KindList()->property("count").toInt(), 2);
    testsupport::SpinEventLoop();
    QStringList titles;
    for (QQuickItem* title : FindVisibleItems(kinds, QStringLiteral("EntryTitle")))
        titles.append(title->property("text").toString());
    EXPECT_EQ(titles, (QStringList{StringResources::MessageKindTitle0(), StringResources::MessageKindTitle1()}));
    EXPECT_EQ(FindVisibleItems(kinds, QStringLiteral("EntryDetail")).value(0)->property("text").toString(),
              StringResources::MessageKindDetail0());
    QQuickItem* toggle = FindItem(kinds, QStringLiteral("SettingSwitch"));
    EXPECT_TRUE(toggle->property("checked").toBool()) << "on while nothing is stored";
    (void)screen->Grab(QStringLiteral("card-pages-message-kinds"));

    // The same row is tapped twice. If it stayed the current one, the second tap would change
    // nothing and open no form, which is why the index has to be back at -1 each time.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        Click(FindVisibleItems(kinds, QStringLiteral("EntryTitle")).value(0));
        ASSERT_TRUE(WaitUntil([&] { return screen->Navigation().ModalStack().size() == 1; }));
        auto* form = qobject_cast<FeaturePage32*>(screen->Navigation().ModalStack().first());
        ASSERT_TRUE(WaitUntil([&] { return form->IsAppeared(); })) << "slid in";
        EXPECT_EQ(form->ViewModel()->Kind(), 0);
        EXPECT_EQ(kinds->KindList()->property("currentIndex").toInt(), -1) << "the choice is cleared";
        // Closed without animation and waited for, so the modal stack is empty before the next
        // round expects exactly one page on it.
        RunSync(screen->Navigation().PopModalAsync(false));
    }

    Click(toggle);
    EXPECT_FALSE(choice.IsSettingEnabled()) << "the switch stores the setting";
    // The other direction, from view model to switch: the click before it must not have cut the
    // switch loose from the setting.
    choice.SetFlag(true);
    EXPECT_TRUE(toggle->property("checked").toBool()) << "and follows it";
}

TEST_F(MessageFormPagesTest, WithoutAViewModelTheKindListIsEmptyAndTheSwitchOff) {
    auto* kinds = OpenKinds(nullptr);
    EXPECT_EQ(kinds->KindList()->property("count").toInt(), 0);
    EXPECT_FALSE(FindItem(kinds, QStringLiteral("SettingSwitch"))->property("checked").toBool());
    // A valid entry is chosen while no view model is there to open it; the call must pass without
    // effect.
    kinds->SelectEntry(QVariant::fromValue(FormKindChoiceViewModel::GetKinds().first()));
    EXPECT_TRUE(screen->Navigation().ModalStack().isEmpty());
}

}  // namespace
