/*
 * Shows the settings-related page fixtures in a test window, each driven by its real view model on
 * top of small stub services. A test calls Load, which stores the model, builds the tree with it
 * and returns a typed reference; the test then changes the model and looks up items by object name
 * to see whether the page followed. Engine warnings from building, changing and destroying the
 * page collect in one list. TearDown takes the page apart in a fixed order and fails the test if
 * that list is not empty.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QStringList>
#include <memory>

#include "app/shell/CampaignBadgeSetting.h"
#include "app/viewmodels/FeaturePage01ViewModel.h"
#include "app/viewmodels/FeaturePage21ViewModel.h"
#include "app/viewmodels/FeaturePage32ViewModel.h"
#include "app/viewmodels/FeaturePage34ViewModel.h"
#include "app/viewmodels/FeatureViewModel01.h"
#include "app/viewmodels/FormKindChoiceViewModel.h"
#include "app/viewmodels/RegionSelectionViewModel.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/ICachedListServiceA.h"
#include "core/services/IStoreListService.h"
#include "core/services/SettingsRecord.h"
#include "tests/support/FakeListServiceC.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/text/Culture.h"

namespace {

using namespace brevinkart;

// Loads the view trees of the region, settings, information, card, card
// registration and message pages against their real view models: every
// member the pages bind must exist with a type QML can use. Any QML warning
// (an unknown property, a failed assignment, an error in a binding) fails.
class SettingsViewTreesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps warnings off the console, as they are collected below and printed with the
        // failure.
        harness.Engine().setOutputWarningsToStandardError(false);
        QObject::connect(&harness.Engine(), &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
            for (const QQmlError& error : list) warnings.append(error.toString());
        });
        // Set before a page is built, because what a page shows may depend on the region; the
        // stored item test relies on sv-SE for its actions to be visible.
        services.Location->SetRegion(toolkit::CultureFromName(QStringLiteral("sv-SE")));
    }
    void TearDown() override {
        // The tree goes before its view model, as a page's does.
        tree.reset();
        viewModel.reset();
        // Checked after the tree and the model are gone, so a binding that breaks during
        // destruction is caught too.
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    }

    // Keeps `made` until the test's end and loads the tree of `file` with it
    // as its required view model.
    template <typename VM>
    VM& Load(const char* file, std::unique_ptr<VM> made) {
        // The reference stays valid after the move, since moving a unique_ptr hands over the
        // pointer and leaves the object where it is. Call Load once per test: a second call would
        // destroy the first model while the first tree is still bound to it.
        VM& typed = *made;
        viewModel = std::move(made);
        LoadTree(file, viewModel.get());
        return typed;
    }

    // Returns void because the fatal ASSERT macros need it, which is why this is split from Load.
    // A failure leaves just this function, and the test goes on with no tree.
    void LoadTree(const char* file, QObject* model) {
        const QUrl url = QUrl::fromLocalFile(QStringLiteral(BREVINKART_SOURCE_DIR "/tests/ui/fixtures/settings/") +
                                             QLatin1String(file));
        QQmlComponent component(&harness.Engine(), url);
        QObject* object =
            component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(model)}});
        ASSERT_NE(object, nullptr) << component.errorString().toStdString();
        // A root that is not a QQuickItem gives null here.
        tree.reset(qobject_cast<QQuickItem*>(object));
        harness.Show(tree.get());
        // Gives queued signals and delegate creation a chance to run before the test reads the
        // page.
        testsupport::SpinEventLoop();
    }

    template <typename T = QQuickItem>
    T* Find(const char* name) const {
        // Searches QObject children by object name, so it does not reach delegates without a
        // QObject parent; use VisualDescendants for those. Without a tree it returns null, which
        // lets the tests assert on the result after a failed load.
        return tree ? tree->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    // Every item drawn inside `item`, delegates included (they have no QObject parent).
    static QList<QQuickItem*> VisualDescendants(QQuickItem* item) {
        // Depth first, a parent before its own children, and without the start item. If it holds A
        // and B, and A holds C, the result is A, C, B.
        QList<QQuickItem*> found;
        for (QQuickItem* child : item->childItems()) found += QList<QQuickItem*>{child} + VisualDescendants(child);
        return found;
    }

    testsupport::ViewModelServices services;
    testsupport::QmlHarness harness;
    // Declared before the tree, so that even without TearDown the tree would be destroyed first.
    std::unique_ptr<QObject> viewModel;
    std::unique_ptr<QQuickItem> tree;
    QStringList warnings;
    testsupport::TempFolder folder;
    // The database file lies in the folder declared above, so the path exists when the store is
    // made and the store is released before the folder. GoogleTest builds a new fixture for each
    // test, so settings do not carry over between tests.
    std::shared_ptr<SettingsStore> store = std::make_shared<DataRepositoryA<SettingsRecord>>(
        std::make_shared<toolkit::sqlite::LockedConnection>(folder.FilePath(QStringLiteral("app.db"))),
        std::make_shared<toolkit::JsonSerializer>());
};

// A store list that holds nothing: the list is nullopt rather than an empty list, and lookups give
// null. Loading ends at once and leaves that unchanged, so a page built on it has to cope without
// stores.
class NoStores : public IStoreListService {
public:
    void ClearCache() override {}
    std::optional<QList<std::shared_ptr<Store>>> Stores() const override { return std::nullopt; }
    std::shared_ptr<Store> FindById(int) const override { return nullptr; }
    GeoCoordinate MapPosition() const override { return {}; }
    void SetMapPosition(const GeoCoordinate&) override {}
    GeoCoordinate GetMapPosition() const override { return {}; }
    QCoro::Task<void> LoadAsync(bool) override { co_return; }
    QCoro::Task<void> LoadAsync(QString, bool) override { co_return; }
    bool SaveCache() override { return false; }
};

// The counterpart for cached entries, with the same answers: no list, no match, and a load that
// completes without bringing data.
class NoEntries : public ICachedListServiceA {
public:
    void ClearCache() override {}
    std::optional<QList<std::shared_ptr<DataRecord04>>> Items() const override { return std::nullopt; }
    std::shared_ptr<DataRecord04> FindById(int) const override { return nullptr; }
    QCoro::Task<void> LoadAsync(bool) override { co_return; }
    bool SaveCache() override { return false; }
};

// Accepts a message and drops it. The task completes without an exception, so a caller sees a send
// that went through.
class NoMessages : public IAttachmentPostService {
public:
    QCoro::Task<void> SendAsync(std::shared_ptr<DataRecord04>, std::optional<Attachment>) override { co_return; }
};

TEST_F(SettingsViewTreesTest, RegionList) {
    auto& regions = Load("RegionSelectionView.qml", std::make_unique<RegionSelectionViewModel>(
                                                        std::make_shared<NoStores>(), std::make_shared<NoEntries>()));
    ASSERT_NE(Find("RegionList"), nullptr);
    // Compares with the model's own count and not a fixed number, so the test checks the binding
    // and survives a change in the list of regions.
    EXPECT_EQ(Find("RegionList")->property("count").toInt(), regions.Entries().Count());
}

TEST_F(SettingsViewTreesTest, SettingsRows) {
    auto& settings =
        Load("SettingsView.qml",
             std::make_unique<FeaturePage21ViewModel>(std::make_shared<CampaignBadgeSetting>(store, true)));
    ASSERT_NE(Find("SettingsList"), nullptr);
    EXPECT_EQ(Find("SettingsList")->property("count").toInt(), 2);
    QQuickItem* toggle = nullptr;
    // Delegates are searched visually, and hidden switches are skipped because a row may contain a
    // switch it does not show. With several visible ones the last would be taken.
    for (auto* item : VisualDescendants(Find("SettingsList")))
        if (item->objectName() == QStringLiteral("RowSwitch") && item->isVisible()) toggle = item;
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->property("checked").toBool());
    // Changes the model and leaves the switch alone, so the check below passes only if the binding
    // is still alive and the row signals its change.
    settings.Rows()[1]->SetIsOn(false);
    EXPECT_FALSE(toggle->property("checked").toBool()) << "the switch follows its row";
}

TEST_F(SettingsViewTreesTest, InformationRows) {
    auto& information = Load("InformationView.qml", std::make_unique<FeatureViewModel01>());
    EXPECT_EQ(information.ContactItems().Count(), 1);
    ASSERT_NE(Find("InfoRows"), nullptr);
    EXPECT_EQ(Find("InfoRows")->property("count").toInt(), 1);
}

TEST_F(SettingsViewTreesTest, StoredItemPage) {
    auto& item = Load("CardView.qml",
                      std::make_unique<FeaturePage34ViewModel>(std::make_shared<testsupport::FakeListServiceC>()));
    auto card = std::make_shared<DataRecord06>();
    card->Key = QStringLiteral("6001999900001234");
    card->Info1 = QStringLiteral("Holder 1");
    card->Info3 = QStringLiteral("2029-12-31");
    // The entity arrives after the page was built with none, so the number, the row and the
    // actions must appear through change signals.
    item.SetEntity(card);
    ASSERT_NE(Find("CardNumber"), nullptr);
    EXPECT_EQ(Find("CardNumber")->property("text").toString(), card->Key);
    EXPECT_TRUE(Find("RowOne")->isVisible());
    EXPECT_TRUE(Find("Actions")->isVisible()) << "sv-SE shows the featured category, Info3 is set";
}

TEST_F(SettingsViewTreesTest, RegistrationFormAndList) {
    auto items = std::make_shared<testsupport::FakeListServiceC>();
    auto card = std::make_shared<DataRecord06>();
    card->Key = QStringLiteral("6001999900001234");
    card->Info1 = QStringLiteral("Holder 1");
    // Filled before the view model is made, so the card is there whenever the list is loaded.
    items->Items = {card};
    auto& registration = Load("RegistrationView.qml", std::make_unique<FeaturePage01ViewModel>(items));
    ASSERT_NE(Find("CardList"), nullptr);
    // The test starts no load itself and the list may fill later, so it waits for the count
    // instead of reading it once.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Find("CardList")->property("count").toInt() == 1; }));

    // Sets the text on the model to check the direction from model to field; typing in the field
    // is not covered here.
    registration.SetNumberText(QStringLiteral("6001"));
    EXPECT_EQ(Find("NumberField")->property("text").toString(), QStringLiteral("6001"));
}

TEST_F(SettingsViewTreesTest, MessageForm) {
    auto& form = Load("MessageFormView.qml", std::make_unique<FeaturePage32ViewModel>(std::make_shared<NoMessages>()));
    ASSERT_NE(Find("KindLine"), nullptr);
    // Kind 0 is what the form shows before anyone sets a kind. Taking the expected text from
    // TitleOfKind keeps the test independent of the wording.
    EXPECT_EQ(Find("KindLine")->property("text").toString(), FeaturePage32ViewModel::TitleOfKind(0));
    form.SetKind(1);
    EXPECT_EQ(Find("KindLine")->property("text").toString(), FeaturePage32ViewModel::TitleOfKind(1))
        << "the opener sets the kind after the page is built";
}

TEST_F(SettingsViewTreesTest, MessageKindList) {
    auto& choice = Load("MessageKindView.qml", std::make_unique<FormKindChoiceViewModel>(store));
    ASSERT_NE(Find("KindList"), nullptr);
    EXPECT_EQ(Find("KindList")->property("count").toInt(), 2);
    // The switch starts on although the test has written nothing to the store, so on is the state
    // for a missing setting.
    EXPECT_TRUE(Find("SettingSwitch")->property("checked").toBool());
    // Goes through the setter of the model, so the switch must follow the change signal.
    choice.SetFlag(false);
    EXPECT_FALSE(Find("SettingSwitch")->property("checked").toBool());
}

}  // namespace
