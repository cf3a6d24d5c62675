/*
 * Puts the product details page on a navigation stack with a scripted product service and a
 * scripted loader, and checks its loading, retry, stock, category path, styles and scrolling. A
 * test sets the service's reply or the loader's mode first, because the page starts its load by
 * itself, then pushes the page and waits for the load to end. The loader's mode, count and gate
 * are static and shared by all loaders, so they are set afresh for each test. Where nothing is
 * expected to happen, the event loop runs for a short while before the check.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QtTest/QTest>
#include <memory>
#include <stdexcept>

#include "app/pages/PageFactory.h"
#include "app/pages/ProductDetailsPage.h"
#include "app/pages/ProductPageLook.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/ProductSheetViewModel.h"
#include "core/entities/CategoryEntry.h"
#include "core/entities/DataRecord10.h"
#include "core/entities/ProductStoreData.h"
#include "core/entities/SearchRequest.h"
#include "core/services/CategoryEntryList.h"
#include "tests/pages/ProductPageTestBase.h"
#include "tests/pages/ScriptedLoader.h"
#include "tests/support/QmlHarness.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/text/Format.h"
#include "toolkit/ui/Completion.h"
#include "toolkit/ui/ContentPage.h"

namespace {

using namespace brevinkart;
using pagetests::MakeProduct;
using pagetests::ScriptedLoader;
using testsupport::RunSync;
using testsupport::WaitUntil;

// Larger than 2147483647, so an id passed through a signed 32-bit integer would come out wrong.
constexpr qint64 kProductId = 4100000421;

class ProductDetailsPageTest : public pagetests::ProductPageTestBase {
protected:
    void SetUp() override {
        ProductPageTestBase::SetUp();
        // Puts the scripted loader behind the type the page asks for, so each loader the page
        // makes is counted in Made and answers as Mode says.
        services.RegisterType<ProductSheetViewModel, ScriptedLoader>();
        ScriptedLoader::Mode = ScriptedLoader::Answer::FromService;
        ScriptedLoader::Made = 0;
        // The gate for a held load: in Held mode a load waits until the test sets a result here.
        ScriptedLoader::Hold = std::make_unique<toolkit::ui::Completion<bool>>();
        auto item = MakeProduct(kProductId, QStringLiteral("Oat drink"), {std::pair{4, 0}});
        item->Info6 = QStringLiteral(
            "Made from Swedish oats. Keep cold after opening. Shake before use. "
            "Best served chilled with breakfast or in coffee.");
        item->Info13 = QJsonArray{QStringLiteral("https://video.example/a.mp4")};
        product.Api->ProductReply = item;
    }
    void TearDown() override {
        // Hold is static and would outlive the test, so it is dropped here while the services
        // still exist.
        ScriptedLoader::Hold.reset();
        ProductPageTestBase::TearDown();
    }

    // Looks among the descendants of the page's content; the content item itself is not found. A
    // missing name is reported here and null is returned, since a function with a result cannot
    // use ASSERT.
    QQuickItem* Named(ProductDetailsPage& page, const char* name) {
        auto* item = page.Content()->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
};

TEST_F(ProductDetailsPageTest, TheContentShowsOnlyAfterALoadWithProductAndDetails) {
    struct Case {
        const char* load;
        ScriptedLoader::Answer answer;
        bool contentShown;
        bool copied;
        int alertsShown;
    };
    // The cases part a load that answers false, which leaves the loading view up without a word,
    // from one that claims success but brings no product, which counts as a failure and raises the
    // alert.
    const Case cases[] = {
        {"answers false", ScriptedLoader::Answer::False, false, false, 0},
        {"answers true with the product", ScriptedLoader::Answer::FromService, true, true, 0},
        {"answers true without product", ScriptedLoader::Answer::TrueWithoutProduct, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load);
        ScriptedLoader::Mode = c.answer;
        // The presenter keeps its requests over all rounds, so each round compares the growth and
        // not the total.
        const size_t alertsBefore = alerts.Requests().size();
        auto* page = new ProductDetailsPage(kProductId);
        Push(page);
        if (c.alertsShown > 0) {
            ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
        }
        // Runs for the cases without an alert too, so that an alert that should not come has time
        // to appear.
        testsupport::SpinEventLoop(std::chrono::milliseconds(20));

        EXPECT_EQ(alerts.Requests().size() - alertsBefore, size_t(c.alertsShown));
        EXPECT_EQ(Named(*page, "ContentStack")->isVisible(), c.contentShown);
        EXPECT_EQ(Named(*page, "LoadingView")->isVisible(), !c.contentShown);
        ProductDetailsViewModel& viewModel = *page->ViewModel();
        EXPECT_EQ(viewModel.Product() != nullptr, c.copied);
        EXPECT_EQ(viewModel.IsLoaded(), c.copied);
        EXPECT_EQ(viewModel.HasDetailValue(), c.copied);
        // With an alert open, dismissing it makes the page leave by itself, and a pop here would
        // be one too many. Otherwise the page is still there and has to be popped.
        if (alerts.PendingCount() > 0)
            alerts.Cancel();  // goes back
        else
            RunSync(Navigation->PopAsync(false));
        ASSERT_TRUE(WaitUntil([&] { return StackTitles() == QStringList{"root"}; }));
    }
}

TEST_F(ProductDetailsPageTest, RetryLoadsWithANewLoaderAndALoadIsNotStartedTwice) {
    product.Api->Failure = std::make_exception_ptr(std::runtime_error("service down"));
    auto* page = new ProductDetailsPage(kProductId);
    Push(page);
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    // Kept for comparing its address only; the retry puts another loader in its place.
    ProductSheetViewModel* first = page->Loader();
    EXPECT_EQ(ScriptedLoader::Made, 1);

    // The retry's load waits; a second Load meanwhile makes no loader and asks for nothing.
    product.Api->Failure = nullptr;
    // Set before the alert is answered, because accepting it makes the next loader at once or soon
    // after.
    ScriptedLoader::Mode = ScriptedLoader::Answer::Held;
    alerts.Accept();
    ASSERT_TRUE(WaitUntil([&] { return ScriptedLoader::Made == 2; }));
    EXPECT_NE(page->Loader(), first);
    // This load must end at once while the other one still waits for Hold; if it joined that wait,
    // it could not finish here.
    RunSync(page->Load());
    EXPECT_EQ(ScriptedLoader::Made, 2);

    ScriptedLoader::Mode = ScriptedLoader::Answer::FromService;
    // Ends the held load with false, so the page has no product but is free to load again. The
    // count then runs 1 for the first load, 2 for the held retry and 3 for the load below.
    ScriptedLoader::Hold->SetResult(false);
    testsupport::SpinEventLoop(std::chrono::milliseconds(20));
    RunSync(page->Load());
    EXPECT_EQ(ScriptedLoader::Made, 3);
    EXPECT_TRUE(Named(*page, "ContentStack")->isVisible());
    EXPECT_EQ(page->ViewModel()->Title(), QStringLiteral("Oat drink"));
}

TEST_F(ProductDetailsPageTest, DismissingTheAlertLeavesThePage) {
    product.Api->Failure = std::make_exception_ptr(std::runtime_error("service down"));
    Push(new ProductDetailsPage(kProductId));
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    alerts.Cancel();
    // The test pops nothing itself; the page has to leave the stack in answer to the dismissal.
    EXPECT_TRUE(WaitUntil([&] { return StackTitles() == QStringList{"root"}; }));
}

TEST_F(ProductDetailsPageTest, TheDescriptionHeaderSwitchesBetweenCollapsedAndExpanded) {
    auto* page = new ProductDetailsPage(kProductId);
    Push(page);
    QQuickItem* container = Named(*page, "DescriptionContainer");
    QQuickItem* label = Named(*page, "DescriptionLabel");
    QQuickItem* arrow = Named(*page, "DescriptionToggleImage");
    struct State {
        bool expanded;
        int wrapMode;
        QUrl arrow;
    };
    // In Qt Quick wrap mode 0 keeps the text on one line and 1 breaks it between words.
    const State collapsed{false, 0, ProductPageLook::CollapsedArrow()};
    const State expanded{true, 1, ProductPageLook::ExpandedArrow()};
    // The toggle stands at the end of the round, so the first round checks the state the page
    // opens in, and the later ones see one toggle each.
    for (const State& expected : {collapsed, expanded, collapsed}) {
        SCOPED_TRACE(expected.expanded ? "expanded" : "collapsed");
        EXPECT_EQ(page->IsDescriptionExpanded(), expected.expanded);
        EXPECT_EQ(label->property("wrapMode").toInt(), expected.wrapMode);
        EXPECT_EQ(arrow->property("source").toUrl(), expected.arrow);
        // Expanded, the block is as high as its texts; collapsed, 100.
        const double natural = container->childItems().at(0)->implicitHeight() + 20;
        EXPECT_EQ(container->height(), expected.expanded ? natural : 100.0);
        page->ToggleDescription();
    }
}

TEST_F(ProductDetailsPageTest, ARelatedProductReplacesThePageAndASecondTapWhileItOpensDoesNothing) {
    auto* page = new ProductDetailsPage(kProductId);
    Push(page);
    services.Pages->Requests.clear();
    // The variant holds a copy of the product, so it stays valid after the temporary from
    // MakeProduct is gone.
    const QVariant related = QVariant::fromValue(*MakeProduct(4100000428, QStringLiteral("Oat drink, 1 l")));

    // Both calls start before the event loop runs again, so the second one arrives while the first
    // is still opening its page.
    toolkit::FireAndForget(page->OnRelatedProductTappedAsync(related));
    toolkit::FireAndForget(page->OnRelatedProductTappedAsync(related));
    // Two entries mean that the new page replaced the old one; stacked on top it would make three.
    // The old page would read "Oat drink" here, so the title tells them apart.
    ASSERT_TRUE(WaitUntil([&] { return StackTitles() == QStringList{"root", "ProductDetailsPage"}; }));
    ASSERT_EQ(services.Pages->Requests.size(), 1);
    EXPECT_EQ(services.Pages->Requests[0].Arguments, QVariantList{qint64(4100000428)});
}

TEST_F(ProductDetailsPageTest, ThePageViewCarriesTheProductIdAndTheViewTreeShowsTheProduct) {
    auto* page = new ProductDetailsPage(kProductId);
    Push(page);
    testsupport::SpinEventLoop(std::chrono::milliseconds(20));
    ASSERT_FALSE(services.Analytics->Pages.isEmpty());
    EXPECT_EQ(services.Analytics->Pages.last().Name, ProductDetailsPage::AnalyticsPageName);
    EXPECT_EQ(services.Analytics->Pages.last().Properties,
              (QMap<QString, QString>{{ProductDetailsPage::ProductIdKey, QString::number(kProductId)}}));

    EXPECT_EQ(page->Title(), QStringLiteral("Oat drink"));
    EXPECT_EQ(Named(*page, "PriceLabel")->property("text").toString(), page->ViewModel()->PriceText());
    // Without this, an empty label and an empty price would match each other in the line above.
    EXPECT_FALSE(page->ViewModel()->PriceText().isEmpty());
    // This test sets up no store, so the headline has to say that there is none.
    EXPECT_EQ(Named(*page, "InfoHeadline")->property("text").toString(), StringResources::NoStoreForStockText());
    EXPECT_EQ(Named(*page, "DescriptionLabel")->property("text").toString(), QStringLiteral("Kitchen > Drinks"));
    // Reviews and videos are there; the texts section is not.
    EXPECT_FALSE(Named(*page, "SectionLink1")->isVisible());
    EXPECT_TRUE(Named(*page, "SectionLink2")->isVisible());
    EXPECT_TRUE(Named(*page, "SectionLink7")->isVisible());
}

// The busy indicator turns only while the page waits for its product: a product that is there
// when the page is made shows at once, without one.
TEST_F(ProductDetailsPageTest, TheBusyIndicatorIsMadeOnlyWhileThePageWaits) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "the load waits" : "the product is there at once");
        ScriptedLoader::Mode = held ? ScriptedLoader::Answer::Held : ScriptedLoader::Answer::FromService;
        auto* page = new ProductDetailsPage(kProductId);
        Push(page);
        QQuickItem* loading = Named(*page, "LoadingView");
        // The view's only child is the place of the indicator until one is made.
        EXPECT_EQ(loading->findChildren<QQuickItem*>().size() > 1, held);
        EXPECT_EQ(loading->isVisible(), held);
        EXPECT_EQ(Named(*page, "ContentStack")->isVisible(), !held);
        // Lets the waiting load finish before its page is popped and deleted.
        if (held) ScriptedLoader::Hold->SetResult(false);
        RunSync(Navigation->PopAsync(false));
        // A popped page is deleted through a posted event. Sending it now removes the page before
        // the next round makes its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The first screen's texts and the add button take the values of the application's named styles.
TEST_F(ProductDetailsPageTest, TheFirstScreenTakesTheNamedStyles) {
    auto* page = new ProductDetailsPage(kProductId);
    Push(page);
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded(); }));
    struct Case {
        const char* element;
        const char* style;
        const char* property;
        bool bold;
    };
    // Each row compares one property of one element with the setter of that name in the style. The
    // headline takes the body style's font but makes it bold, so its row asks for bold on top of
    // the style's value.
    const Case cases[] = {
        {"PriceLabel", "PriceTextStyle", "color", false},
        {"PriceLabel", "PriceTextStyle", "font", false},
        {"SecondPriceLabel", "SecondPriceTextStyle", "font", false},
        {"PriceNote", "PriceNoteTextStyle", "color", false},
        {"InfoHeadline", "BodyTextStyle", "font", true},
        {"StatusText", "BodyTextStyle", "font", false},
        {"InfoValueLabel", "BodyTextStyle", "color", false},
        {"AddToListButtonText", "ActionButtonStyle", "textColor", false},
        {"AddToListButtonText", "ActionButtonStyle", "backgroundColor", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.property);
        // Stays invalid when the style has no setter of that name, and the assertion below then
        // stops the test. Comparing against an invalid value could pass by both sides being
        // defaults.
        QVariant expected;
        for (const auto& [property, value] : application.Resources().GetStyle(QString::fromLatin1(c.style)).Setters())
            if (property == QLatin1String(c.property)) expected = value;
        ASSERT_TRUE(expected.isValid());
        const QVariant shown = Named(*page, c.element)->property(c.property);
        // Fonts are compared by size, weight and slant only; other attributes may differ without
        // failing the test. Every property that is not a font is compared as a colour.
        if (expected.metaType() == QMetaType::fromType<QFont>()) {
            QFont font = expected.value<QFont>();
            if (c.bold) font.setBold(true);
            EXPECT_EQ(shown.value<QFont>().pixelSize(), font.pixelSize());
            EXPECT_EQ(shown.value<QFont>().bold(), font.bold());
            EXPECT_EQ(shown.value<QFont>().italic(), font.italic());
        } else {
            EXPECT_EQ(shown.value<QColor>(), expected.value<QColor>());
        }
    }
}

TEST_F(ProductDetailsPageTest, TheProductPageByIdIsThisPageWithItsLoader) {
    // The real factory, not the recording one the services hold, so what it builds can be pushed
    // and inspected.
    PageFactory factory;
    const CreatedPage<ProductSheetViewModel> created = factory.CreateProductPage(kProductId);
    ASSERT_NE(created.Page, nullptr);
    Push(created.Page);
    auto* page = qobject_cast<ProductDetailsPage*>(created.Page);
    ASSERT_NE(page, nullptr);
    // Must be the very same object: a caller that works on the returned view model then works on
    // the loader the page uses.
    EXPECT_EQ(created.ViewModel, page->Loader());
    EXPECT_EQ(page->ProductId(), kProductId);
}

// The category list of a sample tree: Food > Dairy > Milk, the last a product list whose query is
// its search, as the web service sends it.
class ListedCategories : public CategoryEntryList {
public:
    ListedCategories() {
        // The level ids name the entries above and including this one: Milk has level one 1000,
        // Food, and level two 1100, Dairy. A query is set for kind 3 alone, so Food and Dairy
        // carry none.
        const auto entry = [](int id, int kind, const char* name, int level1, int level2) {
            CategoryEntry e;
            e.Id = id;
            e.Kind = kind;
            e.Name = QString::fromLatin1(name);
            e.Level1Id = level1;
            e.Level2Id = level2;
            if (kind == 3) e.QueryText = QStringLiteral("@category=%1").arg(id);
            return e;
        };
        entries = {entry(1000, 1, "Food", 1000, 0), entry(1100, 1, "Dairy", 1000, 1100),
                   entry(1110, 3, "Milk", 1000, 1100)};
    }
    int Count() const override { return entries.size(); }
    std::optional<CategoryEntry> EntryAt(int index) const override {
        // An index outside the list, including the -1 that stands for a category not found, gives
        // no entry instead of a crash.
        if (index < 0 || index >= entries.size()) return std::nullopt;
        return entries.at(index);
    }
    QList<CategoryEntry> entries;
};

// The path names the product's levels from the category list; a tap on a level opens that
// category; a product whose category the list does not have shows no path.
TEST_F(ProductDetailsPageTest, TheCategoryPathNamesTheProductsLevelsAndOpensThem) {
    // Registered before the first page is made, so both rounds find their categories in it.
    services.Register<CategoryEntryList>(std::make_shared<ListedCategories>());
    for (const int category : {1110, 4242}) {
        SCOPED_TRACE(category);
        // Each load takes the reply the service holds.
        product.Api->ProductReply = MakeProduct(kProductId, QStringLiteral("Oat drink"));
        // The product's category: 1110 is Milk, the third entry and so index 2, while 4242 is in
        // no entry.
        product.Api->ProductReply->Number2 = category;
        auto* page = new ProductDetailsPage(kProductId);
        Push(page);
        ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded(); }));
        QQuickItem* path = Named(*page, "ItemContentView");
        if (category == 4242) {
            // The path must stay hidden, so the event loop runs first in case it would show late.
            testsupport::SpinEventLoop(std::chrono::milliseconds(20));
            EXPECT_EQ(page->ViewModel()->CategoryEntryIndex(), -1);
            EXPECT_FALSE(path->isVisible());
        } else {
            ASSERT_TRUE(WaitUntil([&] { return path->isVisible(); }));
            EXPECT_EQ(page->ViewModel()->CategoryEntryIndex(), 2);
            EXPECT_EQ(
                (QStringList{path->property("firstLevelText").toString(), path->property("secondLevelText").toString(),
                             path->property("thirdLevelText").toString()}),
                (QStringList{"Food", "Dairy", "Milk"}));
            services.Pages->Requests.clear();
            // Levels count from 0, so 1 is Dairy. Its entry has no query of its own, so the search
            // "@category=1100" has to be made from its id.
            QMetaObject::invokeMethod(path, "tapLevel", Q_ARG(int, 1));
            ASSERT_TRUE(WaitUntil([&] { return !services.Pages->Requests.isEmpty(); }));
            EXPECT_EQ(services.Pages->Requests[0].Operation, QStringLiteral("CreateProductSearchPage"));
            const auto request = services.Pages->Requests[0].Arguments.value(0).value<SearchRequest>();
            EXPECT_EQ(request.Query, QStringLiteral("@category=1100"));
            EXPECT_EQ(request.Title, QStringLiteral("Dairy"));
        }
        // The tap may have put a search page on top, so a single pop might not reach the root in
        // both rounds.
        RunSync(Navigation->PopToRootAsync(false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The stock of the store the customer chose (not the nearest one) is fetched when the page first
// appears; a fetch that fails says there is no stock information, hides the availability line,
// and is made again when the page next appears.
TEST_F(ProductDetailsPageTest, TheChosenStoresStockShowsAndAFailedFetchIsMadeAgain) {
    // Store 7 is the nearest and 203 the chosen one, so the number at the end of each recorded
    // call shows which of them the page used.
    product.AddStore(7, QStringLiteral("Brevinkart Dalnas"));
    product.AddStore(203, QStringLiteral("Brevinkart Lund"));
    product.StoreNearest(7);
    product.StoreChosen(203);
    product.Api->StoreData = nullptr;  // no answer: the fetch fails
    auto* page = new ProductDetailsPage(kProductId);
    Push(page);
    const QString fetch = QStringLiteral("GetProductStoreDataAAsync %1 203").arg(kProductId);
    // The stand-in answers at once, so the load has ended before the page first appears: both
    // ask for the stock (the load's ask has failed by then).
    ASSERT_TRUE(WaitUntil([&] { return product.Api->Calls.count(fetch) >= 1; }));
    testsupport::SpinEventLoop(std::chrono::milliseconds(20));
    // Taken after things have settled; the checks below count from this number, whatever it was.
    const qsizetype asked = product.Api->Calls.count(fetch);
    EXPECT_TRUE(product.Api->Calls.contains(QStringLiteral("GetProductAsync %1 203").arg(kProductId)));
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->StatusText() == StringResources::StatusText4(); }));
    EXPECT_EQ(Named(*page, "InfoHeadline")->property("text").toString(),
              toolkit::Format(StringResources::InStockAtStoreFormat(), QStringLiteral("Brevinkart Lund")));
    EXPECT_EQ(Named(*page, "StatusText")->property("text").toString(), StringResources::StatusText4());
    EXPECT_FALSE(Named(*page, "AvailabilityRow")->isVisible()) << "a caption with nothing after it";

    auto data = std::make_shared<ProductStoreData>();
    auto entry = std::make_shared<DataRecord10>();
    entry->Info1 = QStringLiteral("Aisle 4");
    entry->Number1 = 12;
    data->Entries = {entry};
    data->Status = 1;
    product.Api->StoreData = data;
    // Leaving and coming back without a page in between. The last fetch failed, so this appearance
    // has to ask once more.
    page->SendDisappearing();
    page->SendAppearing();
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->StatusText() == StringResources::StatusText1(); }));
    EXPECT_EQ(product.Api->Calls.count(fetch), asked + 1);
    EXPECT_EQ(Named(*page, "InfoValueLabel")->property("text").toString(), QStringLiteral("Aisle 4"));
    EXPECT_TRUE(Named(*page, "AvailabilityRow")->isVisible());

    // The second return finds stock for the chosen store already there, so the count must stay at
    // one more than before.
    page->SendDisappearing();
    page->SendAppearing();
    testsupport::SpinEventLoop(std::chrono::milliseconds(20));
    EXPECT_EQ(product.Api->Calls.count(fetch), asked + 1) << "the stock shown is that store's already";
}

// Both of the product's document lists, each untitled document under its list's default title.
TEST_F(ProductDetailsPageTest, BothDocumentListsAreShown) {
    // One list has a single untitled document, the other an untitled and a titled one. The titles
    // then come out as the first default, the second default and "Assembly", which also fixes that
    // the Info12 documents come first.
    product.Api->ProductReply->Info12 = QJsonArray{QJsonObject{
        {QStringLiteral("Title"), QString()}, {QStringLiteral("Address"), QStringLiteral("documents/1-sheet.pdf")}}};
    product.Api->ProductReply->Info10 =
        QJsonArray{QJsonObject{{QStringLiteral("Title"), QString()},
                               {QStringLiteral("Address"), QStringLiteral("documents/1-instructions.pdf")}},
                   QJsonObject{{QStringLiteral("Title"), QStringLiteral("Assembly")},
                               {QStringLiteral("Address"), QStringLiteral("documents/1-assembly.pdf")}}};
    auto* page = new ProductDetailsPage(kProductId);
    Push(page);
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded(); }));
    QStringList titles;
    for (int i = 0; i < page->ViewModel()->Documents().Count(); ++i)
        titles.append(page->ViewModel()->Documents()[i].Title);
    EXPECT_EQ(titles, (QStringList{StringResources::DocumentDefaultTitleA(), StringResources::DocumentDefaultTitleB(),
                                   QStringLiteral("Assembly")}));
    EXPECT_TRUE(Named(*page, "KeyValueCard")->isVisible());
}

// The add button adds the product to the current list, then says so in a toast.
TEST_F(ProductDetailsPageTest, AddingShowsTheAddedToastWithTheProductsName) {
    auto* page = new ProductDetailsPage(kProductId);
    Push(page);
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded(); }));
    // Emits the button's signal directly, so the test does not depend on where the button lies on
    // the page.
    QMetaObject::invokeMethod(Named(*page, "AddToListButtonText"), "clicked");
    ASSERT_TRUE(WaitUntil([&] { return !toasts->Toasts.isEmpty(); }));
    ASSERT_EQ(product.Lists->calls.size(), 1);
    // The entry must carry the product of this page, not just any entry.
    EXPECT_EQ(product.Lists->calls[0].entry->Product->Id, kProductId);
    EXPECT_EQ(toasts->Toasts[0].Title, QStringLiteral("Oat drink"));
    EXPECT_EQ(toasts->Toasts[0].Text, StringResources::ProductActionToastText());
}

// A finger drawn over the page scrolls it from wherever it starts, a link row included, and a drag
// that starts on a link row opens nothing; a tap on the row opens its section.
TEST_F(ProductDetailsPageTest, ADragScrollsThePageFromAnyPointAndATapOpensTheLinkItTouches) {
    // Mouse events need a window, so the navigation page is shown in one here.
    testsupport::QmlHarness harness;
    harness.Show(Navigation.get());
    QQuickWindow& window = harness.Window();
    // Twelve copies of the description, which give the page enough text to scroll once it is
    // expanded.
    product.Api->ProductReply->Info6 = product.Api->ProductReply->Info6.repeated(12);
    // Five link rows: the first stands well above the bottom once the page is at its end.
    product.Api->ProductReply->HasSectionA = true;
    product.Api->ProductReply->HasSectionB = true;
    product.Api->ProductReply->HasSectionC = true;
    auto* page = new ProductDetailsPage(kProductId);
    Push(page);
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded(); }));
    page->ToggleDescription();  // its long text makes the page taller than the phone
    // On screen, what lies below the first screen is built after the page's first frame.
    ASSERT_TRUE(WaitUntil([&] { return page->Content()->findChild<QQuickItem*>(QStringLiteral("SectionLinks")); }));
    harness.Grab();
    // The flickable that moves the page: the view tree's root, or the one a scroll view holds.
    QQuickItem* scroll = page->Content();
    if (!scroll->inherits("QQuickFlickable")) scroll = scroll->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(scroll && scroll->inherits("QQuickFlickable"));
    // More than 200 units of travel, so the drag of 200 below cannot be cut short by the end of
    // the page.
    ASSERT_GT(scroll->property("contentHeight").toDouble(), scroll->height() + 200);
    const auto contentY = [&] { return scroll->property("contentY").toDouble(); };
    // The page may go on gliding after the release; positions are read only when it has stopped.
    const auto settled = [&] { return WaitUntil([&] { return !scroll->property("moving").toBool(); }); };
    // Gives the item's centre in window coordinates at the moment of the call, so it has to be
    // asked again after each scroll.
    const auto middleOf = [&](const char* name) {
        QQuickItem* item = Named(*page, name);
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    };
    // Moves in twelve small steps like a finger, so the flickable can recognise a drag and take it
    // over from the item under the press. For a drag of -200, step 6 stands at -100 and step 12 at
    // the full distance.
    const auto drag = [&](QPoint from, QPoint by) {
        QTest::mousePress(&window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 12; ++step) QTest::mouseMove(&window, from + by * step / 12, 16);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, from + by, 16);
    };
    // Drops what was recorded while the page opened, so any later request comes from a drag or a
    // tap.
    services.Pages->Requests.clear();

    // From a text of a card, where no handler lies.
    drag(middleOf("InfoHeadline"), QPoint(0, -200));
    ASSERT_TRUE(settled());
    // Half the distance is enough: part of a drag is used up before the flickable starts to
    // follow.
    EXPECT_GT(contentY(), 100.0) << "a drag over a card does not scroll the page";

    // From a link row, back up: the page follows and the section stays closed.
    const auto toTheEnd = [&] {
        // The furthest position is the content's height less the visible height, for example 2000
        // - 800 = 1200. The grabbed frame brings the layout up to date before the position is read
        // back.
        scroll->setProperty("contentY", scroll->property("contentHeight").toDouble() - scroll->height());
        harness.Grab();
        return contentY();
    };
    const double atEnd = toTheEnd();
    drag(middleOf("SectionLink2"), QPoint(0, 150));
    ASSERT_TRUE(settled());
    EXPECT_LT(contentY(), atEnd - 100.0) << "a drag over a link row does not scroll the page";
    EXPECT_TRUE(services.Pages->Requests.isEmpty()) << "a drag opened a section";

    // A tap on the row opens its section.
    toTheEnd();
    QTest::mouseClick(&window, Qt::LeftButton, {}, middleOf("SectionLink2"));
    ASSERT_TRUE(WaitUntil([&] { return !services.Pages->Requests.isEmpty(); }));
    EXPECT_EQ(services.Pages->Requests[0].Operation, QStringLiteral("CreateFeaturePage20"));
}

// A page pushed over the product page (a section, the store list) and taken away again leaves the
// product page where the customer had scrolled it.
TEST_F(ProductDetailsPageTest, ThePageKeepsWhereItWasScrolledWhileAnotherPageCoversIt) {
    testsupport::QmlHarness harness;
    harness.Show(Navigation.get());
    product.Api->ProductReply->Info6 = product.Api->ProductReply->Info6.repeated(12);
    auto* page = new ProductDetailsPage(kProductId);
    Push(page);
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded(); }));
    page->ToggleDescription();
    ASSERT_TRUE(WaitUntil([&] { return page->Content()->findChild<QQuickItem*>(QStringLiteral("SectionLinks")); }));
    QQuickItem* scroll = page->Content();
    // The content grows as its lower part is built, and each grab draws a frame that lets it go
    // on, so the grab belongs inside the wait.
    ASSERT_TRUE(WaitUntil([&] {
        harness.Grab();
        return scroll->property("contentHeight").toDouble() > scroll->height() + 300;
    }));
    // At the end, where any height the page loses while covered would move it.
    const double atEnd = scroll->property("contentHeight").toDouble() - scroll->height();
    scroll->setProperty("contentY", atEnd);
    harness.Grab();

    Push(new toolkit::ui::ContentPage);
    harness.Grab();
    RunSync(Navigation->PopAsync(false));
    harness.Grab();

    // Compared exactly, since covering the page should not touch the position at all.
    EXPECT_EQ(scroll->property("contentY").toDouble(), atEnd);
}

}  // namespace
