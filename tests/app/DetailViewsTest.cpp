/*
 * Exercises the views of a product details page: document rows, category path, variant grid and
 * video player. The first three are driven through the fixture, which registers fake device and
 * text services before a test builds a view; a test then changes a view model collection or the
 * shared entry list and reads back what the view shows. The rows and the grid stay subscribed to
 * the first product view model they are given, while the path views read the entry list by index.
 * The video tests need no services and feed addresses straight to a player.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <memory>
#include <optional>
#include <vector>

#include "app/controls/DetailRowsView.h"
#include "app/controls/ItemContentViewA.h"
#include "app/controls/ItemContentViewB.h"
#include "app/controls/KeyValueGridView.h"
#include "app/controls/VariantGridModel.h"
#include "app/controls/VideoPlayer.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "core/services/CategoryEntryList.h"
#include "core/services/DeviceInfo.h"
#include "core/services/TextFitter.h"
#include "core/services/TextMeasurer.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/FakeDeviceIdiom.h"
#include "tests/support/ListedCategoryEntries.h"
#include "tests/support/ProductPageServices.h"
#include "tests/support/RunSync.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"

using namespace brevinkart;
using controls::CategoryPathView;
using controls::DetailRowsView;
using controls::ItemContentViewA;
using controls::ItemContentViewB;
using controls::KeyValueGridView;
using controls::VariantGridModel;
using controls::VideoPlayer;

namespace {

// --- fakes

class FakeDisplay : public DisplayInfo {
public:
    explicit FakeDisplay(int width) : width_(width) {}
    int Height() const override { return width_ * 2; }
    int Width() const override { return width_; }
    double Xdpi() const override { return 160; }
    double Ydpi() const override { return 160; }
    double WidthRequestInInches(double inches) const override { return inches * 160; }
    double HeightRequestInInches(double inches) const override { return inches * 160; }

private:
    int width_;
};

class FakeDevice : public DeviceInfo {
public:
    // Public and mutable so that a test can turn or resize the device after it was registered.
    // Display() builds a new FakeDisplay on each call, so a changed DisplayWidth is seen by the
    // next call, while a display already handed out keeps its old width.
    int OrientationCode = PortraitBit;
    int DisplayWidth = 320;
    int Orientation() const override { return OrientationCode; }
    std::shared_ptr<const DisplayInfo> Display() const override { return std::make_shared<FakeDisplay>(DisplayWidth); }
};

// Every character is 10 wide, whatever the font.
class TenPerCharacter : public TextMeasurer {
public:
    // Gives widths that can be worked out by hand: "Fruit" has 5 characters and measures 50. The
    // ellipsis is one character, so it costs 10 as well.
    double Measure(const QString& text, const QFont&) override { return 10.0 * text.size(); }
};

// The path holds the level names joined by '|'. A third-level name has no id field of its own
// here; the entry's Id stands for it.
CategoryEntry Entry(int id, int level1, int level2, const char* path) {
    CategoryEntry entry;
    entry.Id = id;
    entry.Kind = 3;
    entry.Level1Id = level1;
    entry.Level2Id = level2;
    entry.QueryText = QString::fromUtf8(path);
    return entry;
}

// Builds a product whose labels keep the order of the given pairs, through SortOrder 0, 1, 2 and
// so on. The one unit goes on every label, so a "Pack" of "1" later reads "1 g" in the grid.
std::shared_ptr<Product> Variant(qint64 id, const char* name, std::vector<std::pair<const char*, const char*>> values,
                                 const char* unit = "g") {
    auto product = std::make_shared<Product>();
    product->Id = id;
    product->Name = QString::fromUtf8(name);
    int order = 0;
    for (const auto& [label, value] : values) {
        auto record = std::make_shared<DataRecord12>();
        record->Text1 = QString::fromUtf8(label);
        record->Text2 = QString::fromUtf8(value);
        record->Text3 = QString::fromUtf8(unit);
        record->SortOrder = order++;
        product->Labels.append(record);
    }
    return product;
}

// The views on the real product details view model, with the services it resolves.
class DetailViewsTest : public testsupport::EnglishTexts {
protected:
    // Runs before each test body, so the services are in place before a view or view model is
    // built. The fixture keeps its own shared pointers to the entries, idiom and device, which
    // lets a test change them after registration.
    void SetUp() override {
        EnglishTexts::SetUp();
        services.Location->SetRegion(QLocale(QStringLiteral("en_GB")));
        services.Register<CategoryEntryList>(entries);
        services.Register<toolkit::IDeviceIdiom>(idiom);
        services.Register<DeviceInfo>(device);
        services.Register<TextMeasurer>(std::make_shared<TenPerCharacter>());
    }

    testsupport::ViewModelServices services;
    // Takes services by reference in its initialiser, so it has to be declared after it.
    testsupport::ProductPageServices product{services};
    std::shared_ptr<testsupport::ListedCategoryEntries> entries =
        std::make_shared<testsupport::ListedCategoryEntries>();
    std::shared_ptr<testsupport::FakeDeviceIdiom> idiom = std::make_shared<testsupport::FakeDeviceIdiom>();
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
};

// --- detail rows

QStringList RowTitles(const DetailRowsView& view) {
    QStringList titles;
    for (const DocumentEntry& row : view.Rows()) titles.append(row.Title);
    return titles;
}

DocumentEntry Document(const char* title) {
    return {QString::fromUtf8(title), QStringLiteral("https://example.com/") + QString::fromUtf8(title)};
}

TEST_F(DetailViewsTest, DetailRowsFollowAdditionsAndStartOverOnAReset) {
    ProductDetailsViewModel viewModel;
    viewModel.Documents().Add(Document("Held before"));
    DetailRowsView view;
    view.SetBindingContext(&viewModel);
    ASSERT_TRUE(view.IsSubscribed());
    // Checks the model's signals and row counts while the steps below run, and aborts the test at
    // the first inconsistency.
    QAbstractItemModelTester tester(view.RowsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(RowTitles(view), QStringList()) << "documents held before the view followed are not shown";

    struct Step {
        const char* what;
        std::function<void(ProductDetailsViewModel::DocumentCollection&)> change;
        QStringList shown;
    };
    // The steps build on each other. After the two adds the collection holds "Held before",
    // "Manual" and "Safety sheet", but the view shows just the last two. RemoveAt(0) therefore
    // takes out a document that was never shown, and Set(0) then replaces "Manual", which the view
    // goes on showing. Only additions and the reset reach the rows.
    const std::vector<Step> steps{
        {"two added",
         [](auto& docs) {
             docs.Add(Document("Manual"));
             docs.Add(Document("Safety sheet"));
         },
         {"Manual", "Safety sheet"}},
        {"a removal leaves the rows", [](auto& docs) { docs.RemoveAt(0); }, {"Manual", "Safety sheet"}},
        {"a replacement leaves the rows",
         [](auto& docs) { docs.Set(0, Document("Other")); },
         {"Manual", "Safety sheet"}},
        {"a reset starts over", [](auto& docs) { docs.Clear(); }, {}},
        {"a reload after the reset",
         [](auto& docs) {
             docs.Add(Document("Manual"));
             docs.Add(Document("Datasheet"));
         },
         {"Manual", "Datasheet"}},
    };
    for (const Step& step : steps) {
        step.change(viewModel.Documents());
        EXPECT_EQ(RowTitles(view), step.shown) << step.what;
        EXPECT_EQ(view.RowsModel()->rowCount(), step.shown.size()) << step.what;
    }
}

TEST_F(DetailViewsTest, DetailRowsFollowOnlyTheFirstViewModel) {
    ProductDetailsViewModel first;
    ProductDetailsViewModel second;
    QObject other;
    DetailRowsView view;
    // An unrelated object must not use up the view's single subscription; the rows still attach to
    // first afterwards.
    view.SetBindingContext(&other);
    EXPECT_FALSE(view.IsSubscribed()) << "a context of another kind is not followed";
    EXPECT_EQ(view.ViewModel(), nullptr);
    view.SetBindingContext(&first);
    view.SetBindingContext(&second);
    EXPECT_EQ(view.ViewModel(), &second) << "the busy box follows the binding context";
    // Both view models get a document, so a subscription to the wrong one, or to both, would show
    // in the titles. ViewModel() moves on to second while the rows stay with first.
    second.Documents().Add(Document("Second's"));
    first.Documents().Add(Document("First's"));
    EXPECT_EQ(RowTitles(view), QStringList{"First's"});
}

TEST_F(DetailViewsTest, ATappedLinkReportsItsRowsDocument) {
    ProductDetailsViewModel viewModel;
    DetailRowsView view;
    view.SetBindingContext(&viewModel);
    viewModel.Documents().Add(Document("Manual"));
    viewModel.Documents().Add(Document("Datasheet"));
    QSignalSpy taps(&view, &DetailRowsView::valueTapped);
    // With two rows, 1 is the last valid index, 2 is one past the end and -1 lies below the start.
    // Only the first of these taps may emit.
    view.tapValue(1);
    view.tapValue(2);
    view.tapValue(-1);
    ASSERT_EQ(taps.size(), 1) << "rows that are not shown report nothing";
    EXPECT_EQ(taps[0][0].value<DocumentEntry>(), Document("Datasheet"));
}

TEST_F(DetailViewsTest, AViewModelThatGoesFirstLeavesTheViewQuiet) {
    DetailRowsView view;
    {
        // The inner scope destroys the view model while the view lives on. The view must drop its
        // pointer to it, yet it keeps the rows already shown.
        ProductDetailsViewModel viewModel;
        view.SetBindingContext(&viewModel);
        viewModel.Documents().Add(Document("Manual"));
    }
    EXPECT_EQ(view.ViewModel(), nullptr);
    EXPECT_FALSE(view.IsLoading());
    EXPECT_EQ(RowTitles(view), QStringList{"Manual"});
    ProductDetailsViewModel later;
    // The subscription was spent on the destroyed view model, so a new context does not start
    // another one.
    view.SetBindingContext(&later);
    later.Documents().Add(Document("Later"));
    EXPECT_EQ(RowTitles(view), QStringList{"Manual"}) << "a view follows one view model in its life";
}

// --- category path

struct PathCase {
    const char* what;
    // -1 means that no entry is chosen.
    int index;
    toolkit::DeviceIdiom idiom;
    int orientation;
    int displayWidth;
    // What the fitting view should show. The expectation for the wrapping view is derived from
    // this in the test.
    QStringList shown;
};

TEST_F(DetailViewsTest, TheCategoryPathShowsTheEntryAtItsIndexFittedOnAnUprightPhone) {
    const QString dots = CategoryPathView::PlaceholderTexts[0];
    entries->Entries = {
        Entry(1110, 1000, 1100, "Fruit and vegetables|Fruit|Apples"),
        Entry(2073, 2063, 2073, "Garden|Seeds"),
        Entry(2083, 2063, 2083, "Outdoor lighting and lamps|Seeds"),
    };
    const int portrait = DeviceInfo::PortraitBit, landscape = DeviceInfo::LandscapeBit;
    const auto phone = toolkit::DeviceIdiom::Phone, tablet = toolkit::DeviceIdiom::Tablet;
    // At 10 per character the first path measures 200 + 50 + 60 = 310, so it fits 400 but not 300.
    // The shortened first name has 17 characters with its ellipsis, which brings the sum to 280.
    // At 200 the two lower names alone take 110, and the first name is left whole rather than cut
    // to a stub. In these cases just the first level is ever shortened.
    const std::vector<PathCase> cases{
        {"no entry", -1, phone, portrait, 320, {dots, dots, dots}},
        {"an index past the list", 3, phone, portrait, 320, {dots, dots, dots}},
        {"a path that fits", 0, phone, portrait, 400, {"Fruit and vegetables", "Fruit", "Apples"}},
        {"a path wider than the display", 0, phone, portrait, 300, {"Fruit and vegeta\u2026", "Fruit", "Apples"}},
        {"a tablet never shortens", 0, tablet, portrait, 300, {"Fruit and vegetables", "Fruit", "Apples"}},
        {"nor a phone on its side", 0, phone, landscape, 300, {"Fruit and vegetables", "Fruit", "Apples"}},
        {"a name that cannot be cut that far", 0, phone, portrait, 200, {"Fruit and vegetables", "Fruit", "Apples"}},
        {"a two-level path", 1, phone, portrait, 320, {"Garden", "Seeds", dots}},
        {"a fitted two-level path", 2, phone, portrait, 300, {"Outdoor lighting and la\u2026", "Seeds", dots}},
    };
    // Both views run through the same cases by way of their common base: ItemContentViewA shortens
    // names, ItemContentViewB never does.
    for (bool fits : {true, false}) {
        std::unique_ptr<CategoryPathView> view;
        if (fits)
            view = std::make_unique<ItemContentViewA>();
        else
            view = std::make_unique<ItemContentViewB>();
        for (const PathCase& c : cases) {
            // The fakes are set before the view is touched, because the labels are worked out from
            // the device as it is at that moment.
            idiom->Value = c.idiom;
            device->OrientationCode = c.orientation;
            device->DisplayWidth = c.displayWidth;
            // From a three-level entry each time, so that names left from it would show.
            view->SetEntryIndex(0);
            view->SetEntryIndex(c.index);
            // Neighbouring cases often share index 0 and differ only in the device, as with widths
            // 400 and 300. The explicit refresh makes the view fit again without relying on a
            // change of index.
            view->Refresh();
            const QStringList shown{view->FirstLevelText(), view->SecondLevelText(), view->ThirdLevelText()};
            if (fits) {
                EXPECT_EQ(shown, c.shown) << c.what;
            } else {
                // Starts from the fitted texts so that the placeholders stay, then puts the whole
                // names back. For index 2 the path has two parts, so levels 0 and 1 are
                // overwritten and the third keeps its dots. An index outside the list leaves all
                // three placeholders.
                QStringList unfitted = c.shown;
                if (c.index >= 0 && c.index < 3) {
                    const QStringList parts = entries->Entries[c.index].QueryText.split(QLatin1Char('|'));
                    for (int level = 0; level < parts.size(); ++level) unfitted[level] = parts[level];
                }
                EXPECT_EQ(shown, unfitted) << "the wrapping view never fits: " << c.what;
            }
        }
    }
}

TEST_F(DetailViewsTest, TheLabelsFollowTheIndexBinding) {
    entries->Entries = {Entry(1110, 1000, 1100, "Dairy|Milk|Whole milk")};
    ItemContentViewA view;
    QSignalSpy texts(&view, &CategoryPathView::LevelTextsChanged);
    view.SetEntryIndex(-1);
    EXPECT_EQ(texts.size(), 0) << "the default index again changes nothing";
    view.SetEntryIndex(0);
    // One signal covers all three labels; a signal per label would make this 3.
    EXPECT_EQ(texts.size(), 1);
    EXPECT_EQ(view.ThirdLevelText(), QStringLiteral("Whole milk"));
}

struct TapCase {
    const char* what;
    int index;
    int level;
    // Empty when the tap should give no request; title and root are then not compared.
    std::optional<QString> query;
    QString title;
    bool root;
};

TEST_F(DetailViewsTest, ALevelTapSearchesThatLevelsCategory) {
    entries->Entries = {
        Entry(1110, 1000, 1100, "Fruit and vegetables|Fruit|Apples"),
        Entry(2073, 2063, 2073, "Garden|Seeds"),
        Entry(9999, 1000, 1100, "@category=1100"),
    };
    // Each level searches a different id of the entry: for the first one, level 0 gives Level1Id
    // 1000, level 1 gives Level2Id 1100 and level 2 gives the entry's Id 1110. Both taps on the
    // entry under 2063 expect the root flag, also the one below the root. The last entry's path is
    // itself a query, and it serves unchanged as both query and title.
    const std::vector<TapCase> cases{
        {"first level", 0, 0, QStringLiteral("@category=1000"), QStringLiteral("Fruit and vegetables"), false},
        {"second level", 0, 1, QStringLiteral("@category=1100"), QStringLiteral("Fruit"), false},
        {"third level: the entry's own id", 0, 2, QStringLiteral("@category=1110"), QStringLiteral("Apples"), false},
        {"the product-range root", 1, 0, QStringLiteral("@category=2063"), QStringLiteral("Garden"), true},
        {"below the root", 1, 1, QStringLiteral("@category=2073"), QStringLiteral("Seeds"), true},
        {"a level the path lacks", 1, 2, std::nullopt, {}, false},
        {"the whole-category entry", 2, 0, QStringLiteral("@category=1100"), QStringLiteral("@category=1100"), false},
        {"nothing shown", -1, 0, std::nullopt, {}, false},
    };
    device->DisplayWidth = 300;  // the first entry is shown fitted; its titles are whole
    ItemContentViewA view;
    for (const TapCase& c : cases) {
        view.SetEntryIndex(c.index);
        const std::optional<SearchRequest> request = view.RequestForLevel(c.level);
        // Must abort rather than just record a failure, since the lines below dereference c.query
        // once a request exists.
        ASSERT_EQ(request.has_value(), c.query.has_value()) << c.what;
        if (!request) continue;
        EXPECT_EQ(request->Query, *c.query) << c.what;
        EXPECT_EQ(request->Title, c.title) << c.what;
        EXPECT_EQ(request->SearchType, 0) << c.what;
        EXPECT_EQ(request->IsCategoryRoot, c.root) << c.what;
    }
}

TEST_F(DetailViewsTest, ATapOpensTheEntryShownEvenAfterTheListChanged) {
    entries->Entries = {Entry(2073, 2063, 2073, "Garden|Seeds")};
    ItemContentViewB view;
    view.SetEntryIndex(0);
    // The list is loaded again (another region) before the tap.
    entries->Entries = {Entry(9999, 1000, 1100, "@category=1100")};
    const std::optional<SearchRequest> request = view.RequestForLevel(1);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Query, QStringLiteral("@category=2073")) << "id, title and tests from one entry";
    EXPECT_EQ(request->Title, QStringLiteral("Seeds"));
    EXPECT_TRUE(request->IsCategoryRoot);
}

TEST_F(DetailViewsTest, ATapPushesTheSearchPageOnThePageThatHoldsTheView) {
    entries->Entries = {Entry(1110, 1000, 1100, "Fruit and vegetables|Fruit|Apples")};
    auto* root = new toolkit::ui::ContentPage();
    toolkit::ui::NavigationPage navigation(root);
    navigation.SendAppearing();
    // The page as parent is what ties the view to a navigation stack. The loose view further down
    // has an entry but no parent, and so cannot push anything.
    auto* view = new ItemContentViewA(root);
    view->SetEntryIndex(0);

    testsupport::RunSync(view->OpenLevelAsync(1));
    ASSERT_EQ(services.Pages->Operations(), QStringList{"CreateProductSearchPage"});
    const auto request = services.Pages->Requests[0].Arguments[0].value<SearchRequest>();
    EXPECT_EQ(request.Query, QStringLiteral("@category=1100"));
    EXPECT_EQ(request.Title, QStringLiteral("Fruit"));
    ASSERT_EQ(navigation.NavigationStack().size(), 2);
    EXPECT_EQ(navigation.NavigationStack().last()->Title(), QStringLiteral("ProductSearchPage"));

    // Levels count from 0, so 2 is the last one and makes the second request. Level 3 adds none,
    // which is why the total stays at 2.
    testsupport::RunSync(view->OpenLevelAsync(2));
    testsupport::RunSync(view->OpenLevelAsync(3));
    EXPECT_EQ(services.Pages->Requests.size(), 2) << "a level that does not exist opens nothing";

    ItemContentViewA loose;
    loose.SetEntryIndex(0);
    testsupport::RunSync(loose.OpenLevelAsync(0));
    EXPECT_EQ(services.Pages->Requests.size(), 2) << "a view on no page opens nothing";
}

// --- variant grid

QStringList GridNames(const VariantGridModel& grid) {
    QStringList names;
    for (int row = 0; row < grid.Rows(); ++row) names.append(grid.CellText(row, 0));
    return names;
}

// Dereferences each product, so it suits collections without null entries only; the test that adds
// a null counts rows instead.
QStringList CollectionNames(const ProductDetailsViewModel::ProductCollection& products) {
    QStringList names;
    for (const auto& product : products) names.append(product->Name);
    return names;
}

TEST_F(DetailViewsTest, TheVariantGridMatchesTheCollectionThroughEveryChange) {
    ProductDetailsViewModel viewModel;
    const auto current = Variant(1, "Oats 500 g", {{"Weight", "500"}, {"Pack", "1"}});
    viewModel.SetProduct(current);
    KeyValueGridView view;
    view.SetBindingContext(&viewModel);
    VariantGridModel& grid = *view.Grid();
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto& variants = viewModel.RelatedProducts();

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // Each step starts from the result of the one before. By id the collection goes 1, then 1 2,
    // then 1 3 2 after the insert, 3 2 after the removal, 4 2 after the replacement, 2 4 after the
    // move, empty after the reset and 1 2 at the end. The grid has to track every one of these,
    // unlike the document rows, which ignore removals and replacements.
    const std::vector<Step> steps{
        {"first add", [&] { variants.Add(current); }},
        {"more adds",
         [&] {
             variants.Add(Variant(2, "Oats 1 kg", {{"Weight", "1000"}, {"Pack", "1"}}));
         }},
        {"an insert in the middle",
         [&] {
             variants.Insert(1, Variant(3, "Oats 2 kg", {{"Weight", "2000"}}));
         }},
        {"one removal", [&] { variants.RemoveAt(0); }},
        {"a replacement",
         [&] {
             variants.Set(0, Variant(4, "Oats 250 g", {{"Weight", "250"}}));
         }},
        {"a move", [&] { variants.Move(0, 1); }},
        {"a reset", [&] { variants.Clear(); }},
        {"added again",
         [&] {
             variants.Add(current);
             variants.Add(Variant(2, "Oats 1 kg", {{"Weight", "1000"}, {"Pack", "1"}}));
         }},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(GridNames(grid), CollectionNames(variants)) << step.what;
        // Highlighting goes by product id. Between the removal of product 1 and its return no row
        // may be highlighted, so a mark that stuck to a row number would fail here.
        for (int row = 0; row < grid.Rows(); ++row)
            EXPECT_EQ(grid.IsHighlighted(row), grid.ProductAt(row)->Id == current->Id) << step.what << " row " << row;
    }
    // The empty first heading stands over the name column. Row 1 is "Oats 1 kg", the second
    // product added after the reset.
    EXPECT_EQ(grid.Header(), (QStringList{"", "Weight", "Pack"}));
    EXPECT_EQ(grid.CellText(1, 1), QStringLiteral("1000 g"));
    EXPECT_EQ(grid.CellText(1, 2), QStringLiteral("1 g"));
}

TEST_F(DetailViewsTest, MissingAttributesGiveEmptyCellsAndSurplusOnesAreLeftOut) {
    ProductDetailsViewModel viewModel;
    // This product sets the columns: name, Volume and Colour. The variants below do not, although
    // the first has fewer labels and the second has more.
    viewModel.SetProduct(Variant(1, "Paint 1 l", {{"Volume", "1"}, {"Colour", "white"}}, "l"));
    KeyValueGridView view;
    view.SetBindingContext(&viewModel);
    auto& variants = viewModel.RelatedProducts();
    variants.Add(Variant(5, "Paint 3 l", {{"Volume", "3"}}, "l"));
    variants.Add(Variant(6, "Paint 5 l", {{"Volume", "5"}, {"Colour", "grey"}, {"Gloss", "matt"}}, "l"));
    // The collection now holds three entries but the grid shows two rows, so row numbers and
    // collection indexes need not agree when a null is present.
    variants.Add(nullptr);
    const VariantGridModel& grid = *view.Grid();
    ASSERT_EQ(grid.columnCount(), 3);
    ASSERT_EQ(grid.Rows(), 2) << "a missing product shows no row";
    EXPECT_EQ(grid.Header(), (QStringList{"", "Volume", "Colour"}));
    // Row 0 is the 3 l paint without a Colour, so its cell is empty instead of showing a bare
    // unit. In row 1 the Gloss label has no column and is dropped.
    EXPECT_EQ(grid.data(grid.index(0, 2)).toString(), QString());
    EXPECT_EQ(grid.data(grid.index(1, 2)).toString(), QStringLiteral("grey l"));
    EXPECT_EQ(grid.data(grid.index(1, 0)).toString(), QStringLiteral("Paint 5 l"));
    EXPECT_EQ(grid.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Volume"));
    EXPECT_FALSE(grid.data(grid.index(0, 0), VariantGridModel::HighlightedRole).toBool());
}

TEST_F(DetailViewsTest, TheGridFollowsOnlyItsFirstViewModelAndReportsTappedRows) {
    ProductDetailsViewModel first;
    ProductDetailsViewModel second;
    first.SetProduct(Variant(1, "Oats", {{"Weight", "500"}}));
    KeyValueGridView view;
    view.SetBindingContext(&first);
    view.SetBindingContext(&second);
    // The second view model changes first, so "Rye" would appear ahead of "Barley" if the grid had
    // switched over.
    second.RelatedProducts().Add(Variant(8, "Rye", {{"Weight", "750"}}));
    first.RelatedProducts().Add(Variant(9, "Barley", {{"Weight", "600"}}));
    ASSERT_EQ(GridNames(*view.Grid()), QStringList{"Barley"});

    QSignalSpy taps(&view, &KeyValueGridView::itemTapped);
    view.tapRow(0);
    view.tapRow(1);
    ASSERT_EQ(taps.size(), 1);
    // The signal carries the product itself, not its row. Row 1 is past the single row shown and
    // emits nothing.
    EXPECT_EQ(taps[0][0].value<Product>().Id, 9);
}

// --- video

TEST(VideoPlayerTest, AnAddressIsLoadedWhenItIsNewAndNotEmpty) {
    struct Step {
        const char* source;
        bool loads;
        const char* current;
    };
    // An empty source is ignored and leaves the current address as it was. Going back to a.mp4
    // after b.mp4 loads again, because the comparison is with the current address alone and not
    // with earlier ones.
    const std::vector<Step> steps{
        {"https://example.com/a.mp4", true, "https://example.com/a.mp4"},
        {"https://example.com/a.mp4", false, "https://example.com/a.mp4"},
        {"", false, "https://example.com/a.mp4"},
        {"https://example.com/b.mp4", true, "https://example.com/b.mp4"},
        {"https://example.com/a.mp4", true, "https://example.com/a.mp4"},
    };
    VideoPlayer player;
    QSignalSpy loads(&player, &VideoPlayer::CurrentVideoAddressChanged);
    for (const Step& step : steps) {
        const QString source = QString::fromUtf8(step.source);
        // Has to be asked before SetVideoSource: once the address is current, the same question
        // would give false.
        EXPECT_EQ(VideoPlayer::ShouldLoad(player.CurrentVideoAddress(), source), step.loads) << step.source;
        const int before = loads.size();
        player.SetVideoSource(source);
        EXPECT_EQ(loads.size() - before, step.loads ? 1 : 0) << step.source;
        EXPECT_EQ(player.CurrentVideoAddress(), QString::fromUtf8(step.current)) << step.source;
    }
}

TEST(VideoPlayerTest, OnlyWebAddressesArePlayed) {
    struct Case {
        const char* address;
        bool played;
    };
    const std::vector<Case> cases{
        {"https://example.com/video.mp4", true},
        {"http://example.com/v", true},
        {"HTTPS://example.com/v", true},
        {"file:///etc/passwd", false},
        {"ftp://example.com/v", false},
        {"http://", false},
        {"not an address", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VideoPlayer::IsPlayableAddress(QString::fromUtf8(c.address)), c.played) << c.address;
        // A fresh player for each case keeps an earlier address from lingering in PlayerSource.
        VideoPlayer player;
        player.SetVideoSource(QString::fromUtf8(c.address));
        EXPECT_EQ(player.PlayerSource().isEmpty(), !c.played) << c.address;
        // The empty address is skipped because it is never loaded, so there is no failed video to
        // report.
        if (*c.address && !c.played) {
            EXPECT_TRUE(player.ShowsUnavailableText()) << c.address;
        }
    }
}

TEST(VideoPlayerTest, AFailedPlaybackShowsTheTextUntilTheNextAddress) {
    VideoPlayer player;
    player.SetVideoSource(QStringLiteral("https://example.com/a.mp4"));
    player.reportPlaybackFailure();
    EXPECT_FALSE(player.PlaysHere());
    EXPECT_TRUE(player.ShowsUnavailableText());
    player.SetVideoSource(QStringLiteral("https://example.com/b.mp4"));
    // Compared with CanPlayVideoHere() and not with true, so the check holds whether or not video
    // can play where the test runs. What matters is that the earlier failure no longer counts.
    EXPECT_EQ(player.PlaysHere(), VideoPlayer::CanPlayVideoHere()) << "a new address gets its own try";
}

}  // namespace
