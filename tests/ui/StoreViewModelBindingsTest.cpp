/*
 * Loads small QML pages that bind to the store view models and expects them to print nothing. The
 * test fills one model after another from the same fake services, hands each to its page, draws a
 * frame and compares the collected warnings with an empty text. Filling comes before loading,
 * because rows that are not created do not evaluate their bindings.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>
#include <memory>

#include "app/viewmodels/FeaturePage10ViewModel.h"
#include "app/viewmodels/MenuViewModel.h"
#include "app/viewmodels/StoreDetailsViewModel.h"
#include "app/viewmodels/StoreFinderViewModel.h"
#include "app/viewmodels/StoreListViewModel.h"
#include "app/viewmodels/StorePinsViewModel.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/StoreServices.h"
#include "tests/support/WarningLog.h"

namespace store_view_model_bindings_test {

using namespace brevinkart;
using testsupport::RunSync;

// Longitude is fixed, so distance follows latitude. From 60.1, the store at 60.0 is the nearer one
// and that at 61.0 the farther.
std::shared_ptr<Store> MakeStore(int id, const QString& name, double latitude) {
    auto store = std::make_shared<Store>();
    store->Id = id;
    store->Name = name;
    store->Info3 = QStringLiteral("Supermarket");
    store->Phone = QStringLiteral("010-100 40");
    store->Position = std::make_shared<GeoCoordinate>(GeoCoordinate{latitude, 15.0});
    for (int day = 1; day <= 7; ++day) {
        auto weekly = std::make_shared<WeeklyOpeningHours>();
        weekly->Hours = QStringLiteral("08:00-20:00");
        store->WeeklyHours.append(weekly);
    }
    return store;
}

// The markup of the store pages binds members of the real view models by
// name; a misspelt or missing member shows only as a warning at run time, so
// each fixture is loaded with data in every list and any warning fails.
class StoreViewModelBindingsTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        store.StoreList->StoreList =
            QList{MakeStore(1, QStringLiteral("Alder"), 60.0), MakeStore(2, QStringLiteral("Birch"), 61.0)};
        store.Services.Location->SetPosition({60.1, 15.0});
    }

    // Loads tests/ui/fixtures/stores/<file> with `viewModel` and answers the
    // warnings printed while it was loaded and drawn, one a line.
    std::string Load(const QString& file, QObject* viewModel) {
        return Warnings(file, viewModel).join('\n').toStdString();
    }

    // A page that cannot be compiled, created or used as an item is reported in the same list as
    // the warnings, so a broken page fails the caller's comparison instead of passing as silent.
    QStringList Warnings(const QString& file, QObject* viewModel) {
        // Declared before the harness, so it is already collecting when the engine is made.
        testsupport::WarningLog collector;
        testsupport::QmlHarness harness;
        QQmlComponent component(
            &harness.Engine(),
            QUrl::fromLocalFile(QStringLiteral(BREVINKART_SOURCE_DIR "/tests/ui/fixtures/stores/") + file));
        if (!component.isReady()) return {component.errorString()};
        std::unique_ptr<QObject> object(
            component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)}}));
        if (!object) return {component.errorString()};
        auto* item = qobject_cast<QQuickItem*>(object.get());
        if (!item) return {QStringLiteral("not an item")};
        harness.Show(item);
        // Drawing a frame lays the page out, which creates the list rows and evaluates their
        // bindings.
        harness.Grab();
        // Destroyed before the warnings are read, so those printed while the page goes away count
        // too.
        object.reset();
        return collector.Warnings();
    }

    testsupport::StoreServices store;
};

TEST_F(StoreViewModelBindingsTest, EveryMemberThePagesBindExists) {
    StoreFinderViewModel finder;
    ASSERT_TRUE(RunSync(finder.LoadAsync()));
    ASSERT_NE(finder.NearestStore(), nullptr);
    EXPECT_EQ(Load(QStringLiteral("StartPage.qml"), &finder), "");

    MenuViewModel menu;
    EXPECT_EQ(Load(QStringLiteral("MenuPage.qml"), &menu), "");

    StoreDetailsViewModel details;
    details.SetStoreId(1);
    RunSync(details.LoadAsync());
    // An empty list would draw no rows, and a wrong name inside a row would then go unnoticed.
    ASSERT_EQ(details.UpcomingHours().Count(), StoreDetailsViewModel::UpcomingDays);
    EXPECT_EQ(Load(QStringLiteral("StoreDetailsPage.qml"), &details), "");

    StoreListViewModel list;
    RunSync(list.LoadAsync(StoreListViewModel::ByDistance));
    EXPECT_EQ(Load(QStringLiteral("StoreListPage.qml"), &list), "");

    StorePinsViewModel pins;
    EXPECT_EQ(Load(QStringLiteral("StoreMapPage.qml"), &pins), "");

    FeaturePage10ViewModel availability;
    // The id is above 2147483647, the largest signed 32-bit number, so it also has to pass through
    // the model without being cut.
    availability.SetProductId(4100000001);
    RunSync(availability.LoadAsync());
    EXPECT_EQ(Load(QStringLiteral("AvailabilityPage.qml"), &availability), "");
    // Two stores give two rows, and each row makes one query when it is created.
    EXPECT_EQ(store.Stock->Queries.size(), 2) << "each row asked for its stock as it was shown";
}

}  // namespace
