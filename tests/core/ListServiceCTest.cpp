/*
 * Runs the list service against a real SQLite file in a temporary folder and a scripted HTTP
 * server on the loopback address. Items are saved, removed or registered through the service, and
 * the tests then read back the list, its count kind and the price flag. The flag is tied to the
 * list: it does not exist until a special item is saved, and it changes again when the last
 * special one leaves. Registration passes through the server first, and only an accepted reply may
 * change the stored list.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <memory>

#include "core/services/ApiClient.h"
#include "core/services/ApiExceptions.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/InvalidReplyException.h"
#include "core/services/ListServiceC.h"
#include "core/services/SettingsRecord.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "toolkit/json/JsonSerializer.h"

namespace {

using brevinkart::DataRecord06;
using brevinkart::FlagValue;
using brevinkart::ListServiceC;
using testsupport::RunSync;

// Type 1 makes a plain item; the tests pass 2 for a special one, the kind that affects the flag.
std::shared_ptr<DataRecord06> Item(const char* key, int type = 1) {
    auto item = std::make_shared<DataRecord06>();
    item->Key = QString::fromLatin1(key);
    item->Type = type;
    return item;
}

testsupport::ScriptedReply Reply(int status, std::string body) {
    testsupport::ScriptedReply reply;
    reply.Status = status;
    reply.Body = std::move(body);
    return reply;
}

// Gives each test its own database, server and service. Members are destroyed in reverse order, so
// the service and the store go before the network manager, the server and the folder that holds
// the database file.
class ListServiceCTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The base address is set through a static call, not per client, so it has to be pointed
        // at this test's own server each time.
        brevinkart::ApiSettings::SetBaseAddress(server.BaseUrl());
        store = std::make_shared<brevinkart::DataRepositoryA<brevinkart::SettingsRecord>>(
            std::make_shared<toolkit::sqlite::LockedConnection>(folder.FilePath(QStringLiteral("app.db"))),
            std::make_shared<toolkit::JsonSerializer>());
        service = std::make_unique<ListServiceC>(store, std::make_shared<brevinkart::ApiClient>(&manager, nullptr));
    }

    QStringList Keys() {
        QStringList keys;
        for (const auto& item : RunSync(service->GetItemsAsync())) keys.append(item->Key);
        return keys;
    }
    // Looks in the store itself, because GetFlagAsync also answers true when nothing is stored and
    // so cannot show whether the flag exists.
    bool FlagStored() { return store->Exists(QString::fromLatin1(ListServiceC::kFlagKey)); }
    bool Flag() { return RunSync(service->GetFlagAsync()); }

    testsupport::TempFolder folder;
    testsupport::LoopbackHttpServer server;
    QNetworkAccessManager manager;
    std::shared_ptr<brevinkart::SettingsStore> store;
    std::unique_ptr<ListServiceC> service;
};

TEST_F(ListServiceCTest, SavingAgainMovesTheItemToTheEnd) {
    EXPECT_TRUE(Keys().isEmpty());
    EXPECT_EQ(RunSync(service->GetItemCountKindAsync()), 0);
    RunSync(service->SaveItemAsync(Item("a")));
    EXPECT_EQ(RunSync(service->GetItemCountKindAsync()), 1);
    RunSync(service->SaveItemAsync(Item("b")));
    RunSync(service->SaveItemAsync(Item("c")));
    // The key is already in the list, and Flag1 differs so that the test can tell the new object
    // from the old one.
    auto replaced = Item("a");
    replaced->Flag1 = true;
    RunSync(service->SaveItemAsync(replaced));
    EXPECT_EQ(Keys(), (QStringList{"b", "c", "a"}));
    EXPECT_TRUE(RunSync(service->GetItemsAsync()).last()->Flag1);
    // The count kind is not the count: it is 0 for none and 1 for one, and here three items give
    // 2.
    EXPECT_EQ(RunSync(service->GetItemCountKindAsync()), 2);

    EXPECT_FALSE(RunSync(service->RemoveItemAsync(QStringLiteral("x"))));
    EXPECT_TRUE(RunSync(service->RemoveItemAsync(QStringLiteral("c"))));
    EXPECT_EQ(Keys(), (QStringList{"b", "a"}));
}

TEST_F(ListServiceCTest, SpecialItemsSwitchThePriceFlag) {
    // Before any special item there is no flag: prices as received, and the
    // flag operations do not create it.
    EXPECT_TRUE(Flag());
    // With no stored flag, setting and toggling both do nothing. If either wrote a value,
    // FlagStored() would be true below.
    RunSync(service->SetFlagAsync(false));
    RunSync(service->ToggleFlagAsync());
    EXPECT_FALSE(FlagStored());

    RunSync(service->SaveItemAsync(Item("plain")));
    EXPECT_FALSE(FlagStored());
    EXPECT_FALSE(service->HasSpecialItem());

    RunSync(service->SaveItemAsync(Item("s1", 2)));
    RunSync(service->SaveItemAsync(Item("s2", 2)));
    EXPECT_TRUE(service->HasSpecialItem());
    // Saving a special item creates the flag with the value false.
    EXPECT_FALSE(Flag());

    RunSync(service->RemoveItemAsync(QStringLiteral("plain")));
    EXPECT_FALSE(Flag());
    RunSync(service->RemoveItemAsync(QStringLiteral("s1")));  // another special one remains
    EXPECT_FALSE(Flag());
    // No special item is left, so the flag returns to true. It stays stored, which is why the
    // toggle and the set that follow take effect, unlike at the start of the test.
    RunSync(service->RemoveItemAsync(QStringLiteral("s2")));
    EXPECT_TRUE(Flag());

    RunSync(service->ToggleFlagAsync());
    EXPECT_FALSE(Flag());
    RunSync(service->SetFlagAsync(true));
    EXPECT_TRUE(Flag());
}

TEST_F(ListServiceCTest, AnUnreadableFlagIsReplacedWhenASpecialItemIsSaved) {
    // Written straight to the store, past the service, to leave a text there that is no flag
    // value. Saving must overwrite it rather than fail on reading it.
    store->SetValue(QString::fromLatin1(ListServiceC::kFlagKey), QStringLiteral("garbage"));
    RunSync(service->SaveItemAsync(Item("s", 2)));
    EXPECT_FALSE(Flag());
}

TEST_F(ListServiceCTest, RegistrationStoresOnlyAnAcceptedItem) {
    const std::string accepted = R"({"Status": 1, "Item": {"Key": "6001000000", "Type": 2, "Info1": "Holder"}})";
    struct Case {
        const char* Name;
        testsupport::ScriptedReply Reply;
        std::optional<int> Status;  // none: the call fails
        QStringList Stored;
    };
    // The accepted case has to be last: the cases share one database, and each earlier one expects
    // the list still to be empty. A refusal is a normal result that returns its status, while an
    // accepted reply without an item is a failure, since there is nothing to store.
    const Case cases[] = {
        {"refused", Reply(200, R"({"Status": 3, "Item": null})"), 3, {}},
        {"unknown status", Reply(200, R"({"Status": 0})"), 0, {}},
        {"error status", Reply(500, R"({"Status": 500})"), std::nullopt, {}},
        {"accepted without item", Reply(200, R"({"Status": 1, "Item": null})"), std::nullopt, {}},
        {"not JSON", Reply(200, "<html>"), std::nullopt, {}},
        {"accepted", Reply(200, accepted), 1, {QStringLiteral("6001000000")}},
    };
    for (const Case& c : cases) {
        server.Script("GET", "/items/register", c.Reply);
        if (!c.Status) {
            EXPECT_ANY_THROW(RunSync(service->RegisterItemAsync(QStringLiteral("6001000000"), QStringLiteral("0001"))))
                << c.Name;
        } else {
            EXPECT_EQ(RunSync(service->RegisterItemAsync(QStringLiteral("6001000000"), QStringLiteral("0001"))),
                      *c.Status)
                << c.Name;
        }
        EXPECT_EQ(Keys(), c.Stored) << c.Name;
    }
    // The accepted reply carries Type 2, so registering has the same effect on the flag as saving
    // a special item.
    EXPECT_FALSE(Flag());  // the accepted item is special
}

// The typed texts contain characters with a meaning in a URL. Left as they are, "&code=x" would
// add a second code parameter and "#7" would be cut off as a fragment.
TEST_F(ListServiceCTest, RegistrationEncodesTheTypedTextsAndKeepsThemOutOfErrors) {
    server.Script("GET", "/items/register", Reply(404, "{}"));
    try {
        RunSync(service->RegisterItemAsync(QStringLiteral("12 34&code=x"), QStringLiteral("9/8#7")));
        ADD_FAILURE() << "a 404 must fail";
    } catch (const brevinkart::ApiStatusException& error) {
        EXPECT_EQ(error.Status(), 404);
        // "12" begins the typed number and "9" the typed code; neither may reach the message or
        // the path kept in the exception.
        EXPECT_EQ(std::string(error.what()).find("12"), std::string::npos) << error.what();
        EXPECT_EQ(error.Path().indexOf(QStringLiteral("9")), -1);
    }
    const auto requests = server.Requests();
    // Exactly one request must have arrived, so a 404 is not tried again.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Target, "/items/register?number=12%2034%26code%3Dx&code=9%2F8%237");
}

}  // namespace
