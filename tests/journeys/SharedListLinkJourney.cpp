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

using journeys::AddFromSearch;
using journeys::DrawnQuantities;
using journeys::JourneyApp;
using journeys::SetQuantity;
using journeys::Sv;

// A customer shares a list; the link, opened on a device, starts the name dialog over whatever page
// is shown; saving under a new name shows that list with the shared quantities. A crafted link
// (not of the form the app gives its shared lists) opens nothing.
TEST(SharedListLinkJourney, TheLinkSavesACopyWithTheSameQuantitiesAndACraftedOneOpensNothing) {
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
        ASSERT_TRUE(app.TapItem(QStringLiteral("toolbarItem_") + Sv("ToolbarShareText")));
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
