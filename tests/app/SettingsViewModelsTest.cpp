/*
 * Tests the settings, forwarding and contact view models against recording services, with the
 * settings kept in a database file in a temporary folder. The settings tests share a fixture that
 * sets the region, builds the switch setting over that store and reduces rows to their kinds.
 * Where a test needs navigation, it registers the view model and its dependencies first and then
 * creates a page harness, which supplies the view model and the page stack. Commands are then run
 * and their effects read back from the rows, the store, the page requests or the dialer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/shell/CampaignBadgeSetting.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/FeaturePage21ViewModel.h"
#include "app/viewmodels/FeatureViewModel01.h"
#include "app/viewmodels/ForwardPageViewModel.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/SettingsRecord.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/PageHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/text/Culture.h"
#include "toolkit/ui/NavigationPage.h"

namespace {

using namespace brevinkart;
using testsupport::PageHarness;
using testsupport::RunSync;

QStringList Titles(const QList<toolkit::ui::Page*>& pages) {
    QStringList titles;
    for (const auto* page : pages) titles.append(page->Title());
    return titles;
}

// The settings page's view model over the real settings store, in a region
// that allows the switch row unless a test says otherwise.
class FeaturePage21ViewModelTest : public testsupport::EnglishTexts {
protected:
    // The base set-up has to be called by hand because this override hides it. A test that needs
    // another region sets it before it builds its view model.
    void SetUp() override {
        EnglishTexts::SetUp();
        services.Location->SetRegion(toolkit::CultureFromName(QStringLiteral("sv-SE")));
    }

    // Settings made here share the fixture's store, so a value written through one can be read
    // through another. Only the availability flag differs.
    std::shared_ptr<CampaignBadgeSetting> Setting(bool available) {
        return std::make_shared<CampaignBadgeSetting>(store, available);
    }

    static QList<int> Kinds(const FeaturePage21ViewModel& viewModel) {
        QList<int> kinds;
        for (const SettingRow* row : viewModel.Rows()) kinds.append(row->RowKind());
        return kinds;
    }

    // Members are built in this order and destroyed in reverse: the store's initializer asks the
    // folder for a path, so the folder must come first and outlive the store.
    testsupport::ViewModelServices services;
    testsupport::TempFolder folder;
    std::shared_ptr<SettingsStore> store = std::make_shared<DataRepositoryA<SettingsRecord>>(
        std::make_shared<toolkit::sqlite::LockedConnection>(folder.FilePath(QStringLiteral("app.db"))),
        std::make_shared<toolkit::JsonSerializer>());
};

TEST_F(FeaturePage21ViewModelTest, TheSwitchRowNeedsBothFlags) {
    struct Case {
        const char* region;  // sv-SE allows the switch row, da-DK does not
        bool available;
        QList<int> kinds;
    };
    // With sv-SE and true both conditions hold and two rows appear. Taking away either one, as in
    // the second and third cases, leaves only the navigation row.
    const Case cases[] = {
        {"sv-SE", true, {SettingRow::NavigationRow, SettingRow::SwitchRow}},
        {"sv-SE", false, {SettingRow::NavigationRow}},
        {"da-DK", true, {SettingRow::NavigationRow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.region).arg(c.available).toStdString());
        // The region must be in place before the view model is constructed, since the rows are
        // read straight after construction without a refresh.
        services.Location->SetRegion(toolkit::CultureFromName(QString::fromLatin1(c.region)));
        FeaturePage21ViewModel viewModel(Setting(c.available));
        EXPECT_EQ(Kinds(viewModel), c.kinds);
        EXPECT_EQ(viewModel.Rows()[0]->Title(), StringResources::SettingsRegionRowTitle());
        EXPECT_FALSE(viewModel.IsBusy());
    }
}

TEST_F(FeaturePage21ViewModelTest, ARefreshReplacesTheRows) {
    FeaturePage21ViewModel viewModel(Setting(true));
    // Two refreshes on top of the rows from construction: if a refresh appended instead of
    // replacing, two rows would have grown to six.
    RunSync(viewModel.RefreshAsync());
    RunSync(viewModel.RefreshAsync());
    EXPECT_EQ(Kinds(viewModel), (QList<int>{SettingRow::NavigationRow, SettingRow::SwitchRow}));
    // The item model must agree with the plain row list, so a refresh has to update both.
    EXPECT_EQ(viewModel.RowsModel()->rowCount(), 2);
    EXPECT_TRUE(viewModel.Rows()[1]->IsOn()) << "nothing stored: the switch is on";
}

TEST_F(FeaturePage21ViewModelTest, TappingTheSwitchRowFlipsItWithoutStoring) {
    // The test keeps its own pointer to the setting so that it can read the stored value back
    // through the same object at the end.
    const auto setting = Setting(true);
    services.RegisterType<FeaturePage21ViewModel>();
    services.Register<CampaignBadgeSetting>(setting);
    PageHarness<FeaturePage21ViewModel> harness;
    auto& viewModel = harness.ViewModel();
    SettingRow* switchRow = viewModel.Rows()[1];

    // The switch starts on because nothing is stored, so one tap turns it off. The key must still
    // be absent, because a tap changes only the row.
    viewModel.RowTappedCommand()->Execute(QVariant::fromValue(switchRow));
    EXPECT_FALSE(switchRow->IsOn());
    EXPECT_FALSE(store->Exists(SettingsKeys::CampaignBadgeSwitchKey));

    // Storing is the job of this second command, which takes the new switch state as its argument.
    viewModel.SwitchChangedCommand()->Execute(false);
    // Execute hands back nothing to wait on, so the test polls until the key exists. The ASSERT
    // stops the test there if it never does, before a default could be mistaken for the stored
    // value.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return store->Exists(SettingsKeys::CampaignBadgeSwitchKey); }));
    EXPECT_FALSE(setting->GetSwitchValue().Value);
    EXPECT_TRUE(services.Pages->Requests.isEmpty());
}

TEST_F(FeaturePage21ViewModelTest, ARowIsKnownByItsKindNotItsTitle) {
    services.RegisterType<FeaturePage21ViewModel>();
    services.Register<CampaignBadgeSetting>(Setting(true));
    PageHarness<FeaturePage21ViewModel> harness;
    auto& viewModel = harness.ViewModel();

    // A switch row titled like the region row still only switches.
    SettingRow* switchRow = viewModel.Rows()[1];
    // Both rows now carry the same title. Code that told rows apart by title would open the region
    // page here instead of flipping the switch.
    switchRow->SetTitle(StringResources::SettingsRegionRowTitle());
    viewModel.RowTappedCommand()->Execute(QVariant::fromValue(switchRow));
    EXPECT_FALSE(switchRow->IsOn());
    EXPECT_TRUE(services.Pages->Requests.isEmpty());

    // The task is run to its end here, not started through the command, so the push is complete
    // when the page stack is checked.
    RunSync(viewModel.RowTappedAsync(viewModel.Rows()[0]));
    EXPECT_EQ(services.Pages->Operations(), QStringList{"CreateRegionSelectionPage"});
    EXPECT_EQ(harness.Navigation().CurrentPage()->Title(), QStringLiteral("RegionSelectionPage"));

    // An invalid variant holds no row pointer. The request count stays at the one made by the
    // region row.
    viewModel.RowTappedCommand()->Execute(QVariant());  // no row: nothing
    EXPECT_EQ(services.Pages->Requests.size(), 1);
}

TEST(ForwardPageViewModelTest, ForwardingPushesKind1AndTakesItsPageAway) {
    testsupport::ViewModelServices services;
    services.RegisterType<ForwardPageViewModel>();
    PageHarness<ForwardPageViewModel> harness;

    // The expected stack is the root and the new page, with the forwarding page itself gone, so
    // going back from the new page leads to the root and does not forward again.
    RunSync(harness.ViewModel().OpenPageKind1Async());
    EXPECT_EQ(services.Pages->Operations(), QStringList{"CreatePageOfKindAsync"});
    EXPECT_EQ(services.Pages->Requests[0].Arguments, QVariantList{1});
    EXPECT_EQ(Titles(harness.Navigation().NavigationStack()), (QStringList{"root", "PageOfKind1"}));
}

TEST(ContactViewModelTest, RowsAndContactCommands) {
    testsupport::ViewModelServices services;
    services.Location->SetRegion(toolkit::CultureFromName(QStringLiteral("en-GB")));
    auto dialer = std::make_shared<testsupport::RecordingPhoneDialer>();
    // The recording dialer replaces the current one before the view model exists, so that its
    // calls land in the list checked below.
    services.Location->SetCurrent(dialer);
    FeatureViewModel01 viewModel;

    viewModel.AddInfoItem();
    viewModel.AddInfoItem();
    ASSERT_EQ(viewModel.ContactItems().Count(), 2);
    // Index 1 is the row added by the second call. The expected texts come from StringResources
    // and the location service, so the check does not depend on the language in use.
    EXPECT_EQ(viewModel.ContactItems()[1].Key, StringResources::InfoThirdLabel());
    EXPECT_EQ(viewModel.ContactItems()[1].Value, services.Location->RegionTextB());
    EXPECT_EQ(viewModel.ContactItemsModel()->rowCount(), 2);

    // The two commands must use separate channels: calling leaves the list of opened addresses
    // empty, and mailing adds one address while the dialer still holds its single number.
    viewModel.CallCommand()->Execute();
    EXPECT_EQ(dialer->Numbers, QStringList{StringResources::ContactPhoneText()});
    EXPECT_TRUE(services.Uris->Uris.isEmpty());
    viewModel.MailCommand()->Execute();
    EXPECT_EQ(services.Uris->Uris.size(), 1);
    EXPECT_EQ(dialer->Numbers.size(), 1);
}

}  // namespace
