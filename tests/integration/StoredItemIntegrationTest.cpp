/*
 * Registers cards through the view model and checks which page opens, what is stored and what a
 * refusal leaves behind. The view model and the tests reach the same ListServiceC object, which
 * keeps its items in a settings repository on a database file. Each form is a fresh view model in
 * its own page harness, so whatever a later form or list knows about earlier cards comes from that
 * shared service. The folder is new for each test, so each one starts without stored cards.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <memory>

#include "app/shell/StringResources.h"
#include "app/viewmodels/FeaturePage01ViewModel.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiSettings.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/ListServiceC.h"
#include "core/services/SettingsRecord.h"
#include "tests/support/PageHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/SampleServiceProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/ui/NavigationPage.h"

namespace {

using namespace brevinkart;
using testsupport::PageHarness;
using testsupport::RunSync;

// The sample service's card with a number of the registered length, and its code.
const QString kCardNumber = QStringLiteral("6001999900001234");
const QString kCardCode = QStringLiteral("4321");

// The registration view model over the real stored-item service, its settings
// in a temporary database file, against the sample service as a process.
class StoredItemIntegrationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { service_ = std::make_unique<testsupport::SampleServiceProcess>(); }
    static void TearDownTestSuite() { service_.reset(); }

    void SetUp() override {
        ApiSettings::SetBaseAddress(service_->BaseUrl());
        // Registers the member itself, so cards stored through a form are visible to the tests'
        // direct calls on items, and the other way round.
        services.Register<IListServiceC>(items);
        services.RegisterType<FeaturePage01ViewModel>();
    }

    // Registers the sample card on a new form; answers the title of the page on top afterwards.
    QString RegisterOnNewForm() {
        PageHarness<FeaturePage01ViewModel> form;
        auto& viewModel = form.ViewModel();
        int messages = 0;
        viewModel.SetShowErrorAction([&] { ++messages; });
        // ADD_FAILURE records the failure and lets the function go on. The fatal ASSERT macros
        // cannot be used here, because they return without a value and this function answers a
        // QString.
        QObject::connect(
            &viewModel, &BaseViewModel::Error, &viewModel,
            [](QObject*, const ViewModelErrorEventArgs& args) { ADD_FAILURE() << args.Message.toStdString(); });
        viewModel.SetNumberText(kCardNumber);
        viewModel.SetCodeText(kCardCode);
        // The number, the code and both error hooks have to be in place before this call, which
        // reads the texts and may report through the hooks.
        RunSync(viewModel.RegisterAsync());
        EXPECT_EQ(messages, 0) << viewModel.ErrorText().toStdString();
        return form.Navigation().CurrentPage()->Title();
    }

    static inline std::unique_ptr<testsupport::SampleServiceProcess> service_;
    testsupport::ViewModelServices services;
    testsupport::TempFolder folder;
    QNetworkAccessManager manager;
    std::shared_ptr<SettingsStore> settings = std::make_shared<DataRepositoryA<SettingsRecord>>(
        std::make_shared<toolkit::sqlite::LockedConnection>(folder.FilePath(QStringLiteral("app.db"))),
        std::make_shared<toolkit::JsonSerializer>());
    // Built from settings and manager, so it has to stay declared below both.
    std::shared_ptr<ListServiceC> items =
        std::make_shared<ListServiceC>(settings, std::make_shared<ApiClient>(&manager, nullptr));
};

TEST_F(StoredItemIntegrationTest, ARegisteredCardOpensItsPageAndWithAnotherCardTheList) {
    EXPECT_EQ(RegisterOnNewForm(), QStringLiteral("FeaturePage34"));
    // Comparing the whole list proves that exactly one page was created, and the fatal check
    // guards the index into Requests on the next line.
    ASSERT_EQ(services.Pages->Operations(), QStringList{"CreateFeaturePage34"});
    EXPECT_EQ(services.Pages->Requests[0].Arguments[0].value<DataRecord06>().Key, kCardNumber);

    // The list page shows what was stored.
    PageHarness<FeaturePage01ViewModel> list;
    // This view model took no part in the registration, so its single item must come from the
    // service.
    RunSync(list.ViewModel().ReloadItemsAsync());
    ASSERT_EQ(list.ViewModel().Items().Count(), 1);
    EXPECT_EQ(list.ViewModel().Items()[0]->Key, kCardNumber);
    EXPECT_EQ(list.ViewModel().Items()[0]->Info1.toString(), QStringLiteral("Holder 11"));

    // A second card stored: registering again leads to the list.
    ASSERT_EQ(RunSync(items->RegisterItemAsync(QStringLiteral("6001000000000000"), QStringLiteral("0000"))), 1);
    // The first card is registered a second time here. With the other card that still makes two
    // items below, not three, so a repeated number does not add a duplicate.
    EXPECT_EQ(RegisterOnNewForm(), QStringLiteral("FeaturePage04"));
    RunSync(list.ViewModel().ReloadItemsAsync());
    EXPECT_EQ(list.ViewModel().Items().Count(), 2);

    // Without this check an empty log would let the loop pass without comparing anything. The loop
    // then makes sure that no event label is the card number.
    ASSERT_FALSE(services.Log->Events.isEmpty());
    for (const auto& event : services.Log->Events) EXPECT_NE(event.Label, kCardNumber);
}

TEST_F(StoredItemIntegrationTest, AWrongCodeIsShownAsTheServicesRefusal) {
    PageHarness<FeaturePage01ViewModel> form;
    auto& viewModel = form.ViewModel();
    viewModel.SetNumberText(kCardNumber);
    viewModel.SetCodeText(QStringLiteral("0000"));
    RunSync(viewModel.RegisterAsync());
    EXPECT_EQ(viewModel.ErrorText(), StringResources::RegistrationStatusText3());
    // A refused registration must leave nothing stored, not even the number.
    EXPECT_TRUE(RunSync(items->GetItemsAsync()).isEmpty());
}

}  // namespace
