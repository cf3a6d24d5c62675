#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QSet>
#include <algorithm>
#include <functional>

#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/JourneyTexts.h"

namespace saved_list_journey {

using journeys::AddFromSearch;
using journeys::DrawnQuantities;
using journeys::JourneyApp;
using journeys::SetQuantity;
using journeys::Sv;

const QString kListPage = QStringLiteral("ProductListPage");

// Every quantity stored in the saved lists, read from the stored text as another program would.
QList<int> StoredQuantities(JourneyApp& app) {
    QList<int> quantities;
    std::function<void(const QJsonValue&)> collect = [&](const QJsonValue& value) {
        if (value.isArray())
            for (const QJsonValue& element : value.toArray()) collect(element);
        if (!value.isObject()) return;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() == QStringLiteral("Quantity"))
                quantities.append(it.value().toInt());
            else
                collect(it.value());
        }
    };
    const QString text = journeys::StoredText(app.DatabasePath(), QStringLiteral("saved-product-lists"));
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    collect(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
    return quantities;
}

// The row frame that draws `product`'s name on the saved list.
QQuickItem* RowOf(JourneyApp& app, const QString& product) {
    for (QQuickItem* name : app.FindItems(QStringLiteral("NameLabel"))) {
        if (name->property("text").toString() != product) continue;
        for (QQuickItem* up = name->parentItem(); up; up = up->parentItem())
            if (up->objectName() == QStringLiteral("RowFrame")) return up;
    }
    return nullptr;
}

QString TextOf(JourneyApp& app, const QString& objectName) {
    QQuickItem* item = app.FindItem(objectName);
    return item ? item->property("text").toString() : QString();
}

// The saved list from the menu, with `rows` rows drawn.
::testing::AssertionResult OpenList(JourneyApp& app, qsizetype rows) {
    if (auto opened = app.OpenFromMenu(Sv("MenuEntry1Title")); !opened) return opened;
    if (!app.WaitForPage(kListPage)) return ::testing::AssertionFailure() << "no list page";
    if (!app.WaitFor([&] { return DrawnQuantities(app).size() == rows; }))
        return ::testing::AssertionFailure() << "the list draws " << DrawnQuantities(app).size() << " rows, not "
                                             << rows << ": " << app.DrawnTexts().join(" | ");
    return ::testing::AssertionSuccess();
}

// The customer's everyday list: opened from the menu with its toolbar, a row opens its product,
// the quantity box stores only quantities it shows, a tick moves the price to the ticked total, the
// row's icon removes the row, sort and share do what they say; after a restart the list is as left.
TEST(SavedListJourney, RowsOpenTakeQuantitiesTickAndGoAndTheListSurvivesARestart) {
    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(journeys::StartIn(app, QStringLiteral("Sweden")));
        QStringList products(3);
        for (int row = 0; row < 3; ++row) ASSERT_TRUE(AddFromSearch(app, row, &products[row]));
        ASSERT_TRUE(OpenList(app, 3));
        const QString first = products[0], second = products[1], third = products[2];

        // The bar shows what the list can do, however the page was opened.
        EXPECT_EQ(app.ToolbarItems(),
                  (QStringList{Sv("ToolbarSortText"), Sv("ToolbarShareText"), Sv("ToolbarClearText"),
                               Sv("ToolbarScanText"), Sv("ToolbarListsText")}));
        EXPECT_EQ(app.BarTitle(), Sv("ProductListPageTitle"));
        app.Screenshot(QStringLiteral("journey-saved-list"));
        // Each row's texts stand apart (both offer badges, the prices, the quantity), and what a
        // finger touches is a finger wide.
        for (QQuickItem* row : app.FindItems(QStringLiteral("RowFrame"))) {
            const auto boxes = app.DrawnTextBoxesIn(row);
            for (qsizetype a = 0; a < boxes.size(); ++a)
                for (qsizetype b = a + 1; b < boxes.size(); ++b)
                    EXPECT_FALSE(boxes[a].second.intersects(boxes[b].second))
                        << boxes[a].first << " overlaps " << boxes[b].first;
        }
        EXPECT_EQ(app.SmallTapTargets(), QStringList());

        // A row opens its product page.
        ASSERT_TRUE(app.TapText(second));
        ASSERT_TRUE(app.WaitFor([&] { return app.BarTitle() == second; })) << app.BarTitle();
        ASSERT_TRUE(app.Back());
        ASSERT_TRUE(app.WaitForPage(kListPage));

        // The quantity box takes 2; 0, 25000 and letters never reach the stored list.
        ASSERT_TRUE(SetQuantity(app, first, QStringLiteral("2")));
        ASSERT_TRUE(app.WaitFor([&] { return StoredQuantities(app).contains(2); })) << "2 is not stored";
        struct Refused {
            QString typed;
            QString shown;
        };
        for (const Refused& refused : {Refused{QStringLiteral("0"), QStringLiteral("1")},
                                       Refused{QStringLiteral("25000"), QStringLiteral("10000")}}) {
            ASSERT_TRUE(SetQuantity(app, first, refused.typed, refused.shown));
            ASSERT_TRUE(app.WaitFor([&] { return StoredQuantities(app).contains(refused.shown.toInt()); }))
                << "typed " << refused.typed << ", nothing stored shows " << refused.shown;
            for (int quantity : StoredQuantities(app))
                EXPECT_TRUE(quantity >= 1 && quantity <= 10000) << quantity << " stored after " << refused.typed;
        }
        ASSERT_TRUE(SetQuantity(app, first, QStringLiteral("2")));
        ASSERT_TRUE(SetQuantity(app, first, QStringLiteral("abc"), QStringLiteral("2"), journeys::Typing::Beside));
        for (int quantity : StoredQuantities(app)) EXPECT_TRUE(quantity >= 1 && quantity <= 10000) << quantity;

        // Ticking a row moves its price into the ticked total.
        const QString untickedTotal = TextOf(app, QStringLiteral("CheckedTotalLabel"));
        QQuickItem* secondRow = RowOf(app, second);
        ASSERT_TRUE(secondRow);
        const QString secondPrice =
            journeys::FindIn(secondRow, QStringLiteral("CurrentPriceLabel"))->property("text").toString();
        ASSERT_TRUE(app.Tap(journeys::FindIn(secondRow, QStringLiteral("PictureArea"))));
        ASSERT_TRUE(app.WaitFor([&] { return TextOf(app, QStringLiteral("CheckedTotalLabel")) != untickedTotal; }));
        EXPECT_TRUE(
            TextOf(app, QStringLiteral("CheckedTotalLabel")).contains(secondPrice.section(QLatin1Char(' '), 0, 0)))
            << "ticked total " << TextOf(app, QStringLiteral("CheckedTotalLabel")) << " for a row of " << secondPrice;

        // The row's icon removes its row, and only it.
        const QString totalBefore = TextOf(app, QStringLiteral("TotalLabel"));
        ASSERT_TRUE(app.Tap(journeys::FindIn(RowOf(app, third), QStringLiteral("ActionIcon"))));
        ASSERT_TRUE(app.WaitFor([&] { return DrawnQuantities(app).size() == 2; })) << app.DrawnTexts().join(" | ");
        EXPECT_FALSE(DrawnQuantities(app).contains(third));
        EXPECT_NE(TextOf(app, QStringLiteral("TotalLabel")), totalBefore);
        ASSERT_TRUE(app.WaitFor([&] { return StoredQuantities(app).size() == 2; }))
            << "the removed row is still stored";

        // Sort: the sheet offers the orders, and a choice closes it with the rows in that order.
        ASSERT_TRUE(app.TapItem(QStringLiteral("toolbarItem_") + Sv("ToolbarSortText")));
        ASSERT_TRUE(app.WaitForText(Sv("SortOptionText0"))) << app.DrawnTexts().join(" | ");
        app.Screenshot(QStringLiteral("journey-saved-list-sort"));
        ASSERT_TRUE(app.TapText(Sv("SortOptionText0")));
        ASSERT_TRUE(app.WaitForNoText(Sv("SortOptionText0")));
        QStringList sorted{first, second};
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
        EXPECT_EQ(DrawnQuantities(app).keys(), sorted);

        // Share: the link on the clipboard and a toast that says so.
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(app.TapItem(QStringLiteral("toolbarItem_") + Sv("ToolbarShareText")));
        ASSERT_TRUE(app.WaitFor([&] {
            return QGuiApplication::clipboard()->text().contains(QStringLiteral("/lists/"));
        })) << "no link on the clipboard";
        ASSERT_TRUE(app.WaitForText(Sv("ShareTitle"))) << app.DrawnTexts().join(" | ");
        journey.Keep(QStringLiteral("first"), first);
        journey.Keep(QStringLiteral("second"), second);
    });
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(app.WaitForText(QStringLiteral("Brevinkart Dalnas")));
        ASSERT_TRUE(OpenList(app, 2));
        const QMap<QString, QString> shown = DrawnQuantities(app);
        EXPECT_EQ(shown.value(journey.Kept(QStringLiteral("first"))), QStringLiteral("2"));
        EXPECT_EQ(shown.value(journey.Kept(QStringLiteral("second"))), QStringLiteral("1"));
    });
}

// The names of the saved lists as the list chooser offers them, the new-list entry left out.
QStringList OfferedLists(JourneyApp& app) {
    QStringList names;
    for (int index = 0;; ++index) {
        QQuickItem* button = app.FindItem(QStringLiteral("sheetButton_%1").arg(index));
        if (!button) break;
        const QStringList texts = app.DrawnTextsIn(button);
        if (!texts.isEmpty() && !texts.first().endsWith(Sv("NewListText"))) names.append(texts.first());
    }
    return names;
}

::testing::AssertionResult OpenListChooser(JourneyApp& app) {
    if (auto tapped = app.TapItem(QStringLiteral("toolbarItem_") + Sv("ToolbarListsText")); !tapped) return tapped;
    if (!app.WaitForText(Sv("ChooseListTitle")))
        return ::testing::AssertionFailure() << "no list chooser: " << app.DrawnTexts().join(" | ");
    return ::testing::AssertionSuccess();
}

// A second list: made from the chooser under a name, filled from the search, chosen, cleared after
// a question, and deleted after a question naming it; the list shown afterwards is the first one,
// which is all that is stored after a restart.
TEST(SavedListJourney, ASecondListIsMadeChosenClearedAndDeleted) {
    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(journeys::StartIn(app, QStringLiteral("Sweden")));
        QString first;
        ASSERT_TRUE(AddFromSearch(app, 0, &first));
        ASSERT_TRUE(OpenList(app, 1));
        const QString firstList = TextOf(app, QStringLiteral("ListNameLabel"));
        // One list: it cannot be deleted, the customer always has one to add to.
        EXPECT_FALSE(app.ToolbarItems().contains(Sv("ToolbarDeleteListText")));

        // A new list from the chooser, named in the prompt: it is the list shown, empty, and with
        // two lists one can be deleted.
        ASSERT_TRUE(OpenListChooser(app));
        EXPECT_EQ(OfferedLists(app), QStringList{firstList});
        ASSERT_TRUE(app.TapText(QStringLiteral("+ ") + Sv("NewListText")));
        ASSERT_TRUE(app.WaitForText(Sv("NewListPromptText")));
        ASSERT_TRUE(app.TapItem(QStringLiteral("promptField")));
        app.Type(QStringLiteral("Helg"));
        ASSERT_TRUE(app.TapItem(QStringLiteral("acceptButton")));
        ASSERT_TRUE(app.WaitForText(Sv("EmptyListHeading"))) << app.DrawnTexts().join(" | ");
        ASSERT_TRUE(app.WaitFor([&] { return app.ToolbarItems().contains(Sv("ToolbarDeleteListText")); }))
            << app.ToolbarItems().join(", ");
        app.Screenshot(QStringLiteral("journey-saved-list-new"));

        // Filled from the search: a product added goes to the list shown.
        ASSERT_TRUE(app.OpenFromMenu(Sv("MenuEntry4Title")));
        QString second;
        ASSERT_TRUE(AddFromSearch(app, 0, &second));
        ASSERT_TRUE(OpenList(app, 1));
        EXPECT_EQ(TextOf(app, QStringLiteral("ListNameLabel")), QStringLiteral("Helg"));

        // Choosing the first list shows its rows; choosing "Helg" again shows its own.
        ASSERT_TRUE(OpenListChooser(app));
        const QStringList offered = OfferedLists(app);
        EXPECT_EQ(QSet<QString>(offered.begin(), offered.end()), (QSet<QString>{firstList, QStringLiteral("Helg")}));
        ASSERT_TRUE(app.TapText(firstList));
        ASSERT_TRUE(app.WaitFor([&] { return TextOf(app, QStringLiteral("ListNameLabel")) == firstList; }));
        ASSERT_TRUE(app.WaitFor([&] { return DrawnQuantities(app).keys() == QStringList{first}; }));
        ASSERT_TRUE(OpenListChooser(app));
        ASSERT_TRUE(app.TapText(QStringLiteral("Helg")));
        ASSERT_TRUE(
            app.WaitFor([&] { return TextOf(app, QStringLiteral("ListNameLabel")) == QStringLiteral("Helg"); }));

        // Clearing asks first; a yes empties the list shown and only it.
        ASSERT_TRUE(app.TapItem(QStringLiteral("toolbarItem_") + Sv("ToolbarClearText")));
        ASSERT_TRUE(app.WaitForText(Sv("ConfirmActionText")));
        ASSERT_TRUE(app.TapItem(QStringLiteral("acceptButton")));
        ASSERT_TRUE(app.WaitFor([&] { return DrawnQuantities(app).isEmpty(); })) << app.DrawnTexts().join(" | ");
        EXPECT_TRUE(app.WaitForText(Sv("EmptyListHeading"))) << app.DrawnTexts().join(" | ");

        // Deleting asks with the list's name; the list shown afterwards is the first one.
        ASSERT_TRUE(app.TapItem(QStringLiteral("toolbarItem_") + Sv("ToolbarDeleteListText")));
        ASSERT_TRUE(app.WaitForTextContaining(QStringLiteral("Helg")));
        app.Screenshot(QStringLiteral("journey-saved-list-delete"));
        ASSERT_TRUE(app.TapItem(QStringLiteral("acceptButton")));
        ASSERT_TRUE(app.WaitFor([&] { return TextOf(app, QStringLiteral("ListNameLabel")) == firstList; }))
            << TextOf(app, QStringLiteral("ListNameLabel"));
        ASSERT_TRUE(app.WaitFor([&] { return DrawnQuantities(app).keys() == QStringList{first}; }));
        ASSERT_TRUE(app.WaitFor([&] { return !app.ToolbarItems().contains(Sv("ToolbarDeleteListText")); }));
        journey.Keep(QStringLiteral("first"), first);
        journey.Keep(QStringLiteral("list"), firstList);
    });
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(app.WaitForText(QStringLiteral("Brevinkart Dalnas")));
        ASSERT_TRUE(OpenList(app, 1));
        EXPECT_EQ(DrawnQuantities(app).keys(), QStringList{journey.Kept(QStringLiteral("first"))});
        ASSERT_TRUE(OpenListChooser(app));
        EXPECT_EQ(OfferedLists(app), QStringList{journey.Kept(QStringLiteral("list"))});
    });
}

// Makes the first saved list hold `count` products of the sample range, each a copy of the list's
// first entry with another product's id, as a customer who has kept a long list for years has it.
void GrowTheListTo(const QString& databasePath, int count) {
    SQLite::Database database(databasePath.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Statement read(database, "SELECT Value FROM SettingsRecord WHERE Key = 'saved-product-lists'");
    ASSERT_TRUE(read.executeStep()) << "no saved list stored";
    QJsonArray lists = QJsonDocument::fromJson(QByteArray::fromStdString(read.getColumn(0).getString())).array();
    read.reset();
    ASSERT_FALSE(lists.isEmpty());
    QJsonObject list = lists.first().toObject();
    const QJsonObject first = list.value(QStringLiteral("Entries")).toArray().first().toObject();
    QJsonArray entries;
    for (int index = 0; index < count; ++index) {
        QJsonObject entry = first;
        QJsonObject product = entry.value(QStringLiteral("Product")).toObject();
        // The sample range numbers its products 4100000001, then every seventh.
        const qint64 id = 4100000001LL + 7LL * index;
        product.insert(QStringLiteral("Id"), product.value(QStringLiteral("Id")).isString()
                                                 ? QJsonValue(QString::number(id))
                                                 : QJsonValue(static_cast<double>(id)));
        entry.insert(QStringLiteral("Product"), product);
        entries.append(entry);
    }
    list.insert(QStringLiteral("Entries"), entries);
    lists.replace(0, list);
    SQLite::Statement write(database, "UPDATE SettingsRecord SET Value = ?1 WHERE Key = 'saved-product-lists'");
    write.bind(1, QJsonDocument(lists).toJson(QJsonDocument::Compact).toStdString());
    ASSERT_EQ(write.exec(), 1);
}

// A long list (more products than the service answers for in one request) shows its rows with
// today's prices, not an empty list.
TEST(SavedListJourney, AListOfMoreThanTwoHundredProductsShowsItsRows) {
    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(journeys::StartIn(app, QStringLiteral("Sweden")));
        ASSERT_TRUE(AddFromSearch(app, 0));
    });
    GrowTheListTo(journey.DatabasePath(), 201);
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(app.WaitForText(QStringLiteral("Brevinkart Dalnas")));
        ASSERT_TRUE(app.OpenFromMenu(Sv("MenuEntry1Title")));
        ASSERT_TRUE(app.WaitForPage(kListPage));
        ASSERT_TRUE(app.WaitFor([&] { return DrawnQuantities(app).size() >= 3; })) << app.DrawnTexts().join(" | ");
        EXPECT_FALSE(app.Shows(Sv("EmptyListHeading")));
        EXPECT_FALSE(app.Shows(Sv("ErrorAlertTitle")));
        app.Screenshot(QStringLiteral("journey-saved-list-long"));
    });
}

}  // namespace saved_list_journey
