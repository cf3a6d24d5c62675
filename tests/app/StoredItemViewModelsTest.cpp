/*
 * Checks the view models behind a stored card's page and behind registering, scanning and listing
 * cards. One fixture registers fake list, permission and scan services and keeps pointers to them,
 * so a test sets answers or failures up front and afterwards reads what was requested. Tests that
 * depend on navigation run the view model in a PageHarness, whose stack starts as "root" and
 * "page", and judge the outcome by the titles on it. Failures reach the tests by two routes, the
 * Error signal and the callbacks set on the view model, and the tests check which one was used.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "app/shell/StringResources.h"
#include "app/viewmodels/FeaturePage01ViewModel.h"
#include "app/viewmodels/FeaturePage34ViewModel.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/FakeListServiceC.h"
#include "tests/support/FakePermissionService.h"
#include "tests/support/FakeScanService.h"
#include "tests/support/PageHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/text/Culture.h"
#include "toolkit/ui/NavigationPage.h"

namespace {

using namespace brevinkart;
using namespace std::chrono_literals;
using testsupport::PageHarness;
using testsupport::RunSync;
using toolkit::Permission;
using toolkit::PermissionStatus;

// Info1 and Info3 are JSON values, so a test can pass null or a number in place of text to reach
// the branches that depend on them.
std::shared_ptr<DataRecord06> Card(const QString& key, QJsonValue info1 = QStringLiteral("Holder 1"),
                                   QJsonValue info3 = QStringLiteral("2029-12-31")) {
    auto card = std::make_shared<DataRecord06>();
    card->Key = key;
    card->Info1 = std::move(info1);
    card->Info2 = QStringLiteral("Club card");
    card->Info3 = std::move(info3);
    card->Type = 1;
    return card;
}

// Lists the titles from the bottom of the stack up, so the last one is the page on top.
QStringList Titles(const QList<toolkit::ui::Page*>& pages) {
    QStringList titles;
    for (const auto* page : pages) titles.append(page->Title());
    return titles;
}

// The fakes are created as members, before SetUp registers them, and the tests hold the same
// objects as the services do. Changing a field of a fake in mid-test therefore affects the view
// models already running.
class StoredItemTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        services.Register<IListServiceC>(items);
        services.Register<toolkit::IPermissionService>(permissions);
        services.Register<ScanService>(scanner);
        services.RegisterType<FeaturePage01ViewModel>();
        services.RegisterType<FeaturePage34ViewModel>();
    }

    // The view model is both sender and context, so the connection ends with it. The errors land
    // in the fixture and add up over all view models connected in one test.
    void CollectErrors(BaseViewModel& viewModel) {
        QObject::connect(&viewModel, &BaseViewModel::Error, &viewModel,
                         [this](QObject*, const ViewModelErrorEventArgs& args) { errors.append(args); });
    }

    testsupport::ViewModelServices services;
    std::shared_ptr<testsupport::FakeListServiceC> items = std::make_shared<testsupport::FakeListServiceC>();
    std::shared_ptr<testsupport::FakePermissionService> permissions =
        std::make_shared<testsupport::FakePermissionService>();
    std::shared_ptr<testsupport::FakeScanService> scanner = std::make_shared<testsupport::FakeScanService>();
    QList<ViewModelErrorEventArgs> errors;
};

// ---- The stored item's page ----

using FeaturePage34ViewModelTest = StoredItemTest;

TEST_F(FeaturePage34ViewModelTest, LoadBuildsTheHeaderFromTheItem) {
    FeaturePage34ViewModel viewModel(items);
    CollectErrors(viewModel);
    viewModel.SetEntity(Card(QStringLiteral("6001999900001234")));
    // Set to true first, so that the false expected below can only come from the load.
    viewModel.SetSectionFlag3(true);

    EXPECT_TRUE(RunSync(viewModel.LoadAsync()));
    // Info1 and Info2 joined by a dash: "Holder 1" and "Club card".
    EXPECT_EQ(viewModel.HeaderText(), QStringLiteral("Holder 1 – Club card"));
    EXPECT_FALSE(viewModel.SectionFlag3());
    ASSERT_EQ(services.Log->Events.size(), 1);
    EXPECT_EQ(services.Log->Events[0].Category, AnalyticsEventCategory::Card);
    EXPECT_EQ(services.Log->Events[0].Label, FeaturePage34ViewModel::ItemLabelText());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FeaturePage34ViewModelTest, LoadWhileBusyOrWithoutItemGivesFalse) {
    FeaturePage34ViewModel viewModel(items);
    CollectErrors(viewModel);
    viewModel.SetEntity(Card(QStringLiteral("6001999900001234")));
    {
        // The inner block ends the busy state before the second half. Otherwise the load without
        // an item would be refused for being busy and its error would not show.
        BusyScope busy(viewModel);
        EXPECT_FALSE(RunSync(viewModel.LoadAsync()));
    }
    EXPECT_TRUE(viewModel.HeaderText().isNull());
    EXPECT_TRUE(errors.isEmpty());

    // Unlike the busy case, which is silent, a missing item is reported through Error. Neither
    // attempt writes to the log, which the last check covers for both.
    viewModel.SetEntity(nullptr);
    EXPECT_FALSE(RunSync(viewModel.LoadAsync()));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].Message, StringResources::ErrorMessageText());
    EXPECT_FALSE(viewModel.IsBusy());
    EXPECT_TRUE(services.Log->Events.isEmpty());
}

TEST_F(FeaturePage34ViewModelTest, ShowsExtraInfoNeedsTheRegionFlagAndAnInfo3) {
    struct Case {
        const char* region;  // sv-SE shows the featured category, da-DK does not
        bool hasInfo3;
        bool expected;
    };
    const Case cases[] = {
        {"sv-SE", true, true}, {"sv-SE", false, false}, {"da-DK", true, false}, {"da-DK", false, false}};
    // Created before any region is set and used for all cases, so the answer cannot rest on the
    // region at construction.
    FeaturePage34ViewModel viewModel(items);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.region).arg(c.hasInfo3).toStdString());
        services.Location->SetRegion(toolkit::CultureFromName(QString::fromLatin1(c.region)));
        viewModel.SetEntity(Card(QStringLiteral("1"), QStringLiteral("Holder"),
                                 c.hasInfo3 ? QJsonValue(QStringLiteral("2029-12-31")) : QJsonValue()));
        EXPECT_EQ(viewModel.ShowsExtraInfo(), c.expected);
    }
}

TEST_F(FeaturePage34ViewModelTest, TheRowsFollowTheItem) {
    FeaturePage34ViewModel viewModel(items);
    QSignalSpy number(&viewModel, &FeaturePage34ViewModel::CardNumberValueChanged);
    QSignalSpy rowOne(&viewModel, &FeaturePage34ViewModel::RowOneVisibleChanged);
    EXPECT_FALSE(viewModel.RowOneVisible());

    // Info1 is null, so row one stays hidden, yet its change signal is raised once because the
    // item changed. The numeric Info3 must come out as plain digits, "20291231".
    viewModel.SetEntity(Card(QStringLiteral("6001999900001234"), QJsonValue(), 20291231));
    EXPECT_EQ(number.count(), 1);
    EXPECT_EQ(rowOne.count(), 1);
    EXPECT_EQ(viewModel.CardNumberValue(), QStringLiteral("6001999900001234"));
    EXPECT_FALSE(viewModel.RowOneVisible());
    EXPECT_EQ(viewModel.RowThreeValue(), QStringLiteral("20291231"));

    viewModel.SetEntity(Card(QStringLiteral("2"), QStringLiteral("Holder 2")));
    EXPECT_TRUE(viewModel.RowOneVisible());
    EXPECT_EQ(viewModel.RowOneValue(), QStringLiteral("Holder 2"));
}

TEST_F(FeaturePage34ViewModelTest, RemovingClosesThePageOnlyWhenTheItemWasStored) {
    const auto stored = Card(QStringLiteral("6001999900001234"));
    items->Items = {stored};
    PageHarness<FeaturePage34ViewModel> harness;
    CollectErrors(harness.ViewModel());

    // No stored item has this key, so nothing is removed: the page stays open and no event is
    // logged.
    harness.ViewModel().SetEntity(Card(QStringLiteral("0000")));
    RunSync(harness.ViewModel().RemoveEntryAsync());
    EXPECT_EQ(Titles(harness.Navigation().NavigationStack()), (QStringList{"root", "page"}));
    EXPECT_TRUE(services.Log->Events.isEmpty());

    // The item is stored this time but the removal throws. The page must stay open, and the error
    // carries the exception.
    items->RemoveFailure = std::make_exception_ptr(std::runtime_error("storage"));
    harness.ViewModel().SetEntity(stored);
    RunSync(harness.ViewModel().RemoveEntryAsync());
    EXPECT_EQ(Titles(harness.Navigation().NavigationStack()), (QStringList{"root", "page"}));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_NE(errors[0].Exception, nullptr);

    // The same item is removed again without the failure, showing that the failed attempt left the
    // view model usable. Only this third attempt logs, so one event is expected in total.
    items->RemoveFailure = nullptr;
    RunSync(harness.ViewModel().RemoveEntryAsync());
    EXPECT_TRUE(items->Items.isEmpty());
    EXPECT_EQ(Titles(harness.Navigation().NavigationStack()), QStringList{"root"});
    ASSERT_EQ(services.Log->Events.size(), 1);
    EXPECT_EQ(services.Log->Events[0].Action, FeaturePage34ViewModel::RemoveActionText());
    EXPECT_EQ(services.Log->Events[0].Label, FeaturePage34ViewModel::ItemLabelText());
}

TEST_F(FeaturePage34ViewModelTest, CommandsRunUnderTheBusyGuard) {
    PageHarness<FeaturePage34ViewModel> harness;
    auto& viewModel = harness.ViewModel();
    int opened = 0;
    // Looks at the busy state from inside the action, the one moment when the guard can be seen
    // held.
    viewModel.SetOpenAction([&] {
        EXPECT_TRUE(viewModel.IsBusy());
        ++opened;
    });
    viewModel.OpenActionCommand()->Execute();
    EXPECT_EQ(opened, 1);
    viewModel.PlaceholderCommand1()->Execute();
    EXPECT_FALSE(viewModel.IsBusy());

    viewModel.AddItemCommand()->Execute();
    // The command may still be pushing the page when Execute returns, so the stack is read only
    // once the busy state has cleared.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !viewModel.IsBusy(); }));
    EXPECT_EQ(services.Pages->Operations(), QStringList{"CreateFeaturePage01"});
    EXPECT_EQ(Titles(harness.Navigation().NavigationStack()), (QStringList{"root", "page", "FeaturePage01"}));

    // Lasts to the end of the test, so the command below is ignored and the count stays 1. Being
    // declared after the harness, it is released before the view model is destroyed.
    BusyScope busy(viewModel);
    viewModel.OpenActionCommand()->Execute();
    EXPECT_EQ(opened, 1);
}

// ---- Registration and the list of stored items ----

class FeaturePage01ViewModelTest : public StoredItemTest {
protected:
    // Counts each callback apart from the Error signal, so a test can tell a message shown on the
    // form from a general failure. The lambdas write to the fixture, so counts carry over to the
    // next view model unless a test resets them.
    void Watch(FeaturePage01ViewModel& viewModel) {
        CollectErrors(viewModel);
        viewModel.SetShowErrorAction([this] { ++shownErrors; });
        viewModel.SetCompletedAction([this] { ++completions; });
        viewModel.SetCameraPermissionDeniedAction([this] { ++denials; });
    }

    int shownErrors = 0;
    int completions = 0;
    int denials = 0;
};

TEST_F(FeaturePage01ViewModelTest, RegistrationOutcomes) {
    const QString valid = QStringLiteral("6001999900001234");
    struct Case {
        const char* name;
        QString number;
        int status;
        int storedAfter;  // items stored once the service accepted
        QString errorText;
        int shownErrors;
        bool sent;
        QString pushed;  // title of the page pushed, empty for none
    };
    const QString earlier = QStringLiteral("earlier message");
    // Only the length is checked before sending: 15 and 17 characters are refused locally, while
    // 16 characters with blanks go to the service, which answers status 2. Status 7 has no text of
    // its own, so the earlier message stays but is still shown. After acceptance the number of
    // stored items picks the page: none pushes nothing, one opens the item and two open the list.
    const QList<Case> cases = {
        {"15 characters", valid.left(15), 1, 0, StringResources::WrongNumberText(), 1, false, {}},
        {"17 characters", valid + QStringLiteral("5"), 1, 0, StringResources::WrongNumberText(), 1, false, {}},
        {"no number", QString(), 1, 0, StringResources::WrongNumberText(), 1, false, {}},
        {"16 with blanks",
         QStringLiteral("6001 9999 0000 1"),
         2,
         0,
         StringResources::RegistrationStatusText2(),
         1,
         true,
         {}},
        {"status 3", valid, 3, 0, StringResources::RegistrationStatusText3(), 1, true, {}},
        {"status 4", valid, 4, 0, StringResources::RegistrationStatusText4(), 1, true, {}},
        {"status 7", valid, 7, 0, earlier, 1, true, {}},
        {"accepted, nothing stored", valid, 1, 0, earlier, 0, true, {}},
        {"accepted, one item", valid, 1, 1, earlier, 0, true, QStringLiteral("FeaturePage34")},
        {"accepted, two items", valid, 1, 2, earlier, 0, true, QStringLiteral("FeaturePage04")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes live through all cases, so what the last one recorded is cleared here. The
        // errors list is left alone, since no case may add to it.
        items->Registrations.clear();
        items->Items.clear();
        // Stored before the call, because the view model reads the items once the service has
        // accepted and chooses the page from them.
        for (int i = 0; i < c.storedAfter; ++i) items->Items.append(Card(QStringLiteral("stored %1").arg(i)));
        items->RegisterStatus = c.status;
        services.Log->Events.clear();
        services.Pages->Requests.clear();
        shownErrors = completions = 0;

        // A new harness for each case, as an accepted registration pushes a page that would
        // otherwise stay on the stack.
        PageHarness<FeaturePage01ViewModel> harness;
        auto& viewModel = harness.ViewModel();
        Watch(viewModel);
        // Gives the text a known value, which tells a case that writes a message from one that
        // leaves it alone.
        viewModel.SetErrorText(earlier);
        viewModel.SetNumberText(c.number);
        viewModel.SetCodeText(QStringLiteral("4321"));
        RunSync(viewModel.RegisterAsync());

        EXPECT_EQ(viewModel.ErrorText(), c.errorText);
        EXPECT_EQ(shownErrors, c.shownErrors);
        EXPECT_EQ(items->Registrations.size(), c.sent ? 1 : 0);
        if (c.sent) {
            // The number is sent exactly as typed, blanks included, followed by the code.
            EXPECT_EQ(items->Registrations[0], (QStringList{c.number, QStringLiteral("4321")}));
        }
        const QString top = harness.Navigation().CurrentPage()->Title();
        EXPECT_EQ(top, c.pushed.isEmpty() ? QStringLiteral("page") : c.pushed);
        EXPECT_EQ(completions, c.pushed.isEmpty() ? 0 : 1);
        if (c.storedAfter == 1) {
            ASSERT_EQ(services.Pages->Requests.size(), 1);
            // The page request carries the record by value, so the key is compared and not the
            // pointer. The loop numbers from 0, hence "stored 0".
            EXPECT_EQ(services.Pages->Requests[0].Arguments[0].value<DataRecord06>().Key, QStringLiteral("stored 0"));
        }
        for (const auto& event : services.Log->Events) {
            // No log label may contain the first eight characters of the number, such as
            // "60019999". The empty number is left out because every string contains the empty
            // one, which would fail the check for any label.
            EXPECT_FALSE(!c.number.isEmpty() && event.Label.contains(c.number.left(8)));
        }
        EXPECT_FALSE(viewModel.IsBusy());
        EXPECT_TRUE(errors.isEmpty());
    }
}

TEST_F(FeaturePage01ViewModelTest, ASecondTapWhileRegisteringIsIgnored) {
    // The delay keeps the first registration running while the second command is executed. Status
    // 3 ends it with a shown error, which is the sign the test waits for.
    items->RegisterDelay = 20ms;
    items->RegisterStatus = 3;
    PageHarness<FeaturePage01ViewModel> harness;
    auto& viewModel = harness.ViewModel();
    Watch(viewModel);
    viewModel.SetNumberText(QStringLiteral("6001999900001234"));

    viewModel.RegisterCommand()->Execute();
    viewModel.RegisterCommand()->Execute();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return shownErrors > 0; }));
    EXPECT_EQ(items->Registrations.size(), 1);
    EXPECT_FALSE(viewModel.IsBusy());
}

TEST_F(FeaturePage01ViewModelTest, AFailedRegistrationRaisesTheGenericError) {
    items->RegisterFailure = std::make_exception_ptr(std::runtime_error("transport"));
    PageHarness<FeaturePage01ViewModel> harness;
    auto& viewModel = harness.ViewModel();
    Watch(viewModel);
    viewModel.SetNumberText(QStringLiteral("6001999900001234"));

    // Retry goes through the same registration, so the failure set above reaches it. The failure
    // is raised as Error and leaves the form's own error callback uncalled.
    viewModel.RetryCommand()->Execute();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors[0].Message, StringResources::ErrorMessageText());
    EXPECT_EQ(shownErrors, 0);
    EXPECT_FALSE(viewModel.IsBusy());
}

TEST_F(FeaturePage01ViewModelTest, TheCameraPermissionDecidesWhetherToScan) {
    struct Case {
        const char* name;
        PermissionStatus status;
        // Having a value also means that a request is expected, which the count of requests checks
        // below.
        std::optional<PermissionStatus> requested;  // the answer to the request, when one is made
        bool scanned;
        int denials;
    };
    // Denied and Restricted call the denial callback once the request has not granted access.
    // Unknown does neither: there is no scan and no denial.
    const Case cases[] = {
        {"granted", PermissionStatus::Granted, std::nullopt, true, 0},
        {"granted on request", PermissionStatus::Denied, PermissionStatus::Granted, true, 0},
        {"refused", PermissionStatus::Denied, PermissionStatus::Denied, false, 1},
        {"restricted", PermissionStatus::Restricted, PermissionStatus::Restricted, false, 1},
        {"unknown", PermissionStatus::Unknown, PermissionStatus::Unknown, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        permissions->Statuses = {{Permission::Camera, c.status}};
        // Cleared apart from the assignment below, so that a case without a request does not
        // inherit the previous answer.
        permissions->RequestAnswers.clear();
        if (c.requested) permissions->RequestAnswers = {{Permission::Camera, *c.requested}};
        permissions->Requests.clear();
        // Assigned rather than appended, because a case that does not scan leaves its answer
        // unused.
        scanner->Answers = {QStringLiteral("6001999900001234")};
        denials = 0;

        FeaturePage01ViewModel viewModel(items);
        Watch(viewModel);
        RunSync(viewModel.ScanWithPermissionAsync());
        EXPECT_EQ(viewModel.NumberText(), c.scanned ? QStringLiteral("6001999900001234") : QString());
        EXPECT_EQ(denials, c.denials);
        // Tests whether an answer is present and not what it says, so a refused request counts as
        // well.
        EXPECT_EQ(permissions->Requests.size(), c.requested ? 1 : 0);
    }
}

TEST_F(FeaturePage01ViewModelTest, AFailedScanIsOnlyReportedAndACancelledOneNotEvenThat) {
    permissions->Statuses = {{Permission::Camera, PermissionStatus::Granted}};
    // The order matters: the cancelled case relies on the scanner having no answers yet, so it has
    // to run before the failed one supplies its exception.
    const struct {
        const char* name;
        std::exception_ptr failure;  // null: no answer left, the customer cancels the scan
        int reports;
    } cases[] = {{"cancelled", nullptr, 0}, {"failed", std::make_exception_ptr(std::runtime_error("camera gone")), 1}};
    for (const auto& c : cases) {
        // Cleared in each pass, so the count compared below belongs to one case alone.
        services.Analytics->Errors.clear();
        if (c.failure) scanner->Answers = {c.failure};
        FeaturePage01ViewModel viewModel(items);
        Watch(viewModel);
        // A number already typed must survive both outcomes, since only a successful scan may
        // replace it.
        viewModel.SetNumberText(QStringLiteral("typed"));
        RunSync(viewModel.ScanWithPermissionAsync());
        EXPECT_EQ(viewModel.NumberText(), QStringLiteral("typed")) << c.name;
        EXPECT_EQ(services.Analytics->Errors.size(), c.reports) << c.name;
        EXPECT_TRUE(errors.isEmpty()) << c.name;
    }
}

TEST_F(FeaturePage01ViewModelTest, TheListReloadsAndOpensItems) {
    items->Items = {Card(QStringLiteral("a")), Card(QStringLiteral("b"))};
    PageHarness<FeaturePage01ViewModel> harness;
    auto& viewModel = harness.ViewModel();
    Watch(viewModel);

    // Loaded twice to show that a reload replaces the rows: adding to them would give 4 instead of
    // 2.
    RunSync(viewModel.ReloadItemsAsync());
    RunSync(viewModel.ReloadItemsAsync());
    ASSERT_EQ(viewModel.Items().Count(), 2);
    EXPECT_EQ(viewModel.ItemsModel()->rowCount(), 2);
    EXPECT_EQ(viewModel.Items()[1]->Key, QStringLiteral("b"));

    items->ReadFailure = std::make_exception_ptr(std::runtime_error("storage"));
    RunSync(viewModel.ReloadItemsAsync());
    EXPECT_EQ(errors.size(), 1);

    // The parameter holds a string and not a record, so the command ignores it. Had it opened a
    // page, the list of operations below would hold a second entry.
    viewModel.OpenItemCommand()->Execute(QStringLiteral("not an item"));
    viewModel.OpenItemCommand()->Execute(QVariant::fromValue(*Card(QStringLiteral("b"))));
    // Completion marks the end of the opening, so the created page and the top of the stack are
    // checked only after it.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return completions == 1; }));
    EXPECT_EQ(services.Pages->Operations(), QStringList{"CreateFeaturePage34"});
    EXPECT_EQ(harness.Navigation().CurrentPage()->Title(), QStringLiteral("FeaturePage34"));
}

}  // namespace
