/*
 * Follows a message form from filling in to closing, and the choice page that opens it, using a
 * recording message service and a settings store on a database in a temporary folder. The fixture
 * registers these services first, and a page harness then puts a view model on a navigation stack
 * that the tests inspect by page title. A send is judged by what was recorded, which app messages
 * went out, which errors were raised and which pages remain. The last test checks that a setting
 * is both stored and announced.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>
#include <stdexcept>

#include "app/shell/AppConstants.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/NavigationWrapper.h"
#include "app/viewmodels/FeaturePage32ViewModel.h"
#include "app/viewmodels/FormKindChoiceViewModel.h"
#include "core/entities/DataRecord04.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/SettingsRecord.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/PageHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/messaging/MessagingCenter.h"
#include "toolkit/ui/NavigationPage.h"

namespace {

using namespace brevinkart;
using testsupport::PageHarness;
using testsupport::RunSync;

// Records each message sent; fails with `Failure` when set.
class RecordingMessageService : public IAttachmentPostService {
public:
    QList<DataRecord04> Sent;
    // Null means that sending succeeds. It has to be set before the send that should fail.
    std::exception_ptr Failure;

    // Because this is a coroutine, the rethrown exception is kept in the task and reaches the
    // caller when the task is awaited. A failed send records nothing, since the throw comes before
    // the append.
    QCoro::Task<void> SendAsync(std::shared_ptr<DataRecord04> record, std::optional<Attachment>) override {
        if (Failure) std::rethrow_exception(Failure);
        // Stores the record by value, so later changes to the form's own record cannot alter what
        // the test compares.
        Sent.append(*record);
        co_return;
    }
};

// Page titles stand in for the pages, which lets a whole stack be compared in one line, from the
// root upwards.
QStringList Titles(const QList<toolkit::ui::Page*>& pages) {
    QStringList titles;
    for (const auto* page : pages) titles.append(page->Title());
    return titles;
}

class MessageFormTest : public testsupport::EnglishTexts {
protected:
    // The base set-up runs first, and everything is registered before a test builds a harness or a
    // view model.
    void SetUp() override {
        EnglishTexts::SetUp();
        services.Register<IAttachmentPostService>(messages);
        services.Register<SettingsStore>(store);
        services.RegisterType<FeaturePage32ViewModel>();
        services.RegisterType<FormKindChoiceViewModel>();
    }

    // Uses the view model as the connection's context, so the connection ends with it. The
    // fixture, whose list the lambda fills, outlives view models local to a test.
    void CollectErrors(BaseViewModel& viewModel) {
        QObject::connect(&viewModel, &BaseViewModel::Error, &viewModel,
                         [this](QObject*, const ViewModelErrorEventArgs& args) { errors.append(args); });
    }

    testsupport::ViewModelServices services;
    // Has to stay above the store: members are initialised in declaration order, and the store's
    // initialiser asks this folder for a file path.
    testsupport::TempFolder folder;
    std::shared_ptr<SettingsStore> store = std::make_shared<DataRepositoryA<SettingsRecord>>(
        std::make_shared<toolkit::sqlite::LockedConnection>(folder.FilePath(QStringLiteral("app.db"))),
        std::make_shared<toolkit::JsonSerializer>());
    std::shared_ptr<RecordingMessageService> messages = std::make_shared<RecordingMessageService>();
    QList<ViewModelErrorEventArgs> errors;
};

TEST_F(MessageFormTest, KindTitleFollowsKind) {
    FeaturePage32ViewModel viewModel(messages);
    QSignalSpy titleChanges(&viewModel, &FeaturePage32ViewModel::KindTitleChanged);
    struct Case {
        int kind;
        QString title;
    };
    // Kinds 0 to 2 have a title, while values on either side, such as 5 and -1, give an empty one
    // instead of failing.
    const Case cases[] = {{0, StringResources::MessageKindTitle0()},
                          {1, StringResources::MessageKindTitle1()},
                          {2, StringResources::MessageKindTitle2()},
                          {5, QString()},
                          {-1, QString()}};
    for (const Case& c : cases) {
        viewModel.SetKind(c.kind);
        EXPECT_EQ(viewModel.KindTitle(), c.title) << c.kind;
    }
    // Five kinds are set but the first equals the starting value. The changes to 1, 2, 5 and -1
    // give four signals, so the step from 5 to -1 signals as well, although both titles are empty.
    EXPECT_EQ(titleChanges.count(), 4) << "kind 0 is where it started";
}

TEST_F(MessageFormTest, ASentFormClosesAndTellsTheApp) {
    PageHarness<FeaturePage32ViewModel> harness;
    auto& viewModel = harness.ViewModel();
    int appMessages = 0;
    QObject subscriber;
    toolkit::MessagingCenter::Subscribe<QObject*>(&subscriber, AppConstants::AppObjectMessage,
                                                  [&](QObject*, QObject* payload) {
                                                      EXPECT_EQ(payload, nullptr);
                                                      ++appMessages;
                                                  });
    // The second text is left alone on purpose, so that the record can show an unfilled field
    // arriving as null and not as an empty text.
    viewModel.SetKind(2);
    viewModel.SetText1(QStringLiteral("Ada"));
    viewModel.SetText3(QStringLiteral("Hello"));

    RunSync(viewModel.SendAsync());
    ASSERT_EQ(messages->Sent.size(), 1);
    // The kind travels as the record's Id, and the numbered texts go to the Info fields with the
    // same numbers.
    EXPECT_EQ(messages->Sent[0].Id, 2);
    EXPECT_EQ(messages->Sent[0].Info1, QStringLiteral("Ada"));
    EXPECT_TRUE(messages->Sent[0].Info2.isNull());
    EXPECT_EQ(messages->Sent[0].Info3, QStringLiteral("Hello"));
    EXPECT_EQ(appMessages, 1);
    // The harness starts with "root" and "page", so a lone "root" means that the form's page was
    // popped.
    EXPECT_EQ(Titles(harness.Navigation().NavigationStack()), QStringList{"root"});
}

TEST_F(MessageFormTest, AFailedSendKeepsThePageAndItsTexts) {
    messages->Failure = std::make_exception_ptr(std::runtime_error("transport"));
    PageHarness<FeaturePage32ViewModel> harness;
    auto& viewModel = harness.ViewModel();
    CollectErrors(viewModel);
    viewModel.SetText3(QStringLiteral("Hello"));

    // Goes through the command as a button would. The test gets no task to await here, so it has
    // to wait until the error arrives.
    viewModel.SendCommand()->Execute();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors[0].Message, StringResources::ErrorMessageText());
    EXPECT_NE(errors[0].Exception, nullptr);
    EXPECT_EQ(viewModel.Text3(), QStringLiteral("Hello"));
    // The busy state must be released on the failure path too.
    EXPECT_FALSE(viewModel.IsBusy());
    EXPECT_EQ(Titles(harness.Navigation().NavigationStack()), (QStringList{"root", "page"}));
}

// Sent, and then the form cannot close (here: told it is modal, with no modal page to pop).
// The customer must not be told the send failed, nor be able to send it twice.
TEST_F(MessageFormTest, AMessageSentIsReportedSentWhenItsFormFailsToClose) {
    PageHarness<FeaturePage32ViewModel> harness;
    auto& viewModel = harness.ViewModel();
    CollectErrors(viewModel);
    int appMessages = 0;
    QObject subscriber;
    toolkit::MessagingCenter::Subscribe<QObject*>(&subscriber, AppConstants::AppObjectMessage,
                                                  [&](QObject*, QObject*) { ++appMessages; });
    viewModel.SetText3(QStringLiteral("Hello"));
    // The harness put the page on the ordinary stack, so a modal pop finds nothing to remove and
    // closing fails after the message has gone out.
    viewModel.SetIsModal(true);

    RunSync(viewModel.SendAsync());
    EXPECT_EQ(messages->Sent.size(), 1);
    EXPECT_EQ(appMessages, 1);
    EXPECT_TRUE(errors.isEmpty()) << "a sent message is no failed send";
    // The two failures take different routes: a failed send raises the view model's Error signal,
    // while a failed close goes to analytics alone.
    EXPECT_EQ(services.Analytics->Errors.size(), 1) << "the failed close is reported";
    EXPECT_FALSE(viewModel.IsBusy());

    // Sent again: only closed.
    viewModel.SetIsModal(false);
    // The view model remembers that its message went out, so this call skips both the send and the
    // app message and just retries the close, now as an ordinary pop.
    RunSync(viewModel.SendAsync());
    EXPECT_EQ(messages->Sent.size(), 1);
    EXPECT_EQ(appMessages, 1);
    EXPECT_EQ(Titles(harness.Navigation().NavigationStack()), QStringList{"root"});
}

TEST_F(MessageFormTest, AFormOpenedModallyClosesWithAModalPop) {
    FeaturePage32ViewModel* form = nullptr;
    // Supplies the form from the test, which keeps a raw pointer to it. The shared pointer
    // returned here is what keeps the form alive, so the raw one must not be used once the form
    // may have been released.
    services.Pages->SetViewModelCreator<FeaturePage32ViewModel>(QStringLiteral("CreateFeaturePage32"), [&] {
        auto made = std::make_shared<FeaturePage32ViewModel>(messages);
        form = made.get();
        return made;
    });
    PageHarness<FormKindChoiceViewModel> harness;
    auto& choice = harness.ViewModel();
    CollectErrors(choice);
    ASSERT_EQ(choice.Entries().Count(), 2);

    // A selection that is not one of the entries must be ignored without requesting a page.
    choice.SetSelectedEntry(QStringLiteral("not an entry"));
    EXPECT_TRUE(services.Pages->Requests.isEmpty());
    // Entry 1 leads to kind 1, as the checks on the form below show. Running the task to its end
    // ensures that the modal page is in place before the stack is read.
    RunSync(choice.OpenForm(choice.Entries()[1]));
    ASSERT_EQ(harness.Navigation().ModalStack().size(), 1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Kind(), 1);
    EXPECT_EQ(form->KindTitle(), StringResources::MessageKindTitle1());

    // The form's page hands its view model its own navigation.
    toolkit::ui::Page* formPage = harness.Navigation().ModalStack().first();
    form->SetNavigation(std::make_shared<NavigationWrapper>(formPage->Navigation()));
    RunSync(form->SendAsync());
    EXPECT_TRUE(harness.Navigation().ModalStack().isEmpty());
    // The modal pop takes away just the form; the choice page underneath stays on the ordinary
    // stack.
    EXPECT_EQ(Titles(harness.Navigation().NavigationStack()), (QStringList{"root", "page"}));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MessageFormTest, TheSettingIsStoredAndAnnounced) {
    FormKindChoiceViewModel viewModel(store);
    EXPECT_TRUE(viewModel.IsSettingEnabled()) << "nothing stored";
    QList<bool> announced;
    QObject subscriber;
    toolkit::MessagingCenter::Subscribe<bool>(&subscriber, AppConstants::AppFlagMessage,
                                              [&](QObject*, bool value) { announced.append(value); });

    // Sets the value by its Qt property name, which also checks that the property is exposed and
    // writable. The setting starts as true, so false and then true are two real changes and give
    // two announcements.
    viewModel.setProperty("isSettingEnabled", false);
    viewModel.SetIsSettingEnabled(true);
    EXPECT_EQ(announced, (QList<bool>{false, true}));
    // The fallback is false, the opposite of the expected value, so true can only have come from
    // the store.
    EXPECT_TRUE(store->GetValue(FormKindChoiceViewModel::FlagKey, FlagValue(false)).Value);
    viewModel.SetFlag(false);
    // A fresh view model on the same store has no state of its own to remember the flag, so false
    // proves that SetFlag wrote it.
    EXPECT_FALSE(FormKindChoiceViewModel(store).IsSettingEnabled());
}

}  // namespace
