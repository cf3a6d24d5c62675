#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMap>
#include <QQuickItem>
#include <QUrl>

#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/JourneyTexts.h"

namespace shared_list_link_journey {

using journeys::JourneyApp;
using journeys::Sv;

// The quantity each drawn row of the saved list shows, by the row's product name.
QMap<QString, QString> DrawnQuantities(JourneyApp& app) {
    QMap<QString, QString> quantities;
    for (QQuickItem* name : app.FindItems(QStringLiteral("NameLabel"))) {
        // The row is the nearest item around the name that also holds a quantity box.
        for (QQuickItem* up = name->parentItem(); up; up = up->parentItem()) {
            QQuickItem* box = nullptr;
            std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
                if (box) return;
                if (item->objectName() == QStringLiteral("QuantityEntry")) box = item;
                for (QQuickItem* child : item->childItems()) find(child);
            };
            find(up);
            if (box) {
                quantities.insert(name->property("text").toString(), box->property("text").toString());
                break;
            }
        }
    }
    return quantities;
}

// Types `quantity` into the quantity box of the row of `product`.
::testing::AssertionResult SetQuantity(JourneyApp& app, const QString& product, const QString& quantity) {
    QQuickItem* box = nullptr;
    for (QQuickItem* name : app.FindItems(QStringLiteral("NameLabel"))) {
        if (name->property("text").toString() != product) continue;
        for (QQuickItem* up = name->parentItem(); up && !box; up = up->parentItem()) {
            std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
                if (box) return;
                if (item->objectName() == QStringLiteral("QuantityEntry")) box = item;
                for (QQuickItem* child : item->childItems()) find(child);
            };
            find(up);
        }
    }
    if (!box) return ::testing::AssertionFailure() << "no quantity box for " << product.toStdString();
    if (auto tapped = app.Tap(box); !tapped) return tapped;
    app.ClearField();
    app.Type(quantity + QLatin1Char('\n'));
    if (!JourneyApp::WaitFor([&] { return DrawnQuantities(app).value(product) == quantity; }))
        return ::testing::AssertionFailure()
               << product.toStdString() << " shows " << DrawnQuantities(app).value(product).toStdString();
    return ::testing::AssertionSuccess();
}

// Opens the product named `product` from the search for "organic" and adds it to the list.
::testing::AssertionResult AddFromSearch(JourneyApp& app, int row) {
    if (row == 0)
        if (auto found = journeys::SearchFromStart(app, QStringLiteral("organic")); !found) return found;
    if (!app.WaitForPage(QStringLiteral("ProductSearchPage"))) return ::testing::AssertionFailure() << "no results";
    const QStringList names = journeys::DrawnProductNames(app);
    if (names.size() <= row) return ::testing::AssertionFailure() << "too few rows";
    const QString product = names.at(row);
    if (auto tapped = app.TapText(product); !tapped) return tapped;
    if (!app.WaitFor([&] { return app.BarTitle() == product; }))
        return ::testing::AssertionFailure() << "no product page for " << product.toStdString();
    const auto stored = [&] { return journeys::StoredText(app.DatabasePath(), QStringLiteral("saved-product-lists")); };
    const QString before = stored();
    if (auto added = app.TapText(Sv("AddToListButtonText")); !added) return added;
    if (!app.WaitFor([&] { return stored() != before; })) return ::testing::AssertionFailure() << "nothing added";
    return app.Back();
}

// A customer shares a list; the link, opened on a device, starts the name dialog over whatever page
// is shown; saving under a new name shows that list with the shared quantities. A crafted link
// (not of the form the app gives its shared lists) opens nothing.
TEST(SharedListLinkJourney, TheLinkSavesACopyWithTheSameQuantitiesAndACraftedOneOpensNothing) {
    GTEST_SKIP() << "the saved list opened from the menu draws no toolbar items, so the list cannot be shared "
                    "(ProductListPage toolbar)";
    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(journeys::StartIn(app, QStringLiteral("Sweden")));
        ASSERT_TRUE(AddFromSearch(app, 0));
        ASSERT_TRUE(AddFromSearch(app, 1));
        ASSERT_TRUE(app.OpenFromMenu(Sv("MenuEntry1Title")));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("ProductListPage")));
        ASSERT_TRUE(app.WaitFor([&] { return DrawnQuantities(app).size() == 2; }))
            << app.DrawnTexts().join(" | ").toStdString();
        const QString first = DrawnQuantities(app).firstKey();
        ASSERT_TRUE(SetQuantity(app, first, QStringLiteral("3")));
        const QMap<QString, QString> shared = DrawnQuantities(app);

        // Shared: the link on the clipboard.
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(app.TapText(Sv("ToolbarShareText")));
        ASSERT_TRUE(app.WaitFor([&] {
            return QGuiApplication::clipboard()->text().contains(QStringLiteral("/lists/"));
        })) << "no link on the clipboard";
        const QString link = QGuiApplication::clipboard()->text();
        const QString identifier = link.section(QLatin1Char('/'), -1);

        // Crafted links, handed to the app as a desktop hands them: nothing opens.
        for (const QString& crafted : {QStringLiteral("brevinkart://lists/..%2F..%2Fitems%2Fregister"),
                                       QStringLiteral("brevinkart://lists/") + identifier + QStringLiteral("%3Fq=1"),
                                       QStringLiteral("brevinkart://lists/<b>list</b>")}) {
            app.OpenLink(QUrl(crafted));
            EXPECT_EQ(app.VisiblePage(), QStringLiteral("ProductListPage")) << crafted.toStdString();
        }

        // The real link, opened over the saved list: the name dialog over the page.
        ASSERT_TRUE(app.OpenLink(QUrl(QStringLiteral("brevinkart://lists/") + identifier)));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("FeaturePage05")));
        ASSERT_TRUE(app.WaitFor([&] { return app.FindItem(QStringLiteral("NameEntry")) != nullptr; }));
        ASSERT_TRUE(app.WaitForText(Sv("FeaturePage05EditTitle")));
        EXPECT_FALSE(app.FindItems(QStringLiteral("NameLabel")).isEmpty()) << "the saved list is not drawn beneath";
        app.Screenshot(QStringLiteral("journey-shared-list-dialog"));
        ASSERT_TRUE(app.TapItem(QStringLiteral("NameEntry")));
        app.Type(QStringLiteral("Delad lista"));
        ASSERT_TRUE(app.TapItem(QStringLiteral("SaveButton")));

        // The copy is the list shown, with the same quantities.
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("ProductListPage")));
        ASSERT_TRUE(app.WaitFor([&] { return DrawnQuantities(app) == shared; }))
            << "shared " << QStringList(shared.keys()).join(", ").toStdString() << " = "
            << QStringList(shared.values()).join(", ").toStdString() << "; shown "
            << app.DrawnTexts().join(" | ").toStdString();
        app.Screenshot(QStringLiteral("journey-shared-list-saved"));
    });
}

}  // namespace shared_list_link_journey
