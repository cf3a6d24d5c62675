#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <functional>

#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/JourneyTexts.h"

namespace fault_matrix_journey {

using journeys::JourneyApp;
using journeys::ServiceSwitch;
using journeys::Sv;
using namespace std::chrono_literals;

// The ways the web service lets the customer down.
enum class Fault {
    StoppedBeforeTheStart,  // connections refused from the launch on
    StoppedAfterTheStart,   // refused from the moment the screen is opened
    Broken,                 // every request answered 500
    TooSlow,                // requests read and never answered: the app's time-out ends them
};

// The screens that fetch from the service, each opened the way a customer opens it.
enum class Screen { Start, Search, Product, Section, SavedList, StoreList, CardRegistration };

// The app's time-out for a request in these journeys: long enough for a loaded machine to answer a
// working service, short enough that a service that never answers is given up on quickly.
constexpr auto kClientTimeout = 4s;
// How long a fault may take to show: the time-out and the app's own work after it.
constexpr auto kFaultShown = 40s;

const QString kNearestStore = QStringLiteral("Brevinkart Dalnas");
const QString kCard = QStringLiteral("6001999900001234");
const QString kCardCode = QStringLiteral("4321");

// What the customer keeps on the device, by the keys the app stores it under.
const QStringList kKeptKeys = {
    QStringLiteral("brevinkart.language"),  // the country chosen at the first start
    QStringLiteral("saved-product-lists"),  // the list entries
    QStringLiteral("brevinkart.current-list"),
    QStringLiteral("brevinkart.store.mine"),  // the chosen store
    QStringLiteral("stored-items"),           // the loyalty card
};

ServiceSwitch::Mode ModeOf(Fault fault) {
    switch (fault) {
        case Fault::StoppedBeforeTheStart:
        case Fault::StoppedAfterTheStart:
            return ServiceSwitch::Mode::Refuse;
        case Fault::Broken:
            return ServiceSwitch::Mode::Fail;
        case Fault::TooSlow:
            return ServiceSwitch::Mode::Hang;
    }
    return ServiceSwitch::Mode::Pass;
}

QString Drawn(JourneyApp& app) { return app.DrawnTexts().join(QStringLiteral(" | ")); }

// The retry alert a page shows after a failure.
bool ShowsRetryAlert(JourneyApp& app) { return app.Shows(Sv("ErrorAlertTitle")) && app.Shows(Sv("RetryButtonText")); }

// --- The screens ---------------------------------------------------------------------------------

// How a customer reaches a screen and what it shows. `Prepare` walks from the start page to where
// the screen is opened (with the service working unless `PreparesOffline`); `Open` is the last tap,
// also from wherever the retry alert's cancel left the customer; `Content` is what the screen shows
// once the service answered; `Stored` what it may show from the device without the service.
struct ScreenWay {
    bool PreparesOffline = true;
    std::function<::testing::AssertionResult(JourneyApp&)> Prepare;
    std::function<::testing::AssertionResult(JourneyApp&)> Open;
    std::function<bool(JourneyApp&)> Content;
    std::function<bool(JourneyApp&)> Stored;
};

::testing::AssertionResult Done() { return ::testing::AssertionSuccess(); }

bool OnPageWith(JourneyApp& app, const QString& pageClass, const std::function<bool()>& shows) {
    return app.VisiblePage() == pageClass && !ShowsRetryAlert(app) && shows();
}

// The form of the loyalty card, filled in; the connect button is the last tap.
::testing::AssertionResult FillCardForm(JourneyApp& app) {
    if (app.VisiblePage() != QStringLiteral("FeaturePage01")) {
        if (auto opened = app.OpenFromMenu(Sv("FeaturePage01Title")); !opened) return opened;
        if (!app.WaitForPage(QStringLiteral("FeaturePage01")))
            return ::testing::AssertionFailure() << "no card form; on " << app.VisiblePage().toStdString();
    }
    for (const auto& [field, text] :
         {std::pair{QStringLiteral("NumberEntry"), kCard}, std::pair{QStringLiteral("CodeEntry"), kCardCode}}) {
        if (auto tapped = app.TapItem(field); !tapped) return tapped;
        app.ClearField();
        app.Type(text);
    }
    return Done();
}

// The first section link of the product page that fetches its content (similar products, accessories,
// bought together, reviews, questions).
QQuickItem* FetchingSectionLink(JourneyApp& app) {
    for (const char* name : {"SectionLink4", "SectionLink5", "SectionLink6", "SectionLink2", "SectionLink3"})
        if (QQuickItem* link = app.FindItem(QString::fromLatin1(name))) return link;
    return nullptr;
}

ScreenWay WayTo(Screen screen, const journeys::Journey& journey) {
    const QString product = journey.Kept(QStringLiteral("product"));
    ScreenWay way;
    switch (screen) {
        case Screen::Start:
            way.Prepare = [](JourneyApp&) { return Done(); };
            way.Open = [](JourneyApp& a) { return a.OpenFromMenu(Sv("MenuEntry4Title")); };
            way.Content = [](JourneyApp& a) {
                return OnPageWith(a, QStringLiteral("StartPage"), [&] { return a.Shows(kNearestStore); });
            };
            way.Stored = way.Content;
            break;
        case Screen::Search:
            way.Prepare = [](JourneyApp&) { return Done(); };
            way.Open = [](JourneyApp& a) -> ::testing::AssertionResult {
                if (a.VisiblePage() != QStringLiteral("StartPage")) {
                    if (auto home = a.OpenFromMenu(Sv("MenuEntry4Title")); !home) return home;
                    a.WaitForPage(QStringLiteral("StartPage"));
                }
                if (auto tapped = a.TapItem(QStringLiteral("SearchBox")); !tapped) return tapped;
                a.ClearField();
                a.Type(QStringLiteral("organic\n"));
                return Done();
            };
            way.Content = [](JourneyApp& a) {
                return OnPageWith(a, QStringLiteral("ProductSearchPage"),
                                  [&] { return !journeys::DrawnProductNames(a).isEmpty(); });
            };
            way.Stored = [](JourneyApp&) { return false; };
            break;
        case Screen::Product:
            // From a row of the search results, found while the service works: the product page
            // itself meets the fault. (The saved list's rows, on the device, are reached through
            // the saved list's own load, which the SavedList row covers.)
            way.PreparesOffline = false;
            way.Prepare = [](JourneyApp& a) { return journeys::SearchFromStart(a, QStringLiteral("organic")); };
            way.Open = [product](JourneyApp& a) -> ::testing::AssertionResult {
                if (a.VisiblePage() != QStringLiteral("ProductSearchPage"))
                    return ::testing::AssertionFailure()
                           << "not on the search results; on " << a.VisiblePage().toStdString();
                return a.TapText(product);
            };
            way.Content = [product](JourneyApp& a) {
                return !ShowsRetryAlert(a) && a.BarTitle() == product && a.Shows(Sv("AddToListButtonText"));
            };
            way.Stored = [](JourneyApp&) { return false; };
            break;
        case Screen::Section:
            // A section of the product found by a search (its similar products), fetched when it opens.
            way.PreparesOffline = false;
            // The link lies below the first screen of the product page: the customer scrolls to it.
            way.Prepare = [product](JourneyApp& a) -> ::testing::AssertionResult {
                if (auto found = journeys::SearchFromStart(a, QStringLiteral("organic")); !found) return found;
                if (auto tapped = a.TapText(product); !tapped) return tapped;
                if (!a.WaitFor([&] { return a.BarTitle() == product && a.Shows(Sv("AddToListButtonText")); }))
                    return ::testing::AssertionFailure() << "no product page for " << product.toStdString();
                if (auto link = a.ScrollToText(Sv("FeaturePage18Title")); !link) return link;
                return Done();
            };
            way.Open = [](JourneyApp& a) { return a.ScrollToAndTapText(Sv("FeaturePage18Title")); };
            way.Content = [](JourneyApp& a) {
                return !ShowsRetryAlert(a) && a.Shows(Sv("FeaturePage18Title")) &&
                       !a.Shows(Sv("AddToListButtonText")) && !journeys::DrawnProductNames(a).isEmpty();
            };
            way.Stored = [](JourneyApp&) { return false; };
            break;
        case Screen::SavedList:
            way.Prepare = [](JourneyApp&) { return Done(); };
            way.Open = [](JourneyApp& a) { return a.OpenFromMenu(Sv("MenuEntry1Title")); };
            way.Content = [product](JourneyApp& a) {
                return OnPageWith(a, QStringLiteral("ProductListPage"), [&] { return a.Shows(product); });
            };
            way.Stored = way.Content;
            break;
        case Screen::StoreList:
            way.Prepare = [](JourneyApp&) { return Done(); };
            way.Open = [](JourneyApp& a) { return a.OpenFromMenu(Sv("MenuEntry6Title")); };
            way.Content = [](JourneyApp& a) {
                return OnPageWith(a, QStringLiteral("StoreListPage"), [&] { return a.Shows(kNearestStore); });
            };
            way.Stored = way.Content;
            break;
        case Screen::CardRegistration:
            way.Prepare = [](JourneyApp& a) { return FillCardForm(a); };
            way.Open = [](JourneyApp& a) -> ::testing::AssertionResult {
                if (a.VisiblePage() != QStringLiteral("FeaturePage01"))
                    if (auto filled = FillCardForm(a); !filled) return filled;
                return a.TapItem(QStringLiteral("ConnectButton"));
            };
            way.Content = [](JourneyApp& a) {
                return a.VisiblePage() == QStringLiteral("FeaturePage34") && a.Shows(kCard);
            };
            way.Stored = [](JourneyApp&) { return false; };
            break;
    }
    return way;
}

// --- What the customer keeps ---------------------------------------------------------------------

// The stored values of kKeptKeys, as one text for Keep.
QString KeptValues(const QString& databasePath) {
    QJsonObject values;
    for (const QString& key : kKeptKeys) values[key] = journeys::StoredText(databasePath, key);
    return QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
}

// The customer's things, made through the window while the service works: Sweden chosen, a product
// found and added to the list, a store chosen for its stock, and (unless the card's registration is
// the screen under test) the loyalty card connected.
::testing::AssertionResult MakeTheCustomersThings(JourneyApp& app, journeys::Journey& journey, bool withCard) {
    if (auto started = journeys::StartIn(app, QStringLiteral("Sweden")); !started) return started;
    if (auto found = journeys::SearchFromStart(app, QStringLiteral("organic")); !found) return found;
    const QString product = journeys::DrawnProductNames(app).first();
    journey.Keep(QStringLiteral("product"), product);
    if (auto tapped = app.TapText(product); !tapped) return tapped;
    if (!app.WaitFor([&] { return app.BarTitle() == product; }))
        return ::testing::AssertionFailure() << "no product page for " << product.toStdString() << " on "
                                             << app.VisiblePage() << " under " << app.BarTitle() << "; drawn "
                                             << Drawn(app);
    if (auto added = app.TapText(Sv("AddToListButtonText")); !added) return added;
    if (!app.WaitFor(
            [&] { return !journeys::StoredText(app.DatabasePath(), QStringLiteral("saved-product-lists")).isEmpty(); }))
        return ::testing::AssertionFailure() << "adding stored no list; drawn: " << Drawn(app).toStdString();
    // The store for the stock, chosen from the product page's store list.
    const QString storeButton =
        app.Shows(Sv("StoreButtonSelectedText")) ? Sv("StoreButtonSelectedText") : Sv("StoreButtonNoneText");
    if (auto choose = app.TapText(storeButton); !choose) return choose;
    if (!app.WaitForPage(QStringLiteral("FeaturePage10")))
        return ::testing::AssertionFailure() << "no store list for the stock; on " << app.VisiblePage().toStdString();
    if (auto store = app.TapText(kNearestStore); !store) return store;
    if (!app.WaitFor([&] {
            return !journeys::StoredText(app.DatabasePath(), QStringLiteral("brevinkart.store.mine")).isEmpty();
        }))
        return ::testing::AssertionFailure() << "choosing a store stored none";
    if (withCard) {
        if (auto filled = FillCardForm(app); !filled) return filled;
        if (auto connect = app.TapItem(QStringLiteral("ConnectButton")); !connect) return connect;
        if (!app.WaitForPage(QStringLiteral("FeaturePage34")) || !app.WaitForText(kCard))
            return ::testing::AssertionFailure() << "the card is not shown; drawn: " << Drawn(app).toStdString();
    }
    return Done();
}

// --- The matrix ----------------------------------------------------------------------------------

struct Row {
    Fault fault;
    Screen screen;
};

std::string NameOf(Fault fault) {
    switch (fault) {
        case Fault::StoppedBeforeTheStart:
            return "StoppedBeforeTheStart";
        case Fault::StoppedAfterTheStart:
            return "StoppedAfterTheStart";
        case Fault::Broken:
            return "Answering500";
        case Fault::TooSlow:
            return "AnsweringAfterTheTimeOut";
    }
    return "?";
}

std::string NameOf(Screen screen) {
    switch (screen) {
        case Screen::Start:
            return "StartPage";
        case Screen::Search:
            return "Search";
        case Screen::Product:
            return "ProductPage";
        case Screen::Section:
            return "SectionPage";
        case Screen::SavedList:
            return "SavedList";
        case Screen::StoreList:
            return "StoreList";
        case Screen::CardRegistration:
            return "CardRegistration";
    }
    return "?";
}

void PrintTo(const Row& row, std::ostream* out) { *out << NameOf(row.fault) << " at " << NameOf(row.screen); }

std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (Fault fault : {Fault::StoppedBeforeTheStart, Fault::StoppedAfterTheStart, Fault::Broken, Fault::TooSlow})
        for (Screen screen : {Screen::Start, Screen::Search, Screen::Product, Screen::Section, Screen::SavedList,
                              Screen::StoreList, Screen::CardRegistration})
            rows.push_back({fault, screen});
    return rows;
}

class FaultMatrixJourney : public ::testing::TestWithParam<Row> {};

// The service fails the customer on one screen: the screen shows the retry alert or what the device
// keeps for it; "Cancel" leaves a page the customer can go on with, and "Try again" once the service
// is back shows the content. After a restart everything the customer had is still there.
TEST_P(FaultMatrixJourney, ShowsRetryOrStoredDataAndLosesNothing) {
    const Row row = GetParam();
    const bool startsDown = row.fault == Fault::StoppedBeforeTheStart;
    const bool withCard = row.screen != Screen::CardRegistration;

    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(MakeTheCustomersThings(app, journey, withCard));
        journey.Keep(QStringLiteral("kept"), KeptValues(app.DatabasePath()));
    });

    JourneyApp::Options faulty;
    faulty.RequestTimeout = kClientTimeout;
    if (startsDown) faulty.ServiceMode = ServiceSwitch::Mode::Refuse;
    journey.Leg(
        [&](JourneyApp& app) {
            const ScreenWay way = WayTo(row.screen, journey);
            const auto serviceMode = ModeOf(row.fault);
            const QString shot =
                QStringLiteral("journey-fault-%1-%2")
                    .arg(QString::fromStdString(NameOf(row.fault)), QString::fromStdString(NameOf(row.screen)));

            // The start page, with the service down or working.
            ASSERT_TRUE(app.WaitFor([&] { return ShowsRetryAlert(app) || app.Shows(kNearestStore); }, kFaultShown))
                << Drawn(app).toStdString();
            if (row.screen != Screen::Start || !startsDown) {
                if (ShowsRetryAlert(app)) {
                    // Not the screen under test: the customer dismisses it and goes on.
                    ASSERT_TRUE(app.TapItem(QStringLiteral("cancelButton")));
                    ASSERT_TRUE(app.WaitFor([&] { return !ShowsRetryAlert(app); })) << Drawn(app).toStdString();
                }
                if (!way.PreparesOffline) app.Service().SetMode(ServiceSwitch::Mode::Pass);
                ASSERT_TRUE(way.Prepare(app)) << "on the way to " << NameOf(row.screen);
                app.Service().SetMode(serviceMode);
                ASSERT_TRUE(way.Open(app));
            }

            // The fault shows: the retry alert, or the screen from what the device keeps.
            ASSERT_TRUE(app.WaitFor([&] { return ShowsRetryAlert(app) || way.Stored(app); }, kFaultShown))
                << "neither a retry alert nor stored data; on " << app.VisiblePage().toStdString()
                << "; drawn: " << Drawn(app).toStdString();
            app.Screenshot(shot);
            if (!ShowsRetryAlert(app)) return;  // stored data shown: the customer goes on

            // Cancel leaves a usable page: the alert goes, and the screen can be opened again.
            ASSERT_TRUE(app.TapItem(QStringLiteral("cancelButton")));
            ASSERT_TRUE(app.WaitFor([&] { return !app.Shows(Sv("ErrorAlertTitle")); }))
                << "the alert stays after cancel; drawn: " << Drawn(app).toStdString();
            ASSERT_FALSE(app.VisiblePage().isEmpty());
            app.Screenshot(shot + QStringLiteral("-cancelled"));
            if (row.screen != Screen::Start) {
                ASSERT_TRUE(way.Open(app)) << "after cancel, on " << app.VisiblePage().toStdString();
                ASSERT_TRUE(app.WaitFor([&] { return ShowsRetryAlert(app) || way.Stored(app); }, kFaultShown))
                    << "opened again: " << Drawn(app).toStdString();
            } else {
                ASSERT_TRUE(app.WaitFor([&] { return ShowsRetryAlert(app) || way.Stored(app); }, kFaultShown))
                    << "after cancel: " << Drawn(app).toStdString();
            }
            if (!ShowsRetryAlert(app)) return;

            // Try again once the service is back shows the content.
            app.Service().SetMode(ServiceSwitch::Mode::Pass);
            ASSERT_TRUE(app.TapText(Sv("RetryButtonText")));
            ASSERT_TRUE(app.WaitFor([&] { return way.Content(app); }, kFaultShown))
                << "after try again, on " << app.VisiblePage().toStdString() << "; drawn: " << Drawn(app).toStdString();
            app.Screenshot(shot + QStringLiteral("-retried"));
        },
        faulty);

    journey.Leg([&](JourneyApp& app) {
        // Started again with the service working: the start page in the language chosen, and every
        // value the customer had still stored.
        ASSERT_TRUE(app.WaitForText(kNearestStore, kFaultShown)) << Drawn(app).toStdString();
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("StartPage")));
        const QJsonObject before = QJsonDocument::fromJson(journey.Kept(QStringLiteral("kept")).toUtf8()).object();
        const QJsonObject now = QJsonDocument::fromJson(KeptValues(app.DatabasePath()).toUtf8()).object();
        for (const QString& key : kKeptKeys) {
            if (key == QStringLiteral("stored-items") && !withCard) {
                EXPECT_FALSE(now[key].toString().isEmpty()) << "the card connected on the retry is not stored";
                continue;
            }
            if (key != QStringLiteral("brevinkart.current-list"))
                EXPECT_FALSE(before[key].toString().isEmpty()) << key.toStdString() << " was never stored";
            EXPECT_EQ(now[key].toString(), before[key].toString()) << key.toStdString();
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Matrix, FaultMatrixJourney, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return NameOf(info.param.fault) + "_" + NameOf(info.param.screen);
                         });

}  // namespace fault_matrix_journey
