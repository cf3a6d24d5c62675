/*
 * Drives the region choice through a view model whose lists and services are fakes, and checks
 * what it leaves behind. The two list fakes and the localization fake write to one journal, so a
 * single comparison proves the order of language change, loads and stale marks. Page requests,
 * logged events and raised errors are collected separately. Tests that go through a command wait
 * for a page request, while those that call the coroutine run it to its end with RunSync.
 */
#include <gtest/gtest.h>

#include <QCoroFuture>
#include <QCoroTimer>
#include <QPromise>
#include <QStringList>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/shell/StringResources.h"
#include "app/viewmodels/RegionSelectionViewModel.h"
#include "core/services/ICachedListServiceA.h"
#include "core/services/IStoreListService.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/RunSync.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/text/Culture.h"

namespace {

using namespace brevinkart;
using namespace std::chrono_literals;
using testsupport::RunSync;

// A cached list whose forced loads (and stale marks) are written to a shared
// journal; a load can wait a while first, or until Release with `Hold`, and
// then fail.
struct ListLoads {
    // Must be set before the first Load or MarkStale, which dereference it unchecked; the fakes do
    // so in their constructors.
    std::shared_ptr<QStringList> Journal;
    std::chrono::milliseconds Delay{0};
    std::exception_ptr Failure;
    bool Hold = false;

    // Lets the waiting loads go on. The gates are moved out first, so a second call does not
    // finish them again. Hold stays as it is, so a later load waits at a new gate.
    void Release() {
        auto gates = std::move(gates_);
        for (auto& gate : gates) gate->finish();
    }

    // The journal line is written before any wait, so it records that a load began, not that it
    // succeeded. The name is a reference to a temporary of LoadAsync, which returns the task
    // without awaiting it, so it must not be used after the first co_await.
    QCoro::Task<void> Load(const QString& name, bool force) {
        Journal->append(QStringLiteral("%1 %2").arg(name, force ? QStringLiteral("forced") : QStringLiteral("cached")));
        if (Delay.count() > 0) co_await QCoro::sleepFor(Delay);
        if (Hold) {
            auto gate = std::make_shared<QPromise<void>>();
            gate->start();
            // Stored before the wait starts, because Release can finish only the gates it finds
            // here.
            gates_.push_back(gate);
            QFuture<void> released = gate->future();
            co_await released;
        }
        // Looked at after the waits, so a held or delayed load has already suspended when it
        // fails; the exception reaches whoever awaits the task.
        if (Failure) std::rethrow_exception(Failure);
    }
    void MarkStale(const QString& name) { Journal->append(name + QStringLiteral(" stale")); }

private:
    std::vector<std::shared_ptr<QPromise<void>>> gates_;
};

class FakeStoreList : public IStoreListService {
public:
    explicit FakeStoreList(std::shared_ptr<QStringList> journal) { Loads.Journal = std::move(journal); }
    ListLoads Loads;

    void ClearCache() override {}
    void MarkStale() override { Loads.MarkStale(QStringLiteral("stores")); }
    std::optional<QList<std::shared_ptr<Store>>> Stores() const override { return std::nullopt; }
    std::shared_ptr<Store> FindById(int) const override { return nullptr; }
    GeoCoordinate MapPosition() const override { return {}; }
    void SetMapPosition(const GeoCoordinate&) override {}
    GeoCoordinate GetMapPosition() const override { return {}; }
    QCoro::Task<void> LoadAsync(bool force) override { return Loads.Load(QStringLiteral("stores"), force); }
    // Both overloads write the same journal line, so the tests do not depend on which one the view
    // model calls.
    QCoro::Task<void> LoadAsync(QString, bool force) override { return Loads.Load(QStringLiteral("stores"), force); }
    bool SaveCache() override { return false; }
};

class FakeEntryList : public ICachedListServiceA {
public:
    explicit FakeEntryList(std::shared_ptr<QStringList> journal) { Loads.Journal = std::move(journal); }
    ListLoads Loads;

    void ClearCache() override {}
    void MarkStale() override { Loads.MarkStale(QStringLiteral("entries")); }
    std::optional<QList<std::shared_ptr<DataRecord04>>> Items() const override { return std::nullopt; }
    std::shared_ptr<DataRecord04> FindById(int) const override { return nullptr; }
    QCoro::Task<void> LoadAsync(bool force) override { return Loads.Load(QStringLiteral("entries"), force); }
    bool SaveCache() override { return false; }
};

class RegionSelectionViewModelTest : public testsupport::EnglishTexts {
protected:
    // The localization fake gets the same journal as the lists, which puts its ChangeLanguage
    // lines in sequence with their loads.
    void SetUp() override {
        EnglishTexts::SetUp();
        services.Localization->Journal = journal;
    }

    std::unique_ptr<RegionSelectionViewModel> Make() {
        auto viewModel = std::make_unique<RegionSelectionViewModel>(stores, entries);
        // The view model is also the context object, so the connection ends with it: errors raised
        // after a test destroys the view model do not arrive in this list.
        QObject::connect(viewModel.get(), &BaseViewModel::Error, viewModel.get(),
                         [this](QObject*, const ViewModelErrorEventArgs& args) { errors.append(args); });
        return viewModel;
    }

    static QStringList Cultures(const RegionSelectionViewModel& viewModel) {
        QStringList cultures;
        for (const RegionEntry& entry : viewModel.Entries()) cultures.append(entry.Culture);
        return cultures;
    }

    testsupport::ViewModelServices services;
    // Declared ahead of the two lists, whose initialisers copy this pointer; members are
    // initialised in declaration order.
    std::shared_ptr<QStringList> journal = std::make_shared<QStringList>();
    std::shared_ptr<FakeStoreList> stores = std::make_shared<FakeStoreList>(journal);
    std::shared_ptr<FakeEntryList> entries = std::make_shared<FakeEntryList>(journal);
    QList<ViewModelErrorEventArgs> errors;
};

TEST_F(RegionSelectionViewModelTest, TheListLeavesOutTheRegionInForce) {
    struct Case {
        const char* current;
        QStringList expected;
    };
    // da-DK is one of the six regions and drops out, leaving five; de-DE is none of them, so all
    // six stay in their order.
    const QList<Case> cases = {
        {"da-DK", {"sv-SE", "fi-FI", "sv-FI", "en-GB", "is-IS"}},
        {"de-DE", {"sv-SE", "da-DK", "fi-FI", "sv-FI", "en-GB", "is-IS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        services.Localization->Current = toolkit::CultureFromName(QString::fromLatin1(c.current));
        const auto viewModel = Make();
        EXPECT_EQ(Cultures(*viewModel), c.expected);
        EXPECT_FALSE(viewModel->IsBusy());
    }
    // The last row left de-DE in force, so nothing is left out and entry 0 is the Swedish region.
    const auto viewModel = Make();
    EXPECT_EQ(viewModel->Entries()[0].Name, StringResources::RegionName1());
    EXPECT_EQ(viewModel->Entries()[0].Image, QStringLiteral("region-se.svg"));
}

TEST_F(RegionSelectionViewModelTest, AChoiceChangesTheLanguageReloadsAndRebuildsOnce) {
    const auto viewModel = Make();
    // Index 2 is fi-FI in the full order sv-SE, da-DK, fi-FI, sv-FI, en-GB, is-IS.
    const RegionEntry finland = RegionSelectionViewModel::AllRegions()[2];
    viewModel->SelectRegionCommand()->Execute(QVariant::fromValue(finland));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !services.Pages->Requests.isEmpty(); }));

    // The language changes before either list is fetched, and both loads are forced, so cached
    // content of the old region does not satisfy them.
    EXPECT_EQ(*journal, (QStringList{"ChangeLanguage fi-FI", "stores forced", "entries forced"}));
    EXPECT_EQ(services.Pages->Operations(), QStringList{"ShowNewRootPage"});
    ASSERT_EQ(services.Log->Events.size(), 1);
    EXPECT_EQ(services.Log->Events[0].Category, AnalyticsEventCategory::Region);
    EXPECT_EQ(services.Log->Events[0].Label, QStringLiteral("fi-FI"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RegionSelectionViewModelTest, OfflineTheRootPageIsStillRebuiltInTheNewLanguage) {
    // Only the stores fail, and that ends the refresh: the entries are never loaded, yet both
    // lists are marked stale.
    stores->Loads.Failure = std::make_exception_ptr(std::runtime_error("no network"));
    const auto viewModel = Make();
    RunSync(viewModel->SelectRegionAsync(QVariant::fromValue(RegionSelectionViewModel::AllRegions()[4])));

    EXPECT_EQ(services.Localization->CurrentCulture(), QLocale(QStringLiteral("en_GB")));
    EXPECT_EQ(services.Pages->Operations(), QStringList{"ShowNewRootPage"});
    // The lists still hold the old region's stores and entries: the next load fetches them.
    EXPECT_EQ(*journal, (QStringList{"ChangeLanguage en-GB", "stores forced", "stores stale", "entries stale"}));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].Message, StringResources::ErrorMessageText());
    EXPECT_NE(errors[0].Exception, nullptr);
}

// The page may go while the lists refresh (back, or the menu): the choice still ends, rebuilt in
// the new language, or put back when the refresh failed and the page keeps the region.
TEST_F(RegionSelectionViewModelTest, AChoiceEndsAlsoWhenItsPageGoesDuringTheRefresh) {
    struct Case {
        const char* name;
        bool fails;
        QLocale language;
        QStringList operations;
        bool questionOpen;
    };
    const Case cases[] = {
        {"the refresh succeeds", false, QLocale(QStringLiteral("fi_FI")), {"ShowNewRootPage"}, false},
        {"the refresh fails", true, QLocale(QStringLiteral("en_GB")), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one set of services, so the state is put back before each. Starting from
        // en-GB also gives the failing row a language to return to.
        services.Localization->Current = QLocale(QStringLiteral("en_GB"));
        services.Location->SetRegionFlag(true);
        services.Pages->Requests.clear();
        services.Log->Events.clear();
        stores->Loads.Hold = true;
        stores->Loads.Failure = c.fails ? std::make_exception_ptr(std::runtime_error("no network")) : nullptr;
        auto viewModel = Make();
        viewModel->SetKeepsRegionOnFailedRefresh(true);
        viewModel->SetEndsRegionQuestion(true);

        // The task starts running at the call and must have reached the held stores load before
        // Release, or it would wait at a gate nobody opens. Destroying the view model in between
        // stands for the page going away.
        auto choice = viewModel->SelectRegionAsync(QVariant::fromValue(RegionSelectionViewModel::AllRegions()[2]));
        viewModel.reset();
        stores->Loads.Release();
        // The task's result tells whether the choice took effect: true after the good refresh,
        // false after the failed one.
        EXPECT_EQ(RunSync(std::move(choice)), !c.fails);

        EXPECT_EQ(services.Localization->CurrentCulture(), c.language);
        EXPECT_EQ(services.Pages->Operations(), c.operations);
        EXPECT_EQ(services.Log->Events.size(), c.fails ? 0 : 1);
        EXPECT_EQ(services.Location->CanChooseRegion(), c.questionOpen);
        // With the view model gone its Error signal has no listener, so the failure has to show up
        // in analytics instead.
        EXPECT_EQ(services.Analytics->Errors.size(), c.fails ? 1 : 0) << "a failure nobody sees is reported";
        services.Analytics->Errors.clear();
    }
}

// An empty value, a plain string and a number are not region entries. Even the text sv-SE is not
// looked up as a region: no language change, no load, just one rebuild per call, three in all.
TEST_F(RegionSelectionViewModelTest, AParameterThatIsNoRegionOnlyRebuilds) {
    const auto viewModel = Make();
    for (const QVariant& parameter : {QVariant(), QVariant(QStringLiteral("sv-SE")), QVariant(3)}) {
        RunSync(viewModel->SelectRegionAsync(parameter));
    }
    EXPECT_TRUE(services.Localization->Languages.isEmpty());
    EXPECT_TRUE(journal->isEmpty());
    EXPECT_EQ(services.Pages->Operations(), (QStringList{"ShowNewRootPage", "ShowNewRootPage", "ShowNewRootPage"}));
}

TEST_F(RegionSelectionViewModelTest, ASecondChoiceWhileOneRunsIsIgnored) {
    // Keeps the first choice, sv-SE, busy in its stores load while the second, da-DK, is tried.
    stores->Loads.Delay = 20ms;
    const auto viewModel = Make();
    viewModel->SelectRegionCommand()->Execute(QVariant::fromValue(RegionSelectionViewModel::AllRegions()[0]));
    RunSync(viewModel->SelectRegionAsync(QVariant::fromValue(RegionSelectionViewModel::AllRegions()[1])));
    // The ignored second call may return before the first choice is done, so its rebuild is
    // awaited separately.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !services.Pages->Requests.isEmpty(); }));

    EXPECT_EQ(services.Localization->Languages.size(), 1);
    EXPECT_EQ(services.Localization->Languages[0].Value, QStringLiteral("sv-SE"));
    EXPECT_EQ(services.Pages->Operations(), QStringList{"ShowNewRootPage"});
}

TEST_F(RegionSelectionViewModelTest, DismissingClosesTheRegionChoiceAndEndsLikeAChoice) {
    const auto viewModel = Make();
    ASSERT_TRUE(services.Location->CanChooseRegion());
    // The region passed along is applied as well: the question closes and the language is changed
    // once.
    viewModel->DismissCommand()->Execute(QVariant::fromValue(RegionSelectionViewModel::AllRegions()[0]));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !services.Pages->Requests.isEmpty(); }));
    EXPECT_FALSE(services.Location->CanChooseRegion());
    EXPECT_EQ(services.Localization->Languages.size(), 1);
}

TEST_F(RegionSelectionViewModelTest, CurrentRegionIsTheLocationServicesRegionName) {
    const auto viewModel = Make();
    services.Location->SetRegion(std::nullopt);
    // A null QString compares equal to an empty one, so either passes when no region is set. The
    // same view model then answers sv-FI, which shows that the name follows the location service.
    EXPECT_EQ(viewModel->CurrentRegion(), QString());
    services.Location->SetRegion(toolkit::CultureFromName(QStringLiteral("sv-FI")));
    EXPECT_EQ(viewModel->CurrentRegion(), QStringLiteral("sv-FI"));
}

}  // namespace
