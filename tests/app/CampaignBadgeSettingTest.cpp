/*
 * Checks the two halves of a switch setting: whether its row is offered, which an environment
 * variable or a constructor argument decides, and the value of the switch, which is kept in a
 * database file. The tests build settings on stores in a temporary folder and compare what a
 * second store finds there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/shell/CampaignBadgeSetting.h"
#include "app/shell/SettingsKeys.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/SettingsRecord.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "toolkit/json/JsonSerializer.h"

using namespace brevinkart;

namespace {

// The settings store the app uses, on a database file of its own.
class CampaignBadgeSettingTest : public ::testing::Test {
protected:
    // Each call opens a new connection on the same path, so a value seen through a second store
    // has come from the file and not from the memory of the first.
    std::shared_ptr<SettingsStore> OpenStore() const {
        return std::make_shared<DataRepositoryA<SettingsRecord>>(
            std::make_shared<toolkit::sqlite::LockedConnection>(folder.FilePath(QStringLiteral("app.db"))),
            std::make_shared<toolkit::JsonSerializer>());
    }

    testsupport::TempFolder folder;
};

// Sets an environment variable for the life of the object and then restores it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<QByteArray> value) : name_(name) {
        // saved_ is filled only if the variable existed. The destructor can thus tell an unset
        // variable, which it removes again, from one that was set to an empty text.
        if (qEnvironmentVariableIsSet(name)) saved_ = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnvironment() {
        if (saved_)
            qputenv(name_, *saved_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object.
    const char* name_;
    std::optional<QByteArray> saved_;
};

}  // namespace

// Unset and empty both leave the row available. Letter case and outer spaces do not matter to the
// words that hide it, as " OFF " and "No" show.
TEST_F(CampaignBadgeSettingTest, TheDeploymentDecidesWhetherTheSwitchRowIsAvailable) {
    const struct {
        std::optional<QByteArray> value;
        bool available;
    } cases[] = {
        {std::nullopt, true},     {QByteArray(""), true},       {QByteArray("1"), true},      {QByteArray("on"), true},
        {QByteArray("0"), false}, {QByteArray("false"), false}, {QByteArray(" OFF "), false}, {QByteArray("No"), false},
    };
    for (const auto& c : cases) {
        // Must be built before the setting and stay alive until the check, so that the variable
        // holds the value of this case throughout.
        ScopedEnvironment environment(CampaignBadgeSetting::AvailabilityVariable, c.value);
        CampaignBadgeSetting setting(OpenStore());
        EXPECT_EQ(setting.IsSwitchRowAvailable(), c.available) << (c.value ? c.value->constData() : "(unset)");
    }
    EXPECT_FALSE(CampaignBadgeSetting(OpenStore(), false).IsSwitchRowAvailable());
    EXPECT_THROW(CampaignBadgeSetting(nullptr), std::invalid_argument);
}

// A missing record has to read as on, so the default comes from the code and not from the file.
TEST_F(CampaignBadgeSettingTest, TheSwitchIsOnUntilChangedAndKeepsItsValueAcrossStores) {
    auto store = OpenStore();
    CampaignBadgeSetting setting(store, true);
    const FlagValue initial = setting.GetSwitchValue();
    EXPECT_TRUE(initial.Value);
    EXPECT_EQ(initial.ValueKind, FlagValue::FlagKind);
    EXPECT_FALSE(store->Exists(SettingsKeys::CampaignBadgeSwitchKey)) << "reading stores nothing";

    testsupport::RunSync(setting.SetSwitchValueAsync(false));
    EXPECT_FALSE(setting.GetSwitchValue().Value);
    EXPECT_FALSE(CampaignBadgeSetting(OpenStore(), true).GetSwitchValue().Value) << "the file keeps the choice";

    // A stored false is overwritten here, which the first write, made without a record, does not
    // cover.
    testsupport::RunSync(setting.SetSwitchValueAsync(true));
    EXPECT_TRUE(CampaignBadgeSetting(OpenStore(), true).GetSwitchValue().Value);
}
