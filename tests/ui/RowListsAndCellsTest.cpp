/*
 * Shows the row lists, price lines and cells of the controls module in an offscreen window and
 * checks their texts, positions, visibility and taps. A shared screen helper creates one view at a
 * time from its QML file, sizes it and grabs the picture. The fixtures register the services first
 * and create the screen last, and the tests then change a view model and read the rows back. Most
 * tests end by closing the view while its view model is still alive and then expecting an empty
 * warning log, so a binding that breaks during teardown also fails.
 */
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <memory>
#include <optional>

#include "app/controls/ApplicationResources.h"
#include "app/controls/BindableCell.h"
#include "app/controls/EntryInfoCellBase.h"
#include "app/controls/LargeItemCellBase.h"
#include "app/controls/LocalizedText.h"
#include "app/controls/RepeaterLayout.h"
#include "app/shell/ProductDetailsModel.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/FeatureViewModel01.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "app/viewmodels/ProductListItemViewModel.h"
#include "app/viewmodels/StoreDetailsViewModel.h"
#include "core/entities/FlagValue.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/ListServiceC.h"
#include "core/services/SettingsRecord.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/ProductPageServices.h"
#include "tests/support/ProductPrices.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/SavedListServices.h"
#include "tests/support/StoreServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WarningLog.h"
#include "toolkit/data/Command.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/RegisterQmlTypes.h"

using namespace brevinkart;
using namespace brevinkart::controls;

namespace row_lists_and_cells_test {

// The application's resources and an offscreen phone window that shows one view of the
// controls module at a time, made against a real view model.
class Screen {
public:
    // The resources are filled before any view is loaded, so lookups made while a view is being
    // created already find them.
    Screen() { FillApplicationResources(application.Resources()); }

    // Replaces the current view with a new one made from the given file and returns it. When
    // creation fails, or the root is not a visual item, it records a failure and returns null
    // without stopping the test, which is why callers wrap it in ASSERT_TRUE or EXPECT_TRUE.
    QQuickItem* Show(const char* file, const QVariantMap& properties) {
        // The old view goes before the new one is created, so two views never share this window by
        // accident; a caller that wants to keep the old one has to release it first.
        shown.reset();
        QQmlComponent component(&harness.Engine(), toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Controls"),
                                                                              QString::fromLatin1(file)));
        shown.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
        EXPECT_TRUE(shown) << file << ": " << component.errorString().toStdString();
        if (!shown) return nullptr;
        shown->setWidth(harness.Window().width());
        harness.Show(shown.get());
        // The height comes after the width and after entering the window, because wrapped text can
        // change the implicit height. An empty list may have an implicit height of 0, and the
        // lower bound then gives it 1.
        shown->setHeight(std::max<qreal>(shown->implicitHeight(), 1));
        harness.Grab();
        return shown.get();
    }
    // Fits the height again before the picture is taken, since rows may have been added after
    // Show. It also fails on a blank picture, so tests of empty lists call the harness directly
    // instead.
    void Grab(const char* name) {
        if (shown) shown->setHeight(std::max<qreal>(shown->implicitHeight(), 1));
        const QImage image = harness.GrabToPng(QStringLiteral("rows-") + QString::fromLatin1(name));
        EXPECT_FALSE(testsupport::QmlHarness::IsBlank(image)) << name;
    }

    // Searches the whole object tree under the view by object name. The result is null when no
    // view is shown, when the name is unknown or when the object has another type.
    template <typename T = QQuickItem>
    T* Find(const char* name) const {
        return shown ? shown->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    // The order matters on destruction: the view goes first, then the harness whose engine created
    // it, and the application with its resources last.
    toolkit::ui::Application application;
    testsupport::QmlHarness harness;
    std::unique_ptr<QQuickItem> shown;
};

// Builds the initial properties for a view with one view model. The name has to match the property
// the QML file declares, which is "row" for the large item cell.
QVariantMap With(QObject* viewModel, const char* name = "viewModel") {
    return {{QString::fromLatin1(name), QVariant::fromValue(viewModel)}};
}

// The texts of each row a repeater shows: its labels' texts joined by a space.
QStringList RowTexts(const RepeaterLayout& repeater) {
    // Takes the row's own text first, for rows that are themselves a label, and then those of its
    // direct children. Items without a text property give an invalid variant and are skipped,
    // while an empty text still adds its joining space.
    QStringList rows;
    for (int i = 0; i < repeater.Count(); ++i) {
        QStringList texts;
        const QQuickItem* row = repeater.ChildAt(i);
        if (const QVariant own = row->property("text"); own.isValid()) texts << own.toString();
        for (const QQuickItem* child : row->childItems())
            if (const QVariant text = child->property("text"); text.isValid()) texts << text.toString();
        rows << texts.join(QLatin1Char(' '));
    }
    return rows;
}

std::shared_ptr<Store> MakeStore(int id, const QString& name) {
    auto store = std::make_shared<Store>();
    store->Id = id;
    store->Name = name;
    store->Info1 = QStringLiteral("Storgatan 1, a street with a long name");
    store->Phone = QStringLiteral("010-100 40");
    store->Position = std::make_shared<GeoCoordinate>(GeoCoordinate{60.0, 15.0});
    // All seven days get the same hours, so the expected rows do not depend on the weekday on
    // which the test runs.
    for (int day = 1; day <= 7; ++day) {
        auto weekly = std::make_shared<WeeklyOpeningHours>();
        weekly->Hours = QStringLiteral("08:00-20:00");
        store->WeeklyHours.append(weekly);
    }
    return store;
}

// ---------------------------------------------------------------------------------------------
// Row lists, the entry info cell, the heading grid and the element types without members

class RowListsTest : public testsupport::EnglishTexts {
protected:
    // Fills the store list with a single store, id 1, and puts the settings in a database in the
    // temporary folder. The screen comes last, so the views it loads find these services
    // registered.
    void SetUp() override {
        EnglishTexts::SetUp();
        store.StoreList->StoreList = QList{MakeStore(1, QStringLiteral("Alder"))};
        store.Services.Register<SettingsStore>(std::make_shared<DataRepositoryA<SettingsRecord>>(
            std::make_shared<toolkit::sqlite::LockedConnection>(folder.FilePath(QStringLiteral("app.db"))),
            std::make_shared<toolkit::JsonSerializer>()));
        screen.emplace();
    }

    // Closes the view before the test's view models go, as a page does, and expects no warning
    // from the whole test.
    void ExpectQuietEnd() {
        screen->shown.reset();
        EXPECT_TRUE(log.Warnings().isEmpty()) << log.Text().toStdString();
    }

    // The log is declared first and the screen last, so the log is still there while the screen
    // and the services are being destroyed.
    testsupport::WarningLog log;
    testsupport::TempFolder folder;
    testsupport::StoreServices store;
    std::optional<Screen> screen;
};

TEST_F(RowListsTest, InfoRowsFollowTheContactItemsWithoutSpacing) {
    FeatureViewModel01 viewModel;
    ASSERT_TRUE(screen->Show("InfoListView.qml", With(&viewModel)));
    auto* rows = screen->Find<RepeaterLayout>("Rows");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->Count(), 0) << "an empty list shows no rows";
    screen->harness.GrabToPng(QStringLiteral("rows-info-empty"));

    // The items are added after the view is shown, so the rows can only appear if the repeater
    // follows changes to the list. Both items have equal content and must still give two rows.
    viewModel.AddInfoItem();
    viewModel.AddInfoItem();
    ASSERT_EQ(rows->Count(), 2);
    const QString row = StringResources::InfoThirdLabel() + QLatin1Char(' ') + viewModel.ContactItems().At(0).Value;
    EXPECT_EQ(RowTexts(*rows), (QStringList{row, row}));
    screen->Grab("info-filled");
    // The second row starts exactly where the first one ends, which means a spacing of zero; the
    // opening hours list below has 10 instead.
    EXPECT_EQ(rows->ChildAt(1)->y(), rows->ChildAt(0)->height());
    ExpectQuietEnd();
}

TEST_F(RowListsTest, AClickOnARowRunsTheCommandItWasMadeWith) {
    FeatureViewModel01 viewModel;
    // One row exists before the command is set and another is added after it. The two clicks then
    // tell apart a command taken when the row is made from one looked up when it is tapped.
    viewModel.AddInfoItem();
    ASSERT_TRUE(screen->Show("InfoListView.qml", With(&viewModel)));
    auto* rows = screen->Find<RepeaterLayout>("Rows");
    ASSERT_NE(rows, nullptr);
    std::vector<QString> tapped;
    toolkit::Command command([&](const QVariant& item) { tapped.push_back(item.value<KeyValueRow>().Value); });
    rows->SetItemTappedCommand(&command);
    viewModel.AddInfoItem();
    // Grabbing lays out the new row; the click positions below are computed from the geometry this
    // leaves behind.
    screen->harness.Grab();
    ASSERT_EQ(rows->Count(), 2);

    // Mouse events are sent to the window, so the middle of the item is mapped from its own
    // coordinates to the scene.
    const auto centreOf = [](const QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    };
    QTest::mouseClick(&screen->harness.Window(), Qt::LeftButton, {}, centreOf(rows->ChildAt(0)));
    EXPECT_TRUE(tapped.empty()) << "the first row was made before the command was set";
    QTest::mouseClick(&screen->harness.Window(), Qt::LeftButton, {}, centreOf(rows->ChildAt(1)));
    EXPECT_EQ(tapped, std::vector<QString>{viewModel.ContactItems().At(1).Value});
    // Clicks 20 below the bottom edge of the list, so the count has to stay at one from the click
    // before.
    QTest::mouseClick(&screen->harness.Window(), Qt::LeftButton, {},
                      rows->mapToScene(QPointF(10, rows->height() + 20)).toPoint());
    EXPECT_EQ(tapped.size(), 1u) << "below the rows is no row";
    ExpectQuietEnd();
}

TEST_F(RowListsTest, OpeningHoursShowEveryUpcomingDayTenApart) {
    StoreDetailsViewModel viewModel;
    ASSERT_TRUE(screen->Show("OpeningHoursListView.qml", With(&viewModel)));
    auto* rows = screen->Find<RepeaterLayout>("Rows");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->Count(), 0);
    screen->harness.GrabToPng(QStringLiteral("rows-hours-empty"));

    // Id 1 is the store that SetUp put in the list. The view is already showing, so the rows
    // arrive through its bindings once the load is done.
    viewModel.SetStoreId(1);
    testsupport::RunSync(viewModel.LoadAsync());
    ASSERT_EQ(rows->Count(), StoreDetailsViewModel::UpcomingDays);
    screen->Grab("hours-filled");
    const auto& first = viewModel.UpcomingHours().At(0);
    EXPECT_EQ(RowTexts(*rows).first(), first.Key + QLatin1Char(' ') + first.Value);
    // The second row begins at the first row's height plus 10; with rows 20 high, for example, it
    // would begin at 30.
    EXPECT_EQ(rows->ChildAt(1)->y(), rows->ChildAt(0)->height() + 10);

    // A second build on the same view model must leave the count unchanged; appending instead of
    // replacing would double it.
    viewModel.BuildUpcomingHours();
    EXPECT_EQ(rows->Count(), StoreDetailsViewModel::UpcomingDays) << "rebuilt rows replace the old ones";
    ExpectQuietEnd();
}

TEST_F(RowListsTest, EntryInfoCellIsEightyHighForEveryRecord) {
    ASSERT_TRUE(screen->Show("EntryInfoCell.qml", {}));
    auto* cell = qobject_cast<EntryInfoCellBase*>(screen->shown.get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->SelectedIndex(), -1);

    Store other;
    other.Id = 99;
    other.Name = QStringLiteral("Birch");
    // Three kinds of context: a store whose id is in the list, a store whose id is not, and an
    // invalid variant that stands for no record.
    const std::vector<QVariant> records{QVariant::fromValue(*MakeStore(1, QStringLiteral("Alder"))),
                                        QVariant::fromValue(other), QVariant()};
    for (const QVariant& record : records) {
        // The height is set to a wrong value before each record, so the check passes only if
        // setting the context puts it back.
        cell->setHeight(30);
        cell->SetBindingContext(record);
        EXPECT_EQ(cell->height(), EntryInfoCellBase::CellHeight) << record.typeName();
    }
    cell->SetBindingContext(records[0]);
    EXPECT_EQ(cell->TitleText(), QStringLiteral("Alder"));
    // The opening bracket shows that hours were found. They are looked up in the store list, which
    // holds id 1 but not id 99, so the same text is empty for the other store below.
    EXPECT_TRUE(cell->LookupText().startsWith(QLatin1Char('('))) << cell->LookupText().toStdString();
    EXPECT_EQ(cell->CaptionText(), MakeStore(1, {})->Info1);
    screen->Grab("entry-info-cell");
    cell->SetBindingContext(QVariant::fromValue(other));
    EXPECT_EQ(cell->LookupText(), QString()) << "a store the list does not hold has no hours";
    ExpectQuietEnd();
}

TEST_F(RowListsTest, HeadingGridShowsTheApplicationTitle) {
    ASSERT_TRUE(screen->Show("HeadingGrid.qml", {}));
    auto* heading = screen->Find("HeadingLabel");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->property("text").toString(), StringResources::AppTitle());
    screen->Grab("heading-grid");
    ExpectQuietEnd();
}

TEST_F(RowListsTest, ElementTypesWithoutMembersLoad) {
    // Each call destroys the view before it, so the four files are loaded one after another into
    // the same screen.
    for (const char* file : {"EntryListView.qml", "EntryListViewB.qml", "CustomButton.qml", "CustomButtonB.qml"})
        EXPECT_TRUE(screen->Show(file, {})) << file;
    BindableCell cell;
    EXPECT_EQ(cell.FirstText(), QStringLiteral(""));
    // Qt treats a null string and an empty one as equal, so the comparison above would pass for
    // both; this line pins the text down as empty but not null.
    EXPECT_FALSE(cell.FirstText().isNull());
    EXPECT_EQ(cell.Number(), 0);
    EXPECT_EQ(cell.Date(), BindableCell().Date()) << "one date for every cell";
    ExpectQuietEnd();
}

// ---------------------------------------------------------------------------------------------
// Price-line lists

class PriceLinesTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        services.Location->SetRegion(QLocale(QStringLiteral("sv_SE")));
        screen.emplace();
    }

    // Makes a new product on each call, so a test can append prices to one without touching the
    // one already shown. Of the four prices, the two with a quantity of one give no line, 2 at 15
    // gives "2 pcs: 30" and 3 at 18 gives "3 pcs: 54".
    std::shared_ptr<Product> ProductWithLines() {
        auto item = std::make_shared<Product>();
        item->Id = 4100000176;
        item->Name = QStringLiteral("Oat drink");
        item->PriceList = {testsupport::MakePrice(7, 20, 1), testsupport::MakePrice(100, 17, 1),
                           testsupport::MakePrice(100, 15, 2), testsupport::MakePrice(13, 18, 3)};
        return item;
    }

    // Both lists as the product pages place them: the member lines above the special ones.
    void ShowBoth(ProductDetailsViewModel& viewModel) {
        ASSERT_TRUE(screen->Show("SecondPriceLineListView.qml", With(&viewModel)));
        // Takes ownership away from the screen. Without the release, the next Show would destroy
        // this view when it clears its own.
        second.reset(screen->shown.release());
        ASSERT_TRUE(screen->Show("PriceLineListView.qml", With(&viewModel)));
        // Moves the special lines down by the height of the member lines so that the two views do
        // not overlap.
        screen->shown->setY(second->implicitHeight());
        screen->harness.Show(second.get());
        second->setHeight(second->implicitHeight());
    }
    QStringList Lines(QQuickItem* view) { return RowTexts(*view->findChild<RepeaterLayout*>(QStringLiteral("Lines"))); }

    // Both views are bound to the test's local view model, so both must be closed here, before
    // that view model goes out of scope at the end of the test.
    void ExpectQuietEnd() {
        second.reset();
        screen->shown.reset();
        EXPECT_TRUE(log.Warnings().isEmpty()) << log.Text().toStdString();
    }

    testsupport::WarningLog log;
    testsupport::ViewModelServices services;
    // Built from the services above and therefore declared after them.
    testsupport::ProductPageServices product{services};
    std::optional<Screen> screen;
    std::unique_ptr<QQuickItem> second;
};

TEST_F(PriceLinesTest, AnEmptyListShowsOnlyTheTitle) {
    ProductDetailsViewModel viewModel;
    ShowBoth(viewModel);
    // The two views must look the same while empty: no lines, but the same bold title and bottom
    // padding.
    for (QQuickItem* view : {second.get(), screen->shown.get()}) {
        EXPECT_TRUE(Lines(view).isEmpty());
        auto* title = view->findChild<QQuickItem*>(QStringLiteral("Title"));
        ASSERT_NE(title, nullptr);
        LocalizedTextExtension localized;  // the region's text, as the view looks it up
        localized.Text = QStringLiteral("PriceLinesTitle");
        EXPECT_EQ(title->property("text").toString(), localized.ProvideValue().value_or(QString()));
        // Needed beside the comparison above: if the text were missing, both sides could be empty
        // and still match.
        EXPECT_FALSE(title->property("text").toString().isEmpty());
        EXPECT_TRUE(title->property("font").value<QFont>().bold());
        EXPECT_EQ(view->property("bottomPadding").toReal(), 10);
    }
    screen->harness.GrabToPng(QStringLiteral("rows-prices-empty"));
    ExpectQuietEnd();
}

TEST_F(PriceLinesTest, EachListShowsItsLinesTotalTextsAndFollowsANewProduct) {
    ProductDetailsViewModel viewModel;
    ShowBoth(viewModel);
    // The product arrives after both views are shown, so the lines have to come from a change
    // notification and not from the first evaluation of the bindings.
    viewModel.SetProduct(ProductWithLines());
    EXPECT_EQ(Lines(second.get()), QStringList{QStringLiteral("2 pcs: 30")});
    EXPECT_EQ(Lines(screen->shown.get()), QStringList{QStringLiteral("3 pcs: 54")});
    auto* line = second->findChild<RepeaterLayout*>(QStringLiteral("Lines"))->ChildAt(0);
    EXPECT_FALSE(line->property("font").value<QFont>().bold()) << "lines are not bold";
    screen->harness.Grab();  // the columns take their new heights
    // ShowBoth placed the views while their lists were empty. With lines in them they are taller,
    // so the first is resized and the second is moved below it again.
    second->setHeight(second->implicitHeight());
    screen->shown->setY(second->implicitHeight());
    screen->Grab("prices-filled");

    auto other = ProductWithLines();
    // Five pieces at 14 make 70. The kind is 100, so the new line joins the member lines after the
    // existing one, in the order of the price list.
    other->PriceList.append(testsupport::MakePrice(100, 14, 5));
    viewModel.SetProduct(other);
    // Deferred deletions wait in the event queue and no event loop runs between these statements,
    // so they are sent by hand before the rows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the old lines go
    EXPECT_EQ(Lines(second.get()), (QStringList{QStringLiteral("2 pcs: 30"), QStringLiteral("5 pcs: 70")}));
    ExpectQuietEnd();
}

// ---------------------------------------------------------------------------------------------
// The saved list's row cell

class LargeItemCellTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        services.RegisterType<ProductListItemViewModel>();
        screen.emplace();
    }

    // Gives the row everything the cell can show: a name too long for its label, both prices and
    // two flags. The first test contrasts it with a row that has neither a current price nor
    // details, for which the offer price and the badges stay hidden.
    void Fill(ProductListItemViewModel& row) {
        row.SetName(QStringLiteral("Oat drink 1 l, organic, a name long enough to be cut short"));
        row.SetSubtitle(QStringLiteral("Brand"));
        row.SetPrice(20.5);
        row.SetCurrentPrice(17.9);
        row.SetQuantityText(QStringLiteral("3"));
        row.SetStatus(1);
        auto details = std::make_shared<ProductDetailsModel>();
        details->SetFlag2(true);
        details->SetFlag3(true);
        row.SetDetails(details);
    }

    void ExpectQuietEnd() {
        screen->shown.reset();
        EXPECT_TRUE(log.Warnings().isEmpty()) << log.Text().toStdString();
    }

    testsupport::WarningLog log;
    testsupport::ViewModelServices services;
    testsupport::TempFolder folder;
    // Takes both the services and a path in the temporary folder, so it has to follow those two
    // members.
    testsupport::SavedListServices lists{services, folder.FilePath(QStringLiteral("app.db"))};
    std::optional<Screen> screen;
};

TEST_F(LargeItemCellTest, ShowsTheRowAndAsksForItsStockForEachRowItGets) {
    ProductListItemViewModel row;
    Fill(row);
    ASSERT_TRUE(screen->Show("LargeItemCell.qml", With(&row, "row")));
    auto* cell = qobject_cast<LargeItemCellBase*>(screen->shown.get());
    ASSERT_NE(cell, nullptr);
    // Showing the cell with a row already counts as getting one, so one stock request has been
    // made. The count is never reset, and the next row brings it to two.
    EXPECT_EQ(lists.Scripted->StatusCalls.size(), 1);
    EXPECT_EQ(screen->Find("NameLabel")->property("text").toString(), row.Name());
    EXPECT_TRUE(screen->Find("CurrentPriceLabel")->isVisible());
    EXPECT_EQ(screen->Find("PriceLabel")->property("text").toString(), row.PriceText());
    EXPECT_EQ(screen->Find("QuantityEntry")->property("text").toString(), QStringLiteral("3"));
    EXPECT_TRUE(screen->Find("FirstBadge")->isVisible());
    EXPECT_TRUE(screen->Find("SecondBadge")->isVisible());
    screen->Grab("large-item-cell");

    ProductListItemViewModel next;
    next.SetName(QStringLiteral("Rye bread"));
    next.SetStoreNumber(7);
    next.SetQuantityText(QStringLiteral("1"));
    // Gives the same cell another row, as a scrolling list does when it reuses cells; whatever the
    // first row left behind has to be replaced.
    cell->SetRow(&next);
    EXPECT_EQ(lists.Scripted->StatusCalls.size(), 2) << "a reused cell asks for its new row's stock";
    EXPECT_FALSE(screen->Find("CurrentPriceLabel")->isVisible());
    // A row without offers shows no badge: the badges are not even made for it.
    for (const char* badge : {"FirstBadge", "SecondBadge"}) {
        // The search gives null when a badge was never made or has been removed, and an item when
        // it is merely hidden. Both count as not shown.
        QQuickItem* shown = screen->Find(badge);
        EXPECT_TRUE(!shown || !shown->isVisible()) << badge;
    }
    EXPECT_EQ(screen->Find("QuantityEntry")->property("text").toString(), QStringLiteral("1"));
    screen->Grab("large-item-cell-plain");
    ExpectQuietEnd();
}

TEST_F(LargeItemCellTest, AnEmptiedQuantityComesBackAsTheDefault) {
    ProductListItemViewModel row;
    Fill(row);
    ASSERT_TRUE(screen->Show("LargeItemCell.qml", With(&row, "row")));
    QQuickItem* entry = screen->Find("QuantityEntry");
    ASSERT_NE(entry, nullptr);
    entry->setProperty("text", QString());
    // Setting the property from code does not count as finished editing, so the signal is raised
    // by hand to run the cell's handler.
    QMetaObject::invokeMethod(entry, "editingFinished");
    EXPECT_EQ(entry->property("text").toString(), LargeItemCellBase::DefaultQuantityText());
    // The default has to reach the row as well as the entry; otherwise the field would show a
    // quantity that the row does not hold.
    EXPECT_EQ(row.QuantityText(), LargeItemCellBase::DefaultQuantityText());
    ExpectQuietEnd();
}

TEST_F(LargeItemCellTest, TapsRunOnlyCommandsThatCanExecute) {
    struct Case {
        const char* name;
        bool hasCommand;
        bool canExecute;
        bool runs;
    };
    // A missing command and one that refuses are both skipped with a false result. Only the third
    // case runs, and it runs once.
    for (const Case& c : {Case{"no command", false, false, false}, Case{"cannot execute", true, false, false},
                          Case{"can execute", true, true, true}}) {
        int runs = 0;
        toolkit::Command command([&] { ++runs; }, [&] { return c.canExecute; });
        // The return value and the counter are checked separately, so a command that runs but
        // reports false, or the reverse, is noticed.
        EXPECT_EQ(LargeItemCellBase::RunIfAllowed(c.hasCommand ? &command : nullptr), c.runs) << c.name;
        EXPECT_EQ(runs, c.runs ? 1 : 0) << c.name;
    }

    ProductListItemViewModel row;
    Fill(row);
    ASSERT_TRUE(screen->Show("LargeItemCell.qml", With(&row, "row")));
    auto* cell = qobject_cast<LargeItemCellBase*>(screen->shown.get());
    ASSERT_NE(cell, nullptr);
    cell->tapPicture();
    EXPECT_TRUE(row.IsChecked()) << "the picture ticks the row off";
    // A cell can be without a row, and each of the three taps must then do nothing. There is no
    // value to compare here; the test passes if the calls return without touching a row.
    cell->SetRow(nullptr);
    cell->tapPicture();
    cell->tapRow();
    cell->tapIcon();  // no row: nothing to run
}

}  // namespace row_lists_and_cells_test
