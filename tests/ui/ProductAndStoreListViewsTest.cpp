/*
 * Loads the product list, the store list and the price cell from QML fixtures into a window and
 * checks what they draw and what they signal. Two test classes feed a list from an observable
 * collection through a ListModelAdapter and send it mouse events; the third binds the controls to
 * real view models. Rows are made and updated when a frame is drawn, so the tests grab the window
 * after a change before they look at rows. Warnings go to a log that must be empty in the end.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>
#include <chrono>
#include <memory>

#include "app/controls/ApplicationResources.h"
#include "app/controls/PriceCell.h"
#include "app/controls/ProductListView.h"
#include "app/controls/StoreCell.h"
#include "app/controls/StoreList.h"
#include "app/shell/App.h"
#include "app/shell/CurrentListService.h"
#include "app/shell/StoreItem.h"
#include "app/viewmodels/FeaturePage10ViewModel.h"
#include "app/viewmodels/ProductSearchViewModel.h"
#include "app/viewmodels/StoreListViewModel.h"
#include "ios/services/CachedImageProvider.h"
#include "ios/services/IosImageFileCache.h"
#include "ios/services/IosThrottledDownloader.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/FakeCategorySource.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeSearchService.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/ProductPrices.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RecordingProductListService.h"
#include "tests/support/RecordingToastNotifier.h"
#include "tests/support/RunSync.h"
#include "tests/support/SearchScreenServices.h"
#include "tests/support/StoreServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WarningLog.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"
#include "toolkit/ui/Application.h"

namespace {

using namespace brevinkart;
using namespace brevinkart::controls;
using namespace brevinkart::ios;
using namespace std::chrono_literals;
using testsupport::MakePrice;
using testsupport::RunSync;

using ProductCollection = toolkit::ObservableCollection<std::shared_ptr<Product>>;
using StoreCollection = toolkit::ObservableCollection<std::shared_ptr<StoreItem>>;

// Built from the source folder compiled into the test, so the files are found whatever the working
// directory is.
QUrl Fixture(const QString& name) {
    return QUrl::fromLocalFile(QStringLiteral(BREVINKART_SOURCE_DIR "/tests/ui/fixtures/listviews/") + name);
}

// The visual descendants of `item` named `name`, in tree order (a ListView's delegates are
// visual children only).
QList<QQuickItem*> FindAll(QQuickItem* item, const QString& name) {
    QList<QQuickItem*> found;
    // The starting item counts too, and each item comes before its own children.
    if (item->objectName() == name) found.append(item);
    for (QQuickItem* child : item->childItems()) found += FindAll(child, name);
    return found;
}

// Gives null when nothing has the name. Hidden items are found as well, which the checks for
// invisible parts depend on.
QQuickItem* FindOne(QQuickItem* item, const QString& name) {
    const auto all = FindAll(item, name);
    return all.isEmpty() ? nullptr : all.front();
}

// Delegates that are shown (a pooled one is hidden), by their row index.
QMap<int, QQuickItem*> ShownRows(QQuickItem* root, const QString& name) {
    // A QMap is ordered by key, so walking it goes from the top row down, whatever order the
    // delegates were made in.
    QMap<int, QQuickItem*> rows;
    for (QQuickItem* row : FindAll(root, name))
        if (row->isVisible()) rows.insert(row->property("index").toInt(), row);
    return rows;
}

// Scene coordinates are what the mouse events sent to the window expect.
QPoint CentreOf(const QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The price follows the id, so rows differ: id 3 costs 13. The same price object stands in Price
// and PriceList, so a product without a price needs both cleared.
std::shared_ptr<Product> MakeProduct(qint64 id, const QString& name) {
    auto product = std::make_shared<Product>();
    product->Id = id;
    product->Name = name;
    product->Subtitle = QStringLiteral("Item %1").arg(id);
    product->Price = MakePrice(7, 10 + id);
    product->PriceList = {product->Price};
    return product;
}

// Loads `file` from the fixtures with `properties` into `harness`; fails the test on an error.
QQuickItem* LoadInto(testsupport::QmlHarness& harness, const QString& file, const QVariantMap& properties) {
    // An error in the file leaves the component not ready; nothing is created and the error text
    // goes into the failure message. The failed expectation does not stop the caller, who has to
    // check for null. The returned item belongs to the caller, who deletes it.
    QQmlComponent component(&harness.Engine(), Fixture(file));
    QObject* object = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
    EXPECT_TRUE(object) << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item) harness.Show(item);
    return item;
}

// A product list in a phone window whose engine serves pictures from a loopback server.
class ProductListViewsTest : public testsupport::EnglishTexts {
protected:
    // The settings and the picture provider must be in place before the list is loaded and asks
    // for them. A fake clock and a temporary folder keep the picture cache under the control of
    // the test.
    void SetUp() override {
        EnglishTexts::SetUp();
        services.Register<SettingsStore>(std::make_shared<testsupport::MemorySettingsStore>());
        CachedImageProvider::Install(harness.Engine(), std::make_shared<IosImageFileCache>(
                                                           downloader, std::make_shared<testsupport::FakeClock>(),
                                                           folder.FilePath(QStringLiteral("images"))));
    }
    void TearDown() override {
        // Deleted here, while the engine, the adapter and the products still exist, because the
        // item uses them. If loading failed, root is null and this does nothing.
        delete root;
        EnglishTexts::TearDown();
    }

    void Load() {
        root = LoadInto(harness, QStringLiteral("ProductRows.qml"),
                        {{QStringLiteral("products"), QVariant::fromValue<QObject*>(&adapter)}});
        ASSERT_TRUE(root);
        view = root->findChild<ProductListView*>(QStringLiteral("productList"));
        ASSERT_TRUE(view);
        harness.Grab();  // the view makes its drawing for the first frame
        // Looked for only after the first frame and among the visual children, since the view has
        // no rows before it is drawn.
        list = FindOne(root, QStringLiteral("productRows"));
        ASSERT_TRUE(list);
    }

    // Has the server answer one path with a real picture and returns the address of it. The file
    // number is padded to two digits and the path is not: swatch 1 is read from swatch-01.png and
    // served as /img/1.png.
    QString PictureOf(int swatch) {
        QFile file(QStringLiteral(BREVINKART_SOURCE_DIR "/sample-service/data/images/products/swatch-%1.png")
                       .arg(swatch, 2, 10, QLatin1Char('0')));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        testsupport::ScriptedReply reply;
        reply.Body = file.readAll().toStdString();
        reply.ContentType = "image/png";
        const std::string path = "/img/" + std::to_string(swatch) + ".png";
        server.Script("GET", path, reply);
        return server.Url(path).toString();
    }

    // Swipes the row left until its button shows.
    void SwipeOpen(QQuickItem* row) {
        // The drag starts 100 right of the centre and goes left in ten steps of 15, so it ends 150
        // further left, 50 beyond the centre. Small steps with pauses make it a drag and not a
        // jump, and the wait at the end lets the row settle.
        const QPoint from = CentreOf(row) + QPoint(100, 0);
        QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 10; ++i) QTest::mouseMove(&harness.Window(), from - QPoint(15 * i, 0), 10);
        QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, from - QPoint(150, 0), 10);
        testsupport::SpinEventLoop(400ms);
    }

    // Declared first, so it exists before the other members are made and is destroyed after them.
    testsupport::WarningLog log;
    testsupport::ViewModelServices services;
    testsupport::TempFolder folder;
    testsupport::LoopbackHttpServer server;
    // The downloader works on the network manager and the adapter on the products, so each is
    // declared after what it uses and is destroyed before it.
    QNetworkAccessManager network;
    std::shared_ptr<IosThrottledDownloader> downloader = std::make_shared<IosThrottledDownloader>(&network);
    testsupport::QmlHarness harness;
    ProductCollection products;
    toolkit::ListModelAdapter adapter{products};
    QQuickItem* root = nullptr;
    ProductListView* view = nullptr;
    QQuickItem* list = nullptr;
};

TEST_F(ProductListViewsTest, RowsOfEveryKindDrawAtTheirHeights) {
    auto offer = MakeProduct(1, QStringLiteral("Ground coffee, dark roast"));
    offer->OrdinaryPrice = MakePrice(12, 59.9);
    offer->IsOffer = true;
    offer->ImageSource = PictureOf(1);
    offer->Rating = std::make_shared<RatingSummary>();
    offer->Rating->Average = 4.5;
    auto campaign = MakeProduct(2, QStringLiteral("Garden hose 20 m"));
    campaign->OrdinaryPrice = MakePrice(14, 299);
    campaign->IsOffer = true;
    campaign->IsCampaign = true;
    campaign->ImageSource = PictureOf(2);
    auto noPrice = MakeProduct(3, QStringLiteral("Seed mix"));
    noPrice->Price = nullptr;
    noPrice->PriceList.clear();
    auto quantity = MakeProduct(4, QStringLiteral("Olive oil"));
    quantity->UnitQuantity = std::make_shared<QuantityWithUnit>();
    quantity->UnitQuantity->Value = 0.75;
    quantity->UnitQuantity->Unit = QStringLiteral("l");
    quantity->ImageSource = PictureOf(3);
    auto labels = MakeProduct(5, QStringLiteral("Drill bits (HSS)"));
    auto label = std::make_shared<DataRecord12>();
    label->Text1 = QStringLiteral("Set");
    label->Text2 = QStringLiteral("10 pieces");
    label->Text3 = QStringLiteral("1-10 mm");
    labels->Labels = {label};
    labels->UnitQuantity = std::make_shared<QuantityWithUnit>();
    labels->UnitQuantity->Value = 10;
    labels->UnitQuantity->Unit = QStringLiteral("pc");
    for (const auto& product : {offer, campaign, noPrice, quantity, labels}) products.Add(product);
    Load();
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        harness.Grab();
        int ready = 0;
        // A picture counts once its status is 1 and its fade has reached full opacity. Three of
        // the five products have a picture; the other rows add nothing to the count.
        for (QQuickItem* image : FindAll(root, QStringLiteral("productImage")))
            ready += image->property("status").toInt() == 1 && image->opacity() == 1.0;
        return ready == 3;
    })) << "three pictures arrive through the cache and fade in";

    const auto rows = ShownRows(root, QStringLiteral("productRow"));
    ASSERT_EQ(rows.size(), 5);
    // Rows stand in the order in which the products were added. The first three have neither unit
    // quantity nor labels and are 75 high. The olive oil has a unit quantity and gets 95; the
    // drill bits have a quantity and a label and get 115.
    const QList<int> heights{75, 75, 75, 95, 115};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rows[i]->height(), heights[i]) << "row " << i;
    EXPECT_EQ(view->Rows()->Row(2).PriceText, QString()) << "no price, no price text";
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(harness.GrabToPng(QStringLiteral("listviews-product-rows"))));
    // Comparing the text, instead of only asking whether it is empty, prints the warnings when the
    // check fails.
    EXPECT_EQ(log.Text().toStdString(), "");
}

TEST_F(ProductListViewsTest, TapsSwipesAndTheActionButton) {
    for (int i = 1; i <= 3; ++i) products.Add(MakeProduct(i, QStringLiteral("Product %1").arg(i)));
    Load();
    // Two separate lists, so that a press on the button cannot pass for a tap on the row.
    QList<qint64> selected;
    QList<qint64> actions;
    QObject::connect(view, &ProductListView::ItemSelected, [&](QObject*, const ItemSelectedEventArgs& args) {
        selected.append(ProductListModel::ProductOf(args.Item)->Id);
    });
    QObject::connect(view, &ProductListView::ItemActionRequested, [&](QObject*, const ItemActionEventArgs& args) {
        actions.append(ProductListModel::ProductOf(args.Item)->Id);
    });

    auto rows = ShownRows(root, QStringLiteral("productRow"));
    ASSERT_EQ(rows.size(), 3);
    // Rows count from 0 and ids from 1, so a tap on row 1 must select product 2.
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, CentreOf(rows[1]));
    testsupport::SpinEventLoop(50ms);
    EXPECT_EQ(selected, QList<qint64>{2});
    EXPECT_EQ(list->property("currentIndex").toInt(), -1) << "no row stays highlighted";
    EXPECT_FALSE(rows[1]->property("highlighted").toBool());

    // Opening row 2 after row 0 must move the single open row from 0 to 2, which means the first
    // one has to close by itself.
    SwipeOpen(rows[0]);
    EXPECT_EQ(view->OpenRow(), 0);
    harness.GrabToPng(QStringLiteral("listviews-product-swipe-open"));
    SwipeOpen(rows[2]);
    EXPECT_EQ(view->OpenRow(), 2);
    // Closing takes time, so the position of the first row is read only after another wait; 0 is
    // fully closed.
    testsupport::SpinEventLoop(400ms);
    EXPECT_EQ(rows[0]->property("swipe").value<QObject*>()->property("position").toDouble(), 0.0)
        << "opening another row closed the first";

    // The search also returns hidden buttons, so the visible one is picked out; the click is aimed
    // at its place in the window.
    QQuickItem* button = nullptr;
    for (QQuickItem* candidate : FindAll(rows[2], QStringLiteral("actionButton")))
        if (candidate->isVisible()) button = candidate;
    ASSERT_TRUE(button);
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, CentreOf(button));
    testsupport::SpinEventLoop(400ms);
    EXPECT_EQ(actions, QList<qint64>{3});
    // Pressing the button closes its row too, and -1 stands for no open row.
    EXPECT_EQ(view->OpenRow(), -1);
    EXPECT_EQ(rows[2]->property("swipe").value<QObject*>()->property("position").toDouble(), 0.0);
    EXPECT_EQ(selected, QList<qint64>{2}) << "the button is no tap on the row";
    EXPECT_EQ(log.Text().toStdString(), "");
}

TEST_F(ProductListViewsTest, EveryBoundCellAppearsAlsoWhenReusedAndPagingKeepsThePosition) {
    // Thirty rows of 75 are 2250 high, more than the window shows, so the last rows are not made
    // at first.
    for (int i = 1; i <= 30; ++i) products.Add(MakeProduct(i, QStringLiteral("Product %1").arg(i)));
    QList<qint64> appeared;
    // Connected before the drawing exists, so the first cells are counted too.
    root = LoadInto(harness, QStringLiteral("ProductRows.qml"),
                    {{QStringLiteral("products"), QVariant::fromValue<QObject*>(&adapter)}});
    ASSERT_TRUE(root);
    view = root->findChild<ProductListView*>(QStringLiteral("productList"));
    ASSERT_TRUE(view);
    QObject::connect(view, &ProductListView::ItemAppearing, [&](QObject*, const ItemAppearingEventArgs& args) {
        appeared.append(ProductListModel::ProductOf(args.Item)->Id);
    });
    harness.Grab();
    list = FindOne(root, QStringLiteral("productRows"));
    ASSERT_TRUE(list);
    // How many rows are made depends on the height of the window, so the test sets only a lower
    // bound here and compares later counts with this one.
    const int firstScreen = appeared.size();
    ASSERT_GT(firstScreen, 5);
    EXPECT_EQ(appeared.first(), 1);
    EXPECT_FALSE(appeared.contains(30)) << "only rows that are made appear";

    // 75 * 22 is 1650, which puts the row of product 23 at the top and the last eight rows, with
    // product 30, within reach.
    list->setProperty("contentY", 75 * 22);
    harness.Grab();
    EXPECT_TRUE(appeared.contains(30));
    const int afterScroll = appeared.size();
    list->setProperty("contentY", 0);
    harness.Grab();
    // Scrolling back must signal again for cells that are bound anew: product 1 has then appeared
    // twice, on the first screen and now.
    EXPECT_GT(appeared.size(), afterScroll);
    EXPECT_EQ(appeared.count(1), 2) << "the first row appeared again when it came back";
    EXPECT_LT(FindAll(root, QStringLiteral("productRow")).size(), 30) << "cells are reused, not made per row";

    // The next page arrives while the customer is half-way down the first.
    list->setProperty("contentY", 600);
    harness.Grab();
    // At 600 the list stands eight rows down, with product 9 at the top. The new products are
    // added at the end, so nothing above them moves and the position has to stay at 600.
    for (int i = 31; i <= 60; ++i) products.Add(MakeProduct(i, QStringLiteral("Product %1").arg(i)));
    harness.Grab();
    EXPECT_EQ(list->property("contentY").toReal(), 600) << "a new page keeps the scroll position";
    EXPECT_EQ(list->property("count").toInt(), 60);

    ProductCollection other({MakeProduct(99, QStringLiteral("Other"))});
    toolkit::ListModelAdapter otherAdapter(other);
    view->SetItems(&otherAdapter);
    harness.Grab();
    EXPECT_EQ(list->property("count").toInt(), 1) << "a replaced list re-points the rows";
    // This goes into the collection shown before. The count must stay at 1, because the view no
    // longer follows that collection.
    products.Add(MakeProduct(61, QStringLiteral("Late")));
    EXPECT_EQ(list->property("count").toInt(), 1);
    // The second adapter is a local and ends with the test, before TearDown deletes the view, so
    // the view has to let go of it here.
    view->SetItems(nullptr);
    EXPECT_EQ(log.Text().toStdString(), "");
}

// The distance text comes from the id, so id 2 reads 2.4 km.
std::shared_ptr<StoreItem> MakeItem(int id, const QString& name, int status) {
    auto item = std::make_shared<StoreItem>();
    item->SetId(id);
    item->SetName(name);
    item->SetDistanceText(QStringLiteral("%1.4 km").arg(id));
    item->SetFlag1(true);  // nearest first: the rows show their distances
    item->SetStatus(status);
    return item;
}

std::shared_ptr<Store> MakeStore(int id, const QString& name) {
    auto store = std::make_shared<Store>();
    store->Id = id;
    store->Name = name;
    // The first coordinate is 60 plus the id, so for a device at 60.1 the stores lie farther away
    // as their ids rise.
    store->Position = std::make_shared<GeoCoordinate>(GeoCoordinate{60.0 + id, 15.0});
    // Seven equal entries give the store opening hours whatever day of the week the test runs on.
    for (int day = 1; day <= 7; ++day) {
        auto weekly = std::make_shared<WeeklyOpeningHours>();
        weekly->Hours = QStringLiteral("08:00-20:00");
        store->WeeklyHours.append(weekly);
    }
    return store;
}

// Store lists over the real opening-hours service, with a device position.
class StoreListViewsTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        QList<std::shared_ptr<Store>> list;
        const QStringList names{"Alder", "Birch", "Cedar", "Dogwood", "Elm"};
        // Each name becomes a store for the service and an item for the shown collection. The ids
        // count from 1, and the loop index is the status, so row 4 has id 5 and status 4, and each
        // status from 0 to 4 occurs once.
        for (int i = 0; i < names.size(); ++i) {
            list.append(MakeStore(i + 1, names[i]));
            items.Add(MakeItem(i + 1, names[i], i));
        }
        stores.StoreList->StoreList = list;
        stores.Services.Location->SetPosition({60.1, 15.0});
    }
    void TearDown() override {
        // The rows read the items through the adapter, so the item tree is deleted while both
        // still exist.
        delete root;
        EnglishTexts::TearDown();
    }

    void Load(bool showStatus) {
        root = LoadInto(harness, QStringLiteral("StoreRows.qml"),
                        {{QStringLiteral("stores"), QVariant::fromValue<QObject*>(&adapter)},
                         {QStringLiteral("showStatus"), showStatus}});
        ASSERT_TRUE(root);
        view = root->findChild<StoreList*>(QStringLiteral("storeList"));
        ASSERT_TRUE(view);
        harness.Grab();
    }

    testsupport::WarningLog log;
    testsupport::StoreServices stores;
    // A height of 400 holds all five rows in either mode, as five rows of 65 need 325; the tests
    // can therefore expect every row to be there.
    testsupport::QmlHarness harness{QSize(375, 400)};
    StoreCollection items;
    toolkit::ListModelAdapter adapter{items};
    QQuickItem* root = nullptr;
    StoreList* view = nullptr;
};

TEST_F(StoreListViewsTest, BothModesDrawEveryStatusAndSwitchAtOnce) {
    Load(false);
    auto rows = ShownRows(root, QStringLiteral("storeRow"));
    ASSERT_EQ(rows.size(), 5);
    for (QQuickItem* row : rows) EXPECT_EQ(row->height(), 50);
    // Row 1 is the store with id 2.
    EXPECT_EQ(FindOne(rows[1], QStringLiteral("storeDistance"))->property("text").toString(), QStringLiteral("2.4 km"));
    EXPECT_FALSE(FindOne(rows[4], QStringLiteral("statusSpinner"))->isVisible()) << "plain rows show no status";
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(harness.GrabToPng(QStringLiteral("listviews-store-rows-plain"))));

    // Switched on the loaded view, without loading it again: the same rows have to grow from 50 to
    // 65 and show their status.
    view->SetShowStatus(true);
    harness.Grab();
    // Looked up again, so that the checks hold whether or not the switch kept the old delegates.
    rows = ShownRows(root, QStringLiteral("storeRow"));
    for (QQuickItem* row : rows) EXPECT_EQ(row->height(), 65);
    EXPECT_TRUE(FindOne(rows[4], QStringLiteral("statusSpinner"))->isVisible()) << "status 4 is still open";
    // A row shows either the spinner or the picture: status 4 gets the spinner, status 2 the
    // picture.
    EXPECT_FALSE(FindOne(rows[4], QStringLiteral("statusImage"))->isVisible());
    EXPECT_TRUE(FindOne(rows[2], QStringLiteral("statusImage"))->isVisible());
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(harness.GrabToPng(QStringLiteral("listviews-store-rows-status"))));

    // Changes the item itself and not the collection, so the row has to follow the item's own
    // change. Status 2 takes the spinner away and brings its text.
    items[4]->SetStatus(2);
    harness.Grab();
    EXPECT_FALSE(FindOne(rows[4], QStringLiteral("statusSpinner"))->isVisible());
    EXPECT_EQ(FindOne(rows[4], QStringLiteral("statusText"))->property("text").toString(),
              StringResources::StatusText2());

    view->SetShowStatus(false);
    harness.Grab();
    for (QQuickItem* row : ShownRows(root, QStringLiteral("storeRow"))) EXPECT_EQ(row->height(), 50);
    EXPECT_EQ(log.Text().toStdString(), "");
}

TEST_F(StoreListViewsTest, ATapSelectsTheRowAndEveryCellAppears) {
    QList<QObject*> appeared;
    QList<QObject*> selected;
    // Not done through Load, which draws a frame: the handlers must be connected before the first
    // cells are made. The property showStatus is left as the file has it.
    root = LoadInto(harness, QStringLiteral("StoreRows.qml"),
                    {{QStringLiteral("stores"), QVariant::fromValue<QObject*>(&adapter)}});
    ASSERT_TRUE(root);
    view = root->findChild<StoreList*>(QStringLiteral("storeList"));
    QObject::connect(view, &StoreList::ItemAppearing, [&](QObject*, const ItemAppearingEventArgs& args) {
        appeared.append(args.Item.value<QObject*>());
    });
    QObject::connect(view, &StoreList::ItemSelected, [&](QObject*, const ItemSelectedEventArgs& args) {
        selected.append(args.Item.value<QObject*>());
    });
    harness.Grab();
    ASSERT_EQ(appeared.size(), 5);
    // The events carry the item objects themselves, so the pointers can be compared; the cells
    // appear from the top down, once each.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(appeared[i], items[i].get());

    auto rows = ShownRows(root, QStringLiteral("storeRow"));
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, CentreOf(rows[3]));
    testsupport::SpinEventLoop(50ms);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0], items[3].get());
    // The product list clears its highlight after a tap, whereas this list keeps the tapped row
    // selected.
    EXPECT_EQ(view->SelectedRow(), 3) << "the row stays selected";
    harness.GrabToPng(QStringLiteral("listviews-store-row-selected"));

    StoreCollection other({MakeItem(9, QStringLiteral("Fir"), 0)});
    toolkit::ListModelAdapter otherAdapter(other);
    view->SetItems(&otherAdapter);
    harness.Grab();
    EXPECT_EQ(ShownRows(root, QStringLiteral("storeRow")).size(), 1) << "a replaced list re-points the rows";
    EXPECT_EQ(log.Text().toStdString(), "");
}

// The lists and the price cell as the pages bind them, against the real view models.
class ListBindingsTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        // A static setting that other tests would see as well, so TearDown sets it back to false.
        App::SetIsConnected(true);
        // Failures of tasks that nobody awaits are kept here, where a test can wait for them. The
        // handler captures this fixture, so TearDown must remove it before the fixture is gone.
        toolkit::SetUnhandledErrorHandler([this](std::exception_ptr error) { unhandled.push_back(error); });
        store.StoreList->StoreList =
            QList{MakeStore(1, QStringLiteral("Alder")), MakeStore(2, QStringLiteral("Birch"))};
        store.Services.Location->SetPosition({60.1, 15.0});
        store.Services.Register<toolkit::IToastNotifier>(toasts);
        // The stock queries of the availability list go to the stock fake, not the search's.
        store.Services.Register<IApiServiceA>(store.Stock);
    }
    void TearDown() override {
        toolkit::SetUnhandledErrorHandler({});
        App::SetIsConnected(false);
        EnglishTexts::TearDown();
    }

    // Gives the warnings from the whole life of one file: loading, two frames and destruction. A
    // file that cannot be loaded gives a text of its own, so the comparison with an empty text
    // fails then too.
    std::string Load(const QString& file, const QVariantMap& properties) {
        testsupport::WarningLog log;
        testsupport::QmlHarness harness;
        std::unique_ptr<QQuickItem> item(LoadInto(harness, file, properties));
        if (!item) return "not loaded";
        harness.Grab();
        harness.Grab();
        // Destroyed before the log is read, so that warnings raised while the bindings are taken
        // down are counted.
        item.reset();
        return log.Text().toStdString();
    }

    testsupport::StoreServices store;
    testsupport::TempFolder folder;
    std::shared_ptr<testsupport::FakeSearchService> search = std::make_shared<testsupport::FakeSearchService>();
    // Built on the services, the folder and the search fake, so it has to be declared after all
    // three.
    testsupport::SearchScreenServices screen{store.Services, folder.FilePath(QStringLiteral("app.db")), search,
                                             std::make_shared<testsupport::FakeCategorySource>()};
    std::shared_ptr<testsupport::RecordingToastNotifier> toasts =
        std::make_shared<testsupport::RecordingToastNotifier>();
    std::vector<std::exception_ptr> unhandled;
};

TEST_F(ListBindingsTest, EveryListLoadsAgainstItsViewModel) {
    // Each view model is a local of the test, so it outlives the item that Load binds to it and
    // destroys before returning.
    ProductSearchViewModel products;
    EXPECT_EQ(Load(QStringLiteral("SearchResults.qml"), {{"viewModel", QVariant::fromValue<QObject*>(&products)}}), "");

    StoreListViewModel storeList;
    // Loaded before the file is, so the list has its stores when it is first drawn.
    RunSync(storeList.LoadAsync(StoreListViewModel::ByName));
    EXPECT_EQ(Load(QStringLiteral("StoreListPageList.qml"), {{"viewModel", QVariant::fromValue<QObject*>(&storeList)}}),
              "");

    FeaturePage10ViewModel availability;
    // The product has to be set before the load, which asks for the stock of that product.
    availability.SetProductId(4100000001);
    RunSync(availability.LoadAsync());
    EXPECT_EQ(
        Load(QStringLiteral("AvailabilityList.qml"), {{"viewModel", QVariant::fromValue<QObject*>(&availability)}}),
        "");
}

TEST_F(ListBindingsTest, ThePriceCellDrawsAndConfirmsOnlyAnAddThatSucceeded) {
    // Put in place before the view model is made, so that the add started from the cell reaches a
    // list service that fails.
    auto failing = std::make_shared<testsupport::RecordingProductListService>();
    failing->fail = true;
    store.Services.Register<CurrentListService>(std::make_shared<CurrentListService>(
        failing, store.Services.Log, [preferences = screen.Preferences] { return preferences; }));
    // The application and its resources exist before the cell is loaded, so whatever the cell
    // looks up there is found.
    toolkit::ui::Application application;
    FillApplicationResources(application.Resources());
    ProductSearchViewModel viewModel;
    Product product;
    product.Id = 7;
    product.Name = QStringLiteral("Ground coffee, dark roast");
    product.Subtitle = QStringLiteral("500 g");
    product.Price = MakePrice(7, 39.9);
    // This becomes the second price of the cell, in brackets and with two decimals: 49.9 reads
    // (49.90).
    product.OrdinaryPrice = MakePrice(12, 49.9);
    product.IsOffer = true;
    product.Rating = std::make_shared<RatingSummary>();
    product.Rating->Average = 3.5;

    // The log, the harness and then the item: destroyed in reverse, the item goes before the
    // engine that made it, and the log goes last.
    testsupport::WarningLog log;
    testsupport::QmlHarness harness(QSize(375, 300));
    std::unique_ptr<QQuickItem> root(LoadInto(
        harness, QStringLiteral("PriceCellRow.qml"),
        {{"viewModel", QVariant::fromValue<QObject*>(&viewModel)}, {"product", QVariant::fromValue(product)}}));
    ASSERT_TRUE(root);
    harness.Grab();
    auto* cell = root->findChild<PriceCell*>(QStringLiteral("priceCell"));
    ASSERT_TRUE(cell);
    EXPECT_EQ(FindOne(root.get(), QStringLiteral("cellSecondPrice"))->property("text").toString(),
              QStringLiteral("(49.90)"));
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(harness.GrabToPng(QStringLiteral("listviews-price-cell"))));

    // Press and hold: the context menu with the add action.
    QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, QPoint(180, 50));
    // The button stays down for 1200 ms so that the press counts as press and hold and not as a
    // tap; the 300 ms after the release let the menu open.
    testsupport::SpinEventLoop(1200ms);
    QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, QPoint(180, 50));
    testsupport::SpinEventLoop(300ms);
    auto* menu = cell->Chrome()->findChild<QObject*>(QStringLiteral("cellMenu"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->property("visible").toBool());
    harness.GrabToPng(QStringLiteral("listviews-price-cell-menu"));
    auto* action = cell->Chrome()->findChild<QObject*>(QStringLiteral("addToListItem"));
    ASSERT_TRUE(action);
    // The signal is raised directly instead of clicking the entry, so the test does not depend on
    // where the menu is drawn.
    QMetaObject::invokeMethod(action, "triggered");
    // Nobody awaits the add, so its failure arrives in the unhandled list. Waiting for it makes
    // sure that the add has really run; without the wait, the check for no toast would pass before
    // anything had happened.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !unhandled.empty(); }));
    // Leaves time for a mistaken confirmation to turn up after the failure.
    testsupport::SpinEventLoop(50ms);
    EXPECT_TRUE(toasts->Toasts.isEmpty()) << "the add failed: no confirmation";
    EXPECT_EQ(log.Text().toStdString(), "");
}

}  // namespace
