/*
 * Builds plain product and store records, hands them to list models, rows and cells, and reads
 * back the texts, heights, row counts and signals they produce. Items reach the list controls
 * through an ObservableCollection wrapped in a ListModelAdapter, so a change to the collection has
 * to travel through the adapter to the rows being checked. Expected wording comes from
 * StringResources, which is why the fixtures derive from EnglishTexts and run its SetUp before
 * their own additions. The price cell tests go furthest: an add runs through the registered
 * services to the saved list, the toast notifier or the unhandled-error handler, and the global
 * state set for that is undone in TearDown.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "app/controls/BindableListView.h"
#include "app/controls/PriceCell.h"
#include "app/controls/ProductListModel.h"
#include "app/controls/ProductListView.h"
#include "app/controls/StarStates.h"
#include "app/controls/StoreCell.h"
#include "app/controls/StoreList.h"
#include "app/shell/App.h"
#include "app/shell/CachedImageAddress.h"
#include "app/shell/CurrentListService.h"
#include "app/shell/IconFiles.h"
#include "app/shell/StoreItem.h"
#include "app/shell/StringResources.h"
#include "app/shell/ThemeColors.h"
#include "app/viewmodels/ProductSearchViewModel.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/FakeCategorySource.h"
#include "tests/support/FakeSearchService.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/ProductPrices.h"
#include "tests/support/RecordingProductListService.h"
#include "tests/support/RecordingToastNotifier.h"
#include "tests/support/RunSync.h"
#include "tests/support/SearchScreenServices.h"
#include "tests/support/StoreServices.h"
#include "tests/support/TempFolder.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace {

using namespace brevinkart;
using namespace brevinkart::controls;

using ProductCollection = toolkit::ObservableCollection<std::shared_ptr<Product>>;
using testsupport::MakePrice;
using testsupport::RunSync;

// The suffixes 1, 2 and 3 show which field landed where in a row's text: MakeLabel(1, "a") holds
// a1, a2 and a3, and the row prints "a1: a2, a3".
std::shared_ptr<DataRecord12> MakeLabel(int order, const QString& text) {
    auto label = std::make_shared<DataRecord12>();
    label->SortOrder = order;
    label->Text1 = text + QStringLiteral("1");
    label->Text2 = text + QStringLiteral("2");
    label->Text3 = text + QStringLiteral("3");
    return label;
}

// Takes the value unchecked, because some cases below depend on zero, negative and not-a-number
// quantities reaching the row code.
std::shared_ptr<QuantityWithUnit> MakeQuantity(double value, const QString& unit = QStringLiteral("kg")) {
    auto quantity = std::make_shared<QuantityWithUnit>();
    quantity->Value = value;
    quantity->Unit = unit;
    return quantity;
}

std::shared_ptr<Product> Named(const QString& name) {
    auto product = std::make_shared<Product>();
    product->Name = name;
    return product;
}

// Turns star states into words so that a failed comparison can be read. A state other than
// FullStar and HalfStar comes out as "empty".
QStringList StarTexts(const std::array<int, 5>& stars) {
    QStringList texts;
    for (int state : stars) texts.append(state == FullStar ? "full" : state == HalfStar ? "half" : "empty");
    return texts;
}

// The rows of a product list, computed from the product alone.
class ProductRowsTest : public testsupport::EnglishTexts {};

TEST_F(ProductRowsTest, HeightRecordLineAndUnitPriceFollowTheProduct) {
    // Each fill starts from a default product and sets just what its case needs. The height starts
    // at 75 and grows by 20 for a label list and by 20 for a quantity, whether or not a text comes
    // out of them.
    struct Case {
        const char* name;
        std::function<void(Product&)> fill;
        int height;
        QString record;
        QString unitPrice;
    };
    const std::vector<Case> cases{
        {"nothing", [](Product&) {}, 75, "", ""},
        {"labels, the lowest order first, the first of equals",
         [](Product& p) {
             // The lowest order stands neither first in the list nor alone: 5 comes first, then 1
             // twice. Of the two equals, "a" precedes "b", so the expected line starts with a1.
             p.Labels = {MakeLabel(5, "e"), MakeLabel(1, "a"), MakeLabel(1, "b")};
         },
         95, "a1: a2, a3", ""},
        {"a label list of nulls keeps the height but shows no line", [](Product& p) { p.Labels = {nullptr}; }, 95, "",
         ""},
        {"a quantity: the current price per unit, whatever other prices the product has",
         [](Product& p) {
             // The unit price is 10 / 0.5 = 20.00. Dividing the other entry of the list, 8.5,
             // would give 17.00, so the result shows that Price was used and not the cheapest
             // entry.
             p.UnitQuantity = MakeQuantity(0.5);
             p.PriceList = {MakePrice(7, 10), MakePrice(100, 8.5)};
             p.Price = p.PriceList.first();
         },
         95, "", "20.00/kg"},
        {"a quantity and only an ordinary price: that price per unit",
         [](Product& p) {
             // Price stays null here, so the calculation has to fall back on the ordinary price: 4
             // / 0.5 = 8.00.
             p.UnitQuantity = MakeQuantity(0.5);
             p.OrdinaryPrice = MakePrice(7, 4);
         },
         95, "", "8.00/kg"},
        {"labels and a quantity",
         [](Product& p) {
             // Both additions meet in one row: 75 + 20 + 20 = 115. The unit price is 3 / 2 = 1.50,
             // and the unit is taken from the quantity, here "l" and not the default "kg".
             p.Labels = {MakeLabel(0, "x")};
             p.UnitQuantity = MakeQuantity(2, "l");
             p.Price = MakePrice(7, 3);
         },
         115, "x1: x2, x3", "1.50/l"},
        {"a quantity of 0 has no unit price",
         [](Product& p) {
             // The division by zero must not happen, yet the row keeps the height of 95, since
             // that follows from the presence of a quantity and not from its text.
             p.UnitQuantity = MakeQuantity(0);
             p.Price = MakePrice(7, 3);
         },
         95, "", ""},
        {"a negative quantity has no unit price",
         [](Product& p) {
             p.UnitQuantity = MakeQuantity(-1);
             p.Price = MakePrice(7, 3);
         },
         95, "", ""},
        {"a quantity that is no number has no unit price",
         [](Product& p) {
             // Comparisons with NaN are false, so a check written as "value <= 0" would let it
             // through and print a meaningless price. This case holds the row code to a check that
             // also turns NaN away.
             p.UnitQuantity = MakeQuantity(std::numeric_limits<double>::quiet_NaN());
             p.Price = MakePrice(7, 3);
         },
         95, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Product product;
        c.fill(product);
        // MakeRow works without a model instance. The empty braces stand for default settings,
        // under which prices carry a decimal point and two decimals.
        const ProductRow row = ProductListModel::MakeRow(product, {});
        EXPECT_EQ(row.Height, c.height);
        EXPECT_EQ(row.RecordText, c.record);
        EXPECT_EQ(row.UnitPriceText, c.unitPrice);
    }
}

TEST_F(ProductRowsTest, PricesBadgesStarsAndPicture) {
    // The colour is read from the theme and not written out, so a changed theme colour does not
    // break the expected markup.
    const QString offerColour = ThemeColors::ThemeColor20.name();
    struct Case {
        const char* name;
        std::function<void(Product&)> fill;
        bool campaignSetting;
        QString price;
        QString badge;
        QColor badgeColour;
        QStringList stars;
    };
    // A product without a rating still has five stars, all empty, and not an empty star list.
    // Cases about prices and badges reuse this value.
    const QStringList noStars{"empty", "empty", "empty", "empty", "empty"};
    const std::vector<Case> cases{
        {"no price at all", [](Product&) {}, true, "", "", QColor(), noStars},
        {"a current price alone", [](Product& p) { p.Price = MakePrice(7, 12.5); }, true, "12.50", "", QColor(),
         noStars},
        {"an ordinary price alone", [](Product& p) { p.OrdinaryPrice = MakePrice(7, 9); }, true, "9.00", "", QColor(),
         noStars},
        {"an offer: the current price coloured, then the ordinary one struck through",
         [](Product& p) {
             // The offer flag is set by hand because MakeRow takes it as given. The badge depends
             // on that flag: the campaign cases further down get one without having any price.
             p.Price = MakePrice(7, 8);
             p.OrdinaryPrice = MakePrice(12, 10);
             p.IsOffer = true;
         },
         true, QStringLiteral("<font color=\"%1\">8.00</font> <s>10.00</s>").arg(offerColour),
         StringResources::FirstBadgeText(), ThemeColors::ThemeColor01, noStars},
        {"an ordinary price equal to the current one is not struck through",
         [](Product& p) {
             // The two prices differ in type but not in amount, which shows that the amounts
             // decide whether a second price is printed. With no offer flag, the remaining price
             // carries no colour markup either.
             p.Price = MakePrice(13, 8);
             p.OrdinaryPrice = MakePrice(7, 8);
         },
         true, "8.00", "", QColor(), noStars},
        {"a campaign with the setting on",
         [](Product& p) {
             // Both flags are needed. With the setting on, the second badge takes the place of the
             // first, and since there is no price the price text stays empty despite the offer.
             p.IsOffer = true;
             p.IsCampaign = true;
         },
         true, "", StringResources::SecondBadgeText(), ThemeColors::ThemeColor03, noStars},
        {"a campaign with the setting off keeps the offer badge",
         [](Product& p) {
             p.IsOffer = true;
             p.IsCampaign = true;
         },
         false, "", StringResources::FirstBadgeText(), ThemeColors::ThemeColor01, noStars},
        {"a campaign flag without an offer shows no badge", [](Product& p) { p.IsCampaign = true; }, true, "", "",
         QColor(), noStars},
        {"a rating of 4.5",
         [](Product& p) {
             // Rating is null on a fresh product, so the summary has to be created before its
             // average can be set. 4.5 gives four full stars and a half one.
             p.Rating = std::make_shared<RatingSummary>();
             p.Rating->Average = 4.5;
         },
         true, "", "", QColor(), QStringList{"full", "full", "full", "full", "half"}},
        {"a rating of 4.75",
         [](Product& p) {
             p.Rating = std::make_shared<RatingSummary>();
             // Just above the half step the last star fills up: 4.75 is shown as five full stars,
             // where 4.5 stops at four and a half.
             p.Rating->Average = 4.75;
         },
         true, "", "", QColor(), QStringList{"full", "full", "full", "full", "full"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Product product;
        c.fill(product);
        ProductRowSettings settings;
        // Only the campaign setting varies between the cases; the number format and the price
        // converter keep their defaults.
        settings.ShowsCampaignBadge = c.campaignSetting;
        const ProductRow row = ProductListModel::MakeRow(product, settings);
        EXPECT_EQ(row.PriceText, c.price);
        EXPECT_EQ(row.BadgeText, c.badge);
        // The badge colour is compared just for rows with a badge text. Without a text the colour
        // has nothing to paint, so these cases leave its value open.
        if (!c.badge.isEmpty()) {
            EXPECT_EQ(row.BadgeColor, c.badgeColour);
        }
        EXPECT_EQ(StarTexts(row.Stars), c.stars);
    }
}

TEST_F(ProductRowsTest, PricesGoThroughTheConverterInTheRegionsFormat) {
    Product product;
    product.Price = MakePrice(7, 8);
    // Above a thousand on purpose: the German format writes 1234.5 as 1.234,50, so both the
    // grouping point and the decimal comma show up in the result.
    product.OrdinaryPrice = MakePrice(7, 1234.5);
    QStringList converted;
    ProductRowSettings settings;
    settings.NumberFormat = QLocale(QLocale::German, QLocale::Germany);
    settings.ShowsReducedPrices = true;
    // Records what the converter receives and marks what it returns with brackets. It captures the
    // local list by reference, which holds because the settings are used within this test, while
    // that list is alive.
    settings.ConvertPrice = [&](const QString& price, bool reduced) {
        converted.append(price + (reduced ? QStringLiteral(" reduced") : QString()));
        return QStringLiteral("[") + price + QStringLiteral("]");
    };
    const ProductRow row = ProductListModel::MakeRow(product, settings);
    // The current price is converted first, then the ordinary one. The second argument is already
    // formatted and wrapped in its strike-through tag, so a converter has to cope with markup, and
    // ShowsReducedPrices reaches it as the flag of both calls.
    EXPECT_EQ(converted, (QStringList{"8,00 reduced", "<s>1.234,50</s> reduced"}));
    // Only the end of the text is compared, which leaves the markup around the current price open
    // while still proving that the converter's return value is used.
    EXPECT_TRUE(row.PriceText.endsWith(QStringLiteral("[<s>1.234,50</s>]"))) << row.PriceText.toStdString();
}

TEST_F(ProductRowsTest, OnlyAnAbsoluteAddressGivesAPicture) {
    Product product;
    product.ImageSource = QStringLiteral("https://images.example/p/1.jpg");
    // The row carries the address made by CachedImageSource and not the raw one, so the expected
    // value goes through the same function.
    EXPECT_EQ(ProductListModel::MakeRow(product, {}).ImageSource,
              CachedImageSource(QUrl(QStringLiteral("https://images.example/p/1.jpg"))));
    // Three different reasons to show no picture: an empty address, a relative one without a
    // scheme, and one whose unclosed bracket makes the host invalid.
    for (const char* address : {"", "p/1.jpg", "http://[broken"}) {
        product.ImageSource = QString::fromLatin1(address);
        EXPECT_TRUE(ProductListModel::MakeRow(product, {}).ImageSource.isEmpty()) << address;
    }
}

// The model over a view model's collection: row changes, not resets, and a new source re-points it.
class ProductListModelTest : public testsupport::EnglishTexts {
protected:
    // Reads the names through the model's own rows, to be compared with NamesOf, which reads the
    // collection directly. Agreement of the two means that the rows kept pace with their source.
    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < model.rowCount(); ++i) names.append(model.Row(i).Name);
        return names;
    }
    // Dereferences each entry, so it suits collections that hold no null product.
    static QStringList NamesOf(const ProductCollection& collection) {
        QStringList names;
        for (const auto& product : collection) names.append(product->Name);
        return names;
    }

    // Stands before the model because members are initialised in order of declaration: the model
    // gets a callback that increments this counter, which must exist by then.
    int settingsReads = 0;
    // The model asks this callback for its settings instead of holding a fixed copy, so the number
    // of calls tells when it reads them.
    ProductListModel model{[this] {
        ++settingsReads;
        return ProductRowSettings{};
    }};
};

TEST_F(ProductListModelTest, FollowsEveryChangeOfItsSourceRowByRow) {
    ProductCollection products;
    // The adapter refers to the collection and is therefore declared after it, so that it is
    // destroyed first. The model is a fixture member and outlives both, which it has to survive.
    toolkit::ListModelAdapter adapter(products);
    // Attached before the source is set, so the first reset is checked as well. In Fatal mode an
    // inconsistent signal ends the run at once instead of being reported as one failed
    // expectation.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetSource(&adapter);
    // The spies start after SetSource, so its reset is not in their counts. The settings counter
    // has seen it, however, which matters for the last expectation.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);

    struct Step {
        const char* name;
        std::function<void()> change;
        bool reset;
    };
    // The steps build on one another, so their order matters. The names run a; a b; a c b; c b a;
    // a c b; a d b; d b; nothing; e. Clearing is the one step expected to arrive as a reset.
    const std::vector<Step> steps{
        {"add", [&] { products.Add(Named("a")); }, false},
        {"add", [&] { products.Add(Named("b")); }, false},
        {"insert at 1", [&] { products.Insert(1, Named("c")); }, false},
        {"move the first to the end", [&] { products.Move(0, 2); }, false},
        {"move the last to the front", [&] { products.Move(2, 0); }, false},
        {"replace", [&] { products.Set(1, Named("d")); }, false},
        {"remove", [&] { products.RemoveAt(0); }, false},
        {"clear", [&] { products.Clear(); }, true},
        {"add after clearing", [&] { products.Add(Named("e")); }, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Empties the spy so that a reset is charged to the step that caused it and not to an
        // earlier one.
        resets.clear();
        step.change();
        EXPECT_EQ(Names(), NamesOf(products));
        EXPECT_EQ(resets.size(), step.reset ? 1 : 0);
    }
    // Two adds, one insert and the add after clearing make four. The check is "at least" because
    // it does not settle whether other changes are also announced as insertions.
    EXPECT_GE(inserts.size(), 4);
    EXPECT_EQ(settingsReads, 2) << "the settings are read at each reset (the source set, the clear), not per row";
}

TEST_F(ProductListModelTest, ANewSourceRepointsTheRowsAndTheOldOneIsNoLongerHeard) {
    ProductCollection first({Named("a"), Named("b")});
    ProductCollection second({Named("x")});
    toolkit::ListModelAdapter firstAdapter(first);
    // Held by a pointer so that the test can destroy it further down while the model still has it
    // as its source.
    auto secondAdapter = std::make_unique<toolkit::ListModelAdapter>(second);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    model.SetSource(&firstAdapter);
    EXPECT_EQ(Names(), (QStringList{"a", "b"}));
    model.SetSource(secondAdapter.get());
    EXPECT_EQ(Names(), QStringList{"x"});
    // The first adapter is still alive and still announces this change, so the rows stay as they
    // are only if the model has let go of it.
    first.Add(Named("c"));
    EXPECT_EQ(Names(), QStringList{"x"}) << "the replaced list no longer changes the rows";
    second.Add(Named("y"));
    EXPECT_EQ(Names(), (QStringList{"x", "y"}));

    // Destroys the current source without telling the model. The model has to notice this itself,
    // or it would go on reading through a dangling pointer.
    secondAdapter.reset();
    EXPECT_EQ(model.rowCount(), 0) << "a source that goes leaves no rows behind";
    // The collection outlives its adapter, so a change to it now must reach neither the destroyed
    // adapter nor the model.
    second.Add(Named("z"));
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ProductListModelTest, RowsThatHoldNoProductStayEmpty) {
    // An entry of another type still counts as a row, which keeps the model's row numbers equal to
    // those of the source. Its content falls back to an empty name and the base height.
    toolkit::ObservableCollection<QString> texts({QStringLiteral("not a product")});
    toolkit::ListModelAdapter adapter(texts);
    model.SetSource(&adapter);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.Row(0).Name, QString());
    EXPECT_EQ(model.Row(0).Height, ProductListModel::BaseHeight);
}

// The control's items, events and open row.
class ProductListViewTest : public testsupport::EnglishTexts {
protected:
    // The settings store is registered before a test creates its view. Each test has its own
    // fixture object, so settings do not carry over from one test to the next.
    void SetUp() override {
        EnglishTexts::SetUp();
        services.Register<SettingsStore>(std::make_shared<testsupport::MemorySettingsStore>());
    }

    testsupport::ViewModelServices services;
};

TEST_F(ProductListViewTest, ViewsWithoutItemsShareOneEmptyListAndNullRestoresIt) {
    ProductListView first;
    ProductListView second;
    // Compares pointers: both views hold the very same default list, so nobody may add rows to it
    // on behalf of one view.
    EXPECT_EQ(first.Items(), second.Items());
    EXPECT_EQ(first.Items(), ProductListView::DefaultItems());
    EXPECT_EQ(first.Items()->rowCount(), 0);

    ProductCollection products({Named("a")});
    toolkit::ListModelAdapter adapter(products);
    QSignalSpy changed(&first, &ProductListView::ItemsChanged);
    first.SetItems(&adapter);
    first.SetItems(&adapter);
    EXPECT_EQ(changed.size(), 1) << "the same list again is no change";
    // The default items are shared, but the rows belong to each view: filling the first leaves the
    // second at zero.
    EXPECT_EQ(first.Rows()->rowCount(), 1);
    EXPECT_EQ(second.Rows()->rowCount(), 0);
    // Null is turned into the default list and not stored, so code that reads Items() afterwards
    // still gets a model.
    first.SetItems(nullptr);
    EXPECT_EQ(first.Items(), ProductListView::DefaultItems());
    EXPECT_EQ(first.Rows()->rowCount(), 0);
}

TEST_F(ProductListViewTest, EventsCarryTheRowsProductAndTheActionClosesTheRow) {
    ProductCollection products({Named("a"), Named("b")});
    toolkit::ListModelAdapter adapter(products);
    ProductListView view;
    view.SetItems(&adapter);

    // Nobody listening: nothing happens, nothing fails.
    view.raiseItemSelected(0);
    view.raiseItemAppearing(1);
    view.raiseItemActionRequested(1);

    QStringList log;
    // Unpacks the product from an event's variant and dereferences it at once, so an event whose
    // item is no product would crash the test instead of failing it quietly.
    auto nameOf = [](const QVariant& item) { return ProductListModel::ProductOf(item)->Name; };
    QObject::connect(&view, &ProductListView::ItemSelected, [&](QObject* sender, const ItemSelectedEventArgs& args) {
        EXPECT_EQ(sender, &view);
        log.append("selected " + nameOf(args.Item));
    });
    QObject::connect(&view, &ProductListView::ItemAppearing, [&](QObject*, const ItemAppearingEventArgs& args) {
        log.append("appearing " + nameOf(args.Item));
    });
    QObject::connect(&view, &ProductListView::ItemActionRequested,
                     [&](QObject*, const ItemActionEventArgs& args) { log.append("action " + nameOf(args.Item)); });

    // Opens row 1 first, so that the action raised on that row below has something to close.
    view.swipeOpened(1);
    EXPECT_EQ(view.OpenRow(), 1);
    view.raiseItemSelected(0);
    view.raiseItemAppearing(1);
    view.raiseItemActionRequested(1);
    // The list has two rows, so row 7 yields no event and the log stays at three entries. Such a
    // number can arrive when a row is removed while its event is under way.
    view.raiseItemSelected(7);  // a row that is gone: nothing
    EXPECT_EQ(log, (QStringList{"selected a", "appearing b", "action b"}));
    EXPECT_EQ(view.OpenRow(), -1) << "the action closes the row's buttons";
}

TEST_F(ProductListViewTest, OneRowAtMostStaysOpen) {
    ProductListView view;
    // The open field is the value OpenRow must have after the step, with -1 for no open row. The
    // steps share one view and depend on their order.
    struct Step {
        const char* name;
        std::function<void()> act;
        int open;
    };
    ProductCollection products({Named("a")});
    toolkit::ListModelAdapter adapter(products);
    // The view has no items until the last step, so the row numbers are stored without being
    // checked against a row count. A close counts just for the row that is open: the late report
    // from row 2 leaves row 5 open, while row 5's own report gives -1.
    const std::vector<Step> steps{
        {"open 2", [&] { view.swipeOpened(2); }, 2},
        {"open 5 instead", [&] { view.swipeOpened(5); }, 5},
        {"2 reports closed (already)", [&] { view.swipeClosed(2); }, 5},
        {"5 closes", [&] { view.swipeClosed(5); }, -1},
        {"open 3", [&] { view.swipeOpened(3); }, 3},
        {"new items close it", [&] { view.SetItems(&adapter); }, -1},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(view.OpenRow(), step.open) << step.name;
    }
}

std::shared_ptr<Store> MakeStore(int id, const QString& name) {
    auto store = std::make_shared<Store>();
    store->Id = id;
    store->Name = name;
    store->Position = std::make_shared<GeoCoordinate>(GeoCoordinate{60.0, 15.0});
    // Gives all seven days the same hours, so the expected text holds on whatever weekday the test
    // runs. The loop variable merely counts and is not stored.
    for (int day = 1; day <= 7; ++day) {
        auto weekly = std::make_shared<WeeklyOpeningHours>();
        weekly->Hours = QStringLiteral("08:00-20:00");
        store->WeeklyHours.append(weekly);
    }
    return store;
}

// The distance is a ready text and not calculated from positions. Without a status argument the
// item has NoStatus, for which a cell shows StatusText4.
std::shared_ptr<StoreItem> MakeItem(int id, const QString& name, int status = StoreItem::NoStatus) {
    auto item = std::make_shared<StoreItem>();
    item->SetId(id);
    item->SetName(name);
    item->SetDistanceText(QStringLiteral("1.2 km"));
    item->SetFlag1(true);  // nearest first: the rows show their distances
    item->SetStatus(status);
    return item;
}

// The store rows over the real opening-hours service.
class StoreRowsTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        // Replaces the known stores before a cell is bound. The ids 1 and 2 are what connects an
        // item to its opening hours; the names play no part in that.
        stores.StoreList->StoreList =
            QList{MakeStore(1, QStringLiteral("Alder")), MakeStore(2, QStringLiteral("Birch"))};
    }

    testsupport::StoreServices stores;
};

TEST_F(StoreRowsTest, DistanceOnlyWithAPositionAndHoursFromTheStoreNumber) {
    struct Case {
        double latitude;
        double longitude;
        bool showsDistance;
        QString distance;
    };
    // A position counts as unknown when both coordinates are 0. One of them may well be 0, on the
    // equator or the prime meridian, and the distance is then still shown. The last case has a
    // position but switches the distances off.
    const std::vector<Case> cases{{0, 0, true, ""},
                                  {59.3, 0, true, "1.2 km"},
                                  {0, 18.1, true, "1.2 km"},
                                  {59.3, 18.1, true, "1.2 km"},
                                  {59.3, 18.1, false, ""}};
    auto item = MakeItem(1, QStringLiteral("Alder"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latitude);
        SCOPED_TRACE(c.showsDistance);
        // Position and flag are set before the new cell is bound, so each case tests what the cell
        // makes of them at binding time.
        stores.Services.Location->SetPosition({c.latitude, c.longitude});
        item->SetFlag1(c.showsDistance);
        StoreCell cell;
        cell.SetItem(item.get());
        EXPECT_EQ(cell.Name(), QStringLiteral("Alder"));
        EXPECT_EQ(cell.DistanceText(), c.distance);
        // The stored hours contain a hyphen and the expected text an en dash, so the hours have
        // been formatted on their way to the cell and not copied.
        EXPECT_EQ(cell.HoursText(), StringResources::TodayText() + QStringLiteral(" 08:00\u201320:00"));
    }
    // A list that switches its distances on after the row was bound shows them at once.
    StoreCell later;
    item->SetFlag1(false);
    later.SetItem(item.get());
    EXPECT_EQ(later.DistanceText(), QString());
    // There is no second SetItem: the cell has to hear the change from the item it is bound to.
    item->SetFlag1(true);
    EXPECT_EQ(later.DistanceText(), QStringLiteral("1.2 km"));

    StoreCell cell;
    // The number 99 belongs to none of the stores set up above. The lookup for the hours finds
    // nothing and must give an empty text, not fail.
    auto unknown = MakeItem(99, QStringLiteral("Nowhere"));
    cell.SetItem(unknown.get());
    EXPECT_EQ(cell.HoursText(), QString()) << "an unknown store has no hours line";
}

TEST_F(StoreRowsTest, TheStatusPartFollowsTheModeAndTheStatus) {
    struct Case {
        int status;
        QString icon;
        QString text;
    };
    // Status 4 has a text but no icon. The empty icon name doubles as the expectation that the
    // cell reports itself as pending.
    const std::vector<Case> cases{
        {0, IconFiles::StatusInStockIcon, StringResources::StatusText0()},
        {1, IconFiles::StatusInStockIcon, StringResources::StatusText1()},
        {2, IconFiles::StatusArrivingIcon, StringResources::StatusText2()},
        {3, IconFiles::StatusOutOfStockIcon, StringResources::StatusText3()},
        {4, "", StringResources::StatusText4()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto item = MakeItem(1, QStringLiteral("Alder"), c.status);
        StoreCell cell;
        cell.SetItem(item.get());
        EXPECT_EQ(cell.RowHeight(), StoreList::PlainRowHeight);
        EXPECT_TRUE(cell.StatusText().isEmpty()) << "plain rows show no status";
        EXPECT_FALSE(cell.StatusPending());

        // The item is already bound, so switching the mode has to refresh height, text and image
        // by itself, without a new SetItem.
        cell.SetShowStatus(true);
        EXPECT_EQ(cell.RowHeight(), StoreList::StatusRowHeight);
        EXPECT_EQ(cell.StatusText(), c.text);
        // An empty icon name must give an empty address. Passing it to IconFiles::Url would ask
        // for an icon without a name instead.
        EXPECT_EQ(cell.StatusImage(), c.icon.isEmpty() ? QUrl() : IconFiles::Url(c.icon));
        EXPECT_EQ(cell.StatusPending(), c.icon.isEmpty()) << "the spinner stands in for a missing icon";

        // Switching back on the same cell shows that no status text or pending state lingers from
        // the other mode.
        cell.SetShowStatus(false);
        EXPECT_EQ(cell.RowHeight(), StoreList::PlainRowHeight);
        EXPECT_TRUE(cell.StatusText().isEmpty());
        EXPECT_FALSE(cell.StatusPending());
    }
}

TEST_F(StoreRowsTest, AStatusChangeRedrawsOnlyTheRowOfItsItem) {
    auto alder = MakeItem(1, QStringLiteral("Alder"));
    auto birch = MakeItem(2, QStringLiteral("Birch"));
    StoreCell first;
    StoreCell second;
    first.SetShowStatus(true);
    second.SetShowStatus(true);
    first.SetItem(alder.get());
    second.SetItem(birch.get());
    // The spies are created after the items are bound, so the signals from binding are not counted
    // and the numbers below come from the status change.
    QSignalSpy firstStatus(&first, &StoreCell::StatusChanged);
    QSignalSpy secondStatus(&second, &StoreCell::StatusChanged);
    QSignalSpy firstItem(&first, &StoreCell::ItemChanged);

    alder->SetStatus(2);
    EXPECT_EQ(firstStatus.size(), 1);
    EXPECT_EQ(secondStatus.size(), 0);
    EXPECT_EQ(firstItem.size(), 0) << "name, distance and hours are not redrawn";
    EXPECT_EQ(first.StatusText(), StringResources::StatusText2());
    EXPECT_FALSE(first.StatusPending());
}

TEST_F(StoreRowsTest, AReusedCellIgnoresItsOldItem) {
    auto alder = MakeItem(1, QStringLiteral("Alder"));
    auto birch = MakeItem(2, QStringLiteral("Birch"));
    StoreCell cell;
    cell.SetShowStatus(true);
    cell.SetItem(alder.get());
    // Binding the second item has to drop the connection to the first. Otherwise the next change
    // to alder would redraw a row that now shows birch.
    cell.SetItem(birch.get());
    QSignalSpy status(&cell, &StoreCell::StatusChanged);
    alder->SetStatus(3);
    EXPECT_EQ(status.size(), 0);
    // Birch has no status yet, which reads as StatusText4. A cell still following alder would show
    // StatusText3 here.
    EXPECT_EQ(cell.StatusText(), StringResources::StatusText4());
    birch->SetStatus(0);
    EXPECT_EQ(status.size(), 1);
    EXPECT_EQ(cell.Name(), QStringLiteral("Birch"));

    // This was the last owner of the item, because the cell was given a raw pointer and does not
    // keep the item alive. Item() must then answer null and not a stale address.
    birch.reset();  // the followed item goes
    EXPECT_EQ(cell.Item(), nullptr);
}

TEST_F(StoreRowsTest, ListsShareTheEmptyItemsSelectATappedRowAndKeepTheProduct) {
    StoreList list;
    BindableListView availability;
    // The two list types share one default list, not merely two equal ones. ProductId starts at
    // -1, meaning that no product has been set.
    EXPECT_EQ(list.Items(), availability.Items());
    EXPECT_EQ(list.Items(), StoreList::DefaultItems());
    EXPECT_FALSE(list.ShowStatus());
    EXPECT_EQ(availability.ProductId(), -1);

    toolkit::ObservableCollection<std::shared_ptr<StoreItem>> items({MakeItem(1, "Alder"), MakeItem(2, "Birch")});
    toolkit::ListModelAdapter adapter(items);
    list.SetItems(&adapter);
    // The selection must not depend on a listener: row 1 is selected although the signal goes
    // nowhere.
    list.rowTapped(1);  // nobody listening
    EXPECT_EQ(list.SelectedRow(), 1);

    QList<QObject*> selected;
    QObject::connect(&list, &StoreList::ItemSelected, [&](QObject* sender, const ItemSelectedEventArgs& args) {
        EXPECT_EQ(sender, &list);
        selected.append(args.Item.value<QObject*>());
    });
    list.rowTapped(0);
    // Row 5 does not exist in a list of two. The tap adds no event and leaves the selection on row
    // 0.
    list.rowTapped(5);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0], items[0].get());
    EXPECT_EQ(list.SelectedRow(), 0) << "the row stays selected";

    // New items make the old row number meaningless, so the selection goes back to -1 along with
    // the return to the default list.
    list.SetItems(nullptr);
    EXPECT_EQ(list.Items(), StoreList::DefaultItems());
    EXPECT_EQ(list.SelectedRow(), -1);

    QSignalSpy productChanged(&availability, &BindableListView::productIdChanged);
    // This id is above 2147483647, the largest signed 32-bit value, so a property of type int
    // could not hold it. The repeated call with the same id must stay silent.
    availability.SetProductId(4100000001);
    availability.SetProductId(4100000001);
    EXPECT_EQ(productChanged.size(), 1);
}

// The price cell's texts follow its product; its add-to-list action confirms only a done add.
class PriceCellTest : public testsupport::EnglishTexts {
protected:
    // The connected state and the error handler are global, so they last beyond this object unless
    // TearDown puts them back.
    void SetUp() override {
        EnglishTexts::SetUp();
        App::SetIsConnected(true);
        toolkit::SetUnhandledErrorHandler([this](std::exception_ptr error) { unhandled.push_back(error); });
        services.Register<toolkit::IToastNotifier>(toasts);
    }
    void TearDown() override {
        // The handler captures this fixture and has to be removed before the fixture is destroyed,
        // or a later failure would write into freed memory.
        toolkit::SetUnhandledErrorHandler({});
        App::SetIsConnected(false);
        EnglishTexts::TearDown();
    }

    // Copies the product into the variant, so changing the local product afterwards does not alter
    // what the cell was given.
    static QVariant Value(const Product& product) { return QVariant::fromValue(product); }

    // Declared before the screen services because their database file lies in this folder. Members
    // are destroyed in reverse order, so the services go before the folder does.
    testsupport::TempFolder folder;
    testsupport::ViewModelServices services;
    std::shared_ptr<testsupport::FakeSearchService> search = std::make_shared<testsupport::FakeSearchService>();
    testsupport::SearchScreenServices screen{services, folder.FilePath(QStringLiteral("app.db")), search,
                                             std::make_shared<testsupport::FakeCategorySource>()};
    std::shared_ptr<testsupport::RecordingToastNotifier> toasts =
        std::make_shared<testsupport::RecordingToastNotifier>();
    std::vector<std::exception_ptr> unhandled;
};

TEST_F(PriceCellTest, TextsFollowEachNewProductOfAReusedCell) {
    PriceCell cell;
    Product offer;
    offer.Name = QStringLiteral("Coffee");
    offer.Subtitle = QStringLiteral("500 g");
    offer.Price = MakePrice(7, 39.9);
    offer.OrdinaryPrice = MakePrice(12, 49.9);
    offer.IsOffer = true;
    offer.Rating = std::make_shared<RatingSummary>();
    offer.Rating->Average = 3.5;
    Product plain;
    plain.Name = QStringLiteral("Tea");
    plain.Price = MakePrice(7, 20);

    QSignalSpy changed(&cell, &PriceCell::ProductChanged);
    cell.SetProductValue(Value(offer));
    EXPECT_EQ(cell.Name(), QStringLiteral("Coffee"));
    EXPECT_EQ(cell.Subtitle(), QStringLiteral("500 g"));
    // The cell prints its prices without markup: the current one as it is and the ordinary one in
    // brackets, unlike the struck-through form of the list rows.
    EXPECT_EQ(cell.PriceText(), QStringLiteral("39.90"));
    EXPECT_EQ(cell.SecondPriceText(), QStringLiteral("(49.90)"));
    EXPECT_EQ(cell.OfferText(), StringResources::FirstBadgeText());
    EXPECT_DOUBLE_EQ(cell.Rating(), 3.5);

    // The second product has no ordinary price, offer or rating, so each of those values has to be
    // emptied. Leftovers from the coffee would otherwise appear beside the tea.
    cell.SetProductValue(Value(plain));
    EXPECT_EQ(cell.PriceText(), QStringLiteral("20.00"));
    EXPECT_EQ(cell.SecondPriceText(), QString()) << "no second price, nothing beside the price";
    EXPECT_EQ(cell.OfferText(), QString());
    EXPECT_DOUBLE_EQ(cell.Rating(), 0);

    cell.SetProductValue(QVariant(QStringLiteral("not a product")));
    cell.SetProductValue(QVariant());
    EXPECT_EQ(cell.Name(), QStringLiteral("Tea")) << "a context that is no product changes nothing";
    // The two real products count, one change each. The text and the empty variant leave the shown
    // product alone and announce nothing.
    EXPECT_EQ(changed.size(), 2);
}

TEST_F(PriceCellTest, AnAddThatSucceededIsConfirmedOnce) {
    ProductSearchViewModel viewModel;
    PriceCell cell;
    Product product;
    product.Id = 4100000008;
    product.Name = QStringLiteral("Coffee");

    // AddToListAsync can be awaited, so when RunSync returns the absence of a toast is final. View
    // model and product are checked separately, and neither lack is treated as an error.
    RunSync(cell.AddToListAsync());
    EXPECT_TRUE(toasts->Toasts.isEmpty()) << "no view model: nothing to add to";

    cell.SetViewModel(&viewModel);
    RunSync(cell.AddToListAsync());
    EXPECT_TRUE(toasts->Toasts.isEmpty()) << "no product: nothing to add";

    cell.SetProductValue(Value(product));
    cell.addToList();
    // addToList returns nothing to wait for, so the test runs the event loop until the toast
    // arrives or the wait gives up.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !toasts->Toasts.isEmpty(); }));
    // Reads the list back from the service, which proves that the toast stands for a saved entry
    // and not just for a tap.
    const auto saved = RunSync(screen.Lists->GetListAsync(screen.CurrentList->GetCurrentListName()));
    ASSERT_EQ(saved.size(), 1);
    ASSERT_EQ(toasts->Toasts.size(), 1);
    const auto& toast = toasts->Toasts[0];
    EXPECT_EQ(toast.Kind, toolkit::ToastKind::Success);
    EXPECT_EQ(toast.Title, QStringLiteral("Coffee"));
    EXPECT_EQ(toast.Text, StringResources::ProductAddedText());
    EXPECT_DOUBLE_EQ(toast.DurationSeconds, 2.0);
    EXPECT_TRUE(toast.Clickable);
    // The cell passes its product on by making it the view model's selected product, so adding
    // also changes the selection there.
    ASSERT_NE(viewModel.SelectedProduct(), nullptr);
    EXPECT_EQ(viewModel.SelectedProduct()->Id, 4100000008);
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(PriceCellTest, AFailedAddShowsNoToastAndIsReported) {
    auto failing = std::make_shared<testsupport::RecordingProductListService>();
    failing->fail = true;
    // Registered before the view model and the cell exist, so that either of them finds the
    // failing service when it looks one up.
    services.Register<CurrentListService>(std::make_shared<CurrentListService>(
        failing, services.Log, [preferences = screen.Preferences] { return preferences; }));
    ProductSearchViewModel viewModel;
    PriceCell cell;
    Product product;
    product.Name = QStringLiteral("Coffee");
    cell.SetViewModel(&viewModel);
    cell.SetProductValue(Value(product));

    // The same failure takes two routes: whoever awaits the task gets the exception, while
    // addToList has no caller to throw to and hands it to the unhandled-error handler.
    EXPECT_THROW(RunSync(cell.AddToListAsync()), std::runtime_error);
    cell.addToList();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !unhandled.empty(); }));
    EXPECT_THROW(std::rethrow_exception(unhandled[0]), std::runtime_error);
    // Gives a toast that is merely late another 20 ms to turn up; checking at once could pass too
    // early.
    testsupport::SpinEventLoop(std::chrono::milliseconds(20));
    EXPECT_TRUE(toasts->Toasts.isEmpty()) << "nothing was added, so nothing is confirmed";
}

}  // namespace
