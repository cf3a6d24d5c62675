/*
 * Draws the product detail views offscreen on a real view model and checks what they show, how
 * they react to taps and that they print no warning. Set-up registers fake category entries and a
 * held download service, then creates the view model, and last the page that binds to it;
 * tear-down goes the other way. Tests change the view model and then grab a section, because a
 * view makes its drawing when it is first shown. Elements inside a view are looked up in its
 * chrome, so a grab has to come before the lookup.
 */
#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "app/controls/ApplicationResources.h"
#include "app/controls/DetailRowsView.h"
#include "app/controls/InfoCardView.h"
#include "app/controls/ItemContentViewA.h"
#include "app/controls/ItemContentViewB.h"
#include "app/controls/KeyValueGridView.h"
#include "app/controls/VideoPlayer.h"
#include "app/controls/WrapPanelView.h"
#include "app/shell/IconFiles.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "core/services/CategoryEntryList.h"
#include "core/services/TextFitter.h"
#include "tests/support/FindItems.h"
#include "tests/support/ListedCategoryEntries.h"
#include "tests/support/ProductScreenTest.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "toolkit/ui/Application.h"

using namespace brevinkart;
using namespace brevinkart::controls;

namespace {

using testsupport::FindItem;

// A download that finishes only when the test lets it.
class HeldDownloads : public IDirectHttpService {
public:
    // Held for a minute at most; Release.start(0) lets it go at once.
    HeldDownloads() {
        Release.setSingleShot(true);
        Release.start(60000);
    }
    // The timer has been running since construction, so the await parks the download until it
    // fires. That gives a test time to look at the loading state, and the minute's limit keeps a
    // forgotten release from hanging it.
    QCoro::Task<QByteArray> DownloadAsync(QString) override {
        co_await Release;
        co_return QByteArray("%PDF-1.4");
    }
    QTimer Release;
};

// The path holds the level names separated by bars: "Fruit and vegetables|Fruit|Apples" gives
// three levels, a path with one bar just two.
CategoryEntry PathEntry(int id, int level1, int level2, const char* path) {
    CategoryEntry entry;
    entry.Id = id;
    entry.Kind = 3;
    entry.Level1Id = level1;
    entry.Level2Id = level2;
    entry.QueryText = QString::fromUtf8(path);
    return entry;
}

// Builds a product with three label records of name, value and unit. The battery is 2 Ah in each,
// so two drills can differ in voltage and torque but agree in one row.
std::shared_ptr<Product> Drill(qint64 id, const char* name, const char* volts, const char* torque) {
    auto product = std::make_shared<Product>();
    product->Id = id;
    product->Name = QString::fromUtf8(name);
    // Spelling out std::tuple turns the literals into plain character pointers, so the three
    // elements share one type, as a braced list in a range loop requires.
    for (const auto& [label, value, unit] :
         {std::tuple{"Voltage", volts, "V"}, std::tuple{"Torque", torque, "Nm"}, std::tuple{"Battery", "2", "Ah"}}) {
        auto record = std::make_shared<DataRecord12>();
        record->Text1 = QString::fromUtf8(label);
        record->Text2 = QString::fromUtf8(value);
        record->Text3 = QString::fromUtf8(unit);
        product->Labels.append(record);
    }
    return product;
}

// The detail views drawn offscreen on the real product details view model and the application's
// real resources; every section is written to <build>/screenshots/details-*.png for review, and
// any warning (a binding to a member the view model lacks among them) fails.
class DetailViewsScreens : public testsupport::ProductScreenTest {
protected:
    void SetUp() override {
        ProductScreenTest::SetUp();
        OnPhone();
        // Tests pick these by position: index 0 has three short names, index 1 two long ones and
        // no third level.
        entries->Entries = {
            PathEntry(1110, 1000, 1100, "Fruit and vegetables|Fruit|Apples"),
            PathEntry(21130, 2063, 21130,
                      "Outdoor lighting, lamps and garden decoration|Solar powered lights and lanterns"),
        };
        services.Register<CategoryEntryList>(entries);
        services.Register<IDirectHttpService>(downloads);
        controls::FillApplicationResources(application.Resources());
        // Created after the services are registered, so that it can find them.
        viewModel = std::make_unique<ProductDetailsViewModel>();
        viewModel->SetProduct(Drill(1, "Drill 18 V", "18", "50"));

        QQmlComponent component(
            &harness.Engine(),
            QUrl::fromLocalFile(QStringLiteral(BREVINKART_SOURCE_DIR "/tests/ui/fixtures/details/DetailViews.qml")));
        // A local file is loaded synchronously, so the component is ready or has failed by now;
        // there is no loading state to wait for.
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        // The view model goes in as an initial property, so the bindings have it at their first
        // evaluation. Set afterwards, they would first run against null and print warnings, which
        // the tests treat as failures.
        object.reset(component.createWithInitialProperties(
            {{QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(viewModel.get()))}}));
        ASSERT_NE(object, nullptr) << component.errorString().toStdString();
        root = qobject_cast<QQuickItem*>(object.get());
        ASSERT_NE(root, nullptr);
        harness.Show(root);
        harness.Grab();  // the first section's views make their drawings for the first frame
    }
    // The page goes before the view model its bindings read, and both go before the base class
    // takes down its own set-up.
    void TearDown() override {
        object.reset();
        viewModel.reset();
        ProductScreenTest::TearDown();
    }

    template <typename T>
    T* Find(const char* name) {
        auto* found = root->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Shows one section of the fixture: a view makes its drawing only once it is shown.
    void Show(int section) {
        root->setProperty("section", section);
        harness.Grab();
    }
    // Grabbing the section also makes its drawing, so elements of its views can be looked up
    // afterwards.
    QImage Section(int section, const QString& screenshot) {
        root->setProperty("section", section);
        return harness.GrabToPng(screenshot);
    }

    std::shared_ptr<testsupport::ListedCategoryEntries> entries =
        std::make_shared<testsupport::ListedCategoryEntries>();
    std::shared_ptr<HeldDownloads> downloads = std::make_shared<HeldDownloads>();
    toolkit::ui::Application application;
    testsupport::QmlHarness harness;
    std::unique_ptr<ProductDetailsViewModel> viewModel;
    // Owns the page; root points to the same object as an item and must not be used once this is
    // reset.
    std::unique_ptr<QObject> object;
    QQuickItem* root = nullptr;
};

TEST_F(DetailViewsScreens, DocumentRowsShowTheBusyBoxWhileADocumentLoads) {
    auto* rows = Find<DetailRowsView>("DetailRows");
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(rows->Chrome(), nullptr);
    QQuickItem* busyBox = FindItem(rows->Chrome(), QStringLiteral("BusyBox"));
    ASSERT_NE(busyBox, nullptr);
    EXPECT_FALSE(busyBox->isVisible());
    const qreal emptyHeight = rows->height();

    viewModel->Documents().Add({QStringLiteral("Operating manual"), QStringLiteral("https://example.com/a.pdf")});
    viewModel->Documents().Add({QStringLiteral("Safety data sheet"), QStringLiteral("https://example.com/b.pdf")});
    // The coroutine runs up to the held download before the call returns, so the busy box must
    // already be visible without the event loop having run.
    QCoro::Task<void> opening = viewModel->OpenDocumentAsync(viewModel->Documents().At(0));
    EXPECT_TRUE(busyBox->isVisible());
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(Section(0, QStringLiteral("details-detail-rows-loading"))));

    // Restarts the timer at zero, so it fires on the next pass of the event loop, which RunSync
    // then drives until the document has been opened.
    downloads->Release.start(0);
    testsupport::RunSync(std::move(opening));
    EXPECT_FALSE(busyBox->isVisible());
    EXPECT_GT(rows->height(), emptyHeight) << "the view grows with its rows";
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(Section(0, QStringLiteral("details-detail-rows-filled"))));

    QSignalSpy taps(rows, &DetailRowsView::valueTapped);
    // Rows are numbered from 0, so Row1 is the second document, the safety data sheet.
    QQuickItem* link = FindItem(FindItem(rows->Chrome(), QStringLiteral("Row1")), QStringLiteral("Link"));
    ASSERT_NE(link, nullptr);
    // The click needs window coordinates, so the middle of the link is mapped from the link's own
    // coordinates to the scene.
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {},
                      link->mapToScene({link->width() / 2, link->height() / 2}).toPoint());
    ASSERT_EQ(taps.size(), 1) << "a tap on the link text reports its row";
    EXPECT_EQ(taps[0][0].value<DocumentEntry>().Title, QStringLiteral("Safety data sheet"));
    EXPECT_EQ(warnings.Text().toStdString(), "");
}

TEST_F(DetailViewsScreens, TheInfoCardsStylerGetsItsFiveElementsOnceInOrder) {
    auto* card = Find<InfoCardView>("InfoCard");
    ASSERT_NE(card, nullptr);
    // The card's elements exist once its section is drawn, so the styler set below is called right
    // away instead of being kept for later.
    Show(1);
    QStringList calls;
    card->SetStylerArgument(QStringLiteral("first"));
    // Records each call as name and argument, such as "ImageBox:first", so one comparison covers
    // the elements, their order and the argument in force.
    card->SetElementStyler([&calls](QQuickItem* element, const QVariant& argument) {
        calls.append((element ? element->objectName() : QStringLiteral("none")) + QLatin1Char(':') +
                     argument.toString());
    });
    EXPECT_EQ(calls, (QStringList{"ImageBox:first", "CardImage:first", "TextBox:first", "CardLabel:first",
                                  "TextFrame:first"}));
    card->SetStylerArgument(QStringLiteral("second"));
    EXPECT_EQ(calls.size(), 5) << "a new argument calls nothing";
    card->SetElementStyler(nullptr);
    EXPECT_EQ(calls.size(), 5);

    card->SetImageFile(IconFiles::StarFullIcon);
    EXPECT_EQ(card->ImageFile(), IconFiles::StarFullIcon);
    EXPECT_EQ(card->ImageSource(), IconFiles::Url(IconFiles::StarFullIcon));
    // The drawn image must follow the new file, not just the card's property. The default file is
    // put back next, so the screenshot shows the usual card.
    EXPECT_EQ(card->Element(QStringLiteral("CardImage"))->property("source").toUrl(), card->ImageSource());
    card->SetImageFile(InfoCardView::DefaultImageFile());
    EXPECT_EQ(card->Element(QStringLiteral("CardLabel"))->property("text").toString(),
              QStringLiteral("Members save more"));
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(Section(1, QStringLiteral("details-info-card"))));
    EXPECT_EQ(warnings.Text().toStdString(), "");
}

TEST_F(DetailViewsScreens, AStylerSetBeforeTheCardIsDrawnWaitsForItsElements) {
    InfoCardView card;
    QStringList calls;
    card.SetElementStyler([&calls](QQuickItem* element, const QVariant&) { calls.append(element->objectName()); });
    EXPECT_TRUE(calls.isEmpty());
    // This sets the visual parent alone, not the owner, so root does not delete the card, which
    // lives on the stack.
    card.setParentItem(root);
    harness.Grab();
    EXPECT_EQ(calls, (QStringList{"ImageBox", "CardImage", "TextBox", "CardLabel", "TextFrame"}));
    // A second frame must not call the styler again; the count stays at five.
    harness.Grab();
    EXPECT_EQ(calls.size(), 5);
    // Takes the card out of the scene while calls still exists; calls was declared later and is
    // destroyed first, yet the styler writes to it.
    card.setParentItem(nullptr);
}

TEST_F(DetailViewsScreens, BothPathViewsShortAndFitted) {
    auto* pathA = Find<ItemContentViewA>("PathA");
    auto* pathB = Find<ItemContentViewB>("PathB");
    ASSERT_TRUE(pathA && pathB);
    viewModel->SetCategoryEntryIndex(0);
    EXPECT_EQ(pathA->FirstLevelText(), QStringLiteral("Fruit and vegetables"));
    EXPECT_EQ(pathB->ThirdLevelText(), QStringLiteral("Apples"));
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(Section(2, QStringLiteral("details-category-path-short"))));
    ASSERT_NE(pathB->PathWrapView(), nullptr);
    // Read after the section has been drawn, since the row count comes from the layout; it is the
    // measure for the long path below.
    const int shortRows = pathB->PathWrapView()->RowCount();

    viewModel->SetCategoryEntryIndex(1);
    // The two views treat a long name differently: the first cuts it and ends it with an ellipsis,
    // the second keeps the full text and takes more rows. With just two names in the entry, the
    // third level shows its placeholder, at index 2.
    EXPECT_TRUE(pathA->FirstLevelText().endsWith(TextFitter::Ellipsis)) << pathA->FirstLevelText().toStdString();
    EXPECT_EQ(pathA->ThirdLevelText(), CategoryPathView::PlaceholderTexts[2]);
    EXPECT_EQ(pathB->FirstLevelText(), QStringLiteral("Outdoor lighting, lamps and garden decoration"));
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(Section(2, QStringLiteral("details-category-path-fitted"))));
    EXPECT_GT(pathB->PathWrapView()->RowCount(), shortRows) << "the long names wrap";
    EXPECT_EQ(warnings.Text().toStdString(), "");
}

TEST_F(DetailViewsScreens, TheVariantGridHighlightsTheProductShown) {
    auto* grid = Find<KeyValueGridView>("VariantGrid");
    ASSERT_NE(grid, nullptr);
    // The product shown is added second, between the other two, so its row has index 1 and a
    // highlight that simply fell on the first or last row would be noticed.
    viewModel->RelatedProducts().Add(Drill(2, "Drill 12 V", "12", "30"));
    viewModel->RelatedProducts().Add(viewModel->Product());
    viewModel->RelatedProducts().Add(Drill(3, "Drill 36 V", "36", "90"));
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(Section(3, QStringLiteral("details-variant-grid"))));
    EXPECT_TRUE(grid->Grid()->IsHighlighted(1));

    QSignalSpy taps(grid, &KeyValueGridView::itemTapped);
    QQuickItem* row = FindItem(grid->Chrome(), QStringLiteral("GridRow2"));
    ASSERT_NE(row, nullptr);
    // Three quarters of the width lands in the value cell rather than the label. GridRow2 is the
    // third product added, whose id is 3.
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {},
                      row->mapToScene({row->width() * 0.75, row->height() / 2}).toPoint());
    ASSERT_EQ(taps.size(), 1) << "a tap on a value cell taps its row";
    EXPECT_EQ(taps[0][0].value<Product>().Id, 3);
    EXPECT_EQ(warnings.Text().toStdString(), "");
}

TEST_F(DetailViewsScreens, TheVideoViewShowsADarkBoxAndItsTextWhereVideoCannotPlay) {
    auto* video = Find<VideoPlayer>("Video");
    ASSERT_NE(video, nullptr);
    // The checks below describe the view without a player, so the test stops here if video could
    // play.
    ASSERT_FALSE(VideoPlayer::CanPlayVideoHere()) << "the software renderer shows no video";
    const QImage image = Section(4, QStringLiteral("details-video"));
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(image));
    // The box keeps the 16 to 9 shape: a width of 320 gives a height of 180, with one pixel
    // allowed for rounding.
    EXPECT_NEAR(video->height(), video->width() * 9 / 16, 1);
    QQuickItem* text = FindItem(video->Chrome(), QStringLiteral("UnavailableText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->property("text").toString(), VideoPlayer::UnavailableText);
    QQuickItem* loader = FindItem(video->Chrome(), QStringLiteral("PlayerLoader"));
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->property("active").toBool()) << "no player is made where it cannot play";
    EXPECT_EQ(warnings.Text().toStdString(), "");
}

}  // namespace
