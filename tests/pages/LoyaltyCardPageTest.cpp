/*
 * Checks that a card number drawn as a barcode reads back unchanged, and that the page for a card
 * shows, keeps and removes it as it should. The plain tests call the drawing function directly and
 * decode its picture. The fixture tests get their page from the page factory, push it onto a test
 * screen and look at its items, commands and navigation stack. The fixture registers its own
 * settings, item service and factory objects, so a test can fill and inspect the very objects the
 * page works with. Whatever a page depends on must be registered before `Open` is called.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QPainter>
#include <QPointer>
#include <exception>
#include <memory>
#include <stdexcept>

#include "app/pages/FeaturePage34.h"
#include "app/pages/LoyaltyCardViewRenderer.h"
#include "app/pages/PageFactory.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/FeaturePage01ViewModel.h"
#include "core/services/ApiClient.h"
#include "core/services/ListServiceC.h"
#include "ios/BarcodeDecoder.h"
#include "tests/pages/CardPagesScreen.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/FakeListServiceC.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PageScreen.h"
#include "tests/support/RunSync.h"
#include "tests/support/TestAlertPresenter.h"
#include "tests/support/ViewModelServices.h"
#include "tests/support/WarningLog.h"
#include "toolkit/async/FireAndForget.h"

namespace {

using namespace brevinkart;
using testsupport::FindItem;
using testsupport::PageScreen;
using testsupport::RunSync;

// The text a barcode image reads back as, with white around it as the card
// shows it on the page; none when nothing is found.
std::optional<QString> ReadBack(const QImage& barcode) {
    // Adds 30 white pixels on each side, so a 300 by 150 barcode becomes 360 by 210. Code 128
    // needs a blank zone beside its bars to be found. A find in another format is recorded as a
    // failure, but its text is still returned.
    QImage framed(barcode.width() + 60, barcode.height() + 60, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter(&framed).drawImage(30, 30, barcode);
    const auto result = ios::DecodeBarcode(framed);
    if (!result) return std::nullopt;
    EXPECT_EQ(result->Format, ZXing::BarcodeFormat::Code128);
    return result->Text;
}

// Collects what reaches the unhandled-error handler while it lives.
class UnhandledErrors {
public:
    // The handler captures `this`, so the object has to stay where it was built for as long as the
    // handler is set.
    UnhandledErrors() {
        toolkit::SetUnhandledErrorHandler(
            [this](std::exception_ptr error) { Texts.append(toolkit::DescribeError(error)); });
    }
    // Clears the handler before `Texts` is destroyed, so no late error is written to a dead
    // object. It sets an empty handler and does not restore an earlier one, so two of these must
    // not be nested.
    ~UnhandledErrors() { toolkit::SetUnhandledErrorHandler({}); }
    QStringList Texts;
};

// Each number makes the full round trip through drawing and decoding, which shows that the bars
// stay readable at every length and not only that something was drawn.
TEST(LoyaltyCardBarcode, ReadsBackAsTheCardNumber) {
    struct Case {
        const char* what;
        QString number;
    };
    // The lengths run from 1 to 80. A Code 128 symbol is 11 modules wide and letters take one
    // symbol each, so the 80 letters need 880 modules before the start, check and stop symbols.
    // That is more than the 300 pixels expected of a 16-digit number, so this case makes the
    // picture grow.
    const Case cases[] = {
        {"a card number of the sample service", QStringLiteral("6001000000000000")},
        {"one character", QStringLiteral("7")},
        {"40 digits", QStringLiteral("6001000000000000600100000000000060010000")},
        {"40 letters, digits and signs", QStringLiteral("BREVINKART CLUB card/6001-0000-1111+2222")},
        {"80 characters, the most the writer takes", QString(80, QLatin1Char('A'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage barcode = LoyaltyCardViewRenderer::DrawBarcode(c.number);
        EXPECT_EQ(barcode.height(), LoyaltyCardViewRenderer::kBarcodeHeight);
        EXPECT_GE(barcode.width(), LoyaltyCardViewRenderer::kBarcodeWidth) << "wider only when the bars need it";
        EXPECT_EQ(ReadBack(barcode), c.number);
    }
    // Even at one symbol for each digit, 16 digits take 176 modules plus 35 for start, check and
    // stop, 211 in all, so the picture keeps its least size.
    EXPECT_EQ(LoyaltyCardViewRenderer::DrawBarcode(QStringLiteral("6001000000000000")).size(), QSize(300, 150));
}

TEST(LoyaltyCardBarcode, ANumberCode128CannotWriteIsRefusedWithoutQuotingIt) {
    // Covers a null and an empty string, two characters outside ASCII, and 81 characters, one more
    // than the longest number accepted above.
    const QString cases[] = {
        QString(),
        QStringLiteral(""),
        QStringLiteral("6001000000000\u00E9"),
        QStringLiteral("6001\u5361"),
        QString(81, QLatin1Char('7')),
    };
    for (const QString& number : cases) {
        SCOPED_TRACE(number.toStdString());
        try {
            LoyaltyCardViewRenderer::DrawBarcode(number);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "drawn";
        } catch (const std::invalid_argument& refused) {
            // `QString::contains` answers true for an empty string, so the check would fail for
            // the first two cases whatever the message says.
            if (!number.isEmpty()) {
                EXPECT_FALSE(QString::fromUtf8(refused.what()).contains(number));
            }
        }
    }
}

// Over the real view model and page classes, with the application's styles;
// pages come from the application's page factory.
class LoyaltyCardPageTest : public testsupport::EnglishTexts {
protected:
    // The screen is made last, once the services that pages and view models ask for are
    // registered.
    void SetUp() override {
        EnglishTexts::SetUp();
        services.Register<SettingsStore>(settings);
        services.Register<IListServiceC>(items);
        services.Register<IPageFactory>(factory);
        services.RegisterType<FeaturePage34ViewModel>();
        services.RegisterType<FeaturePage01ViewModel>();
        screen = std::make_unique<PageScreen>();
    }
    // The screen goes first, so that warnings logged while its pages are taken down are still in
    // the log when it is checked.
    void TearDown() override {
        screen.reset();
        EXPECT_EQ(warnings.Text().toStdString(), "");
        EnglishTexts::TearDown();
    }

    // `info3` is a `QJsonValue`, not a string, so that a case can pass JSON null for a card
    // without this information.
    static DataRecord06 Card(const QString& key, QJsonValue info3 = QStringLiteral("2029-12-31")) {
        DataRecord06 card;
        card.Key = key;
        card.Info1 = QStringLiteral("Holder 1");
        card.Info2 = QStringLiteral("Staff card");
        card.Type = 2;
        card.Info3 = info3;
        return card;
    }

    // The cast is unchecked and relies on the factory making a `FeaturePage34` for this call. The
    // returned pointer is good only while the page lives; a test that closes the page has to watch
    // it through a `QPointer`.
    FeaturePage34* Open(const DataRecord06& card) {
        auto* page = static_cast<FeaturePage34*>(factory->CreateFeaturePage34(card).Page);
        screen->Push(page);
        return page;
    }

    // `label` names a property of the row that holds the label object, whose own `text` is then
    // read. A null row gives "(none)", so a missing row shows up as a failed comparison and not as
    // a crash.
    static QString Text(QQuickItem* row, const char* label) {
        return row ? row->property(label).value<QObject*>()->property("text").toString() : QStringLiteral("(none)");
    }

    // Declared first, so it is built before the other members and destroyed after them.
    testsupport::WarningLog warnings;
    testsupport::ViewModelServices services;
    std::shared_ptr<testsupport::MemorySettingsStore> settings = std::make_shared<testsupport::MemorySettingsStore>();
    std::shared_ptr<testsupport::FakeListServiceC> items = std::make_shared<testsupport::FakeListServiceC>();
    std::shared_ptr<PageFactory> factory = std::make_shared<PageFactory>();
    std::unique_ptr<PageScreen> screen;
};

TEST_F(LoyaltyCardPageTest, ShowsTheCardItWasOpenedWith) {
    auto* page = Open(Card(QStringLiteral("6001999900001234")));

    EXPECT_EQ(page->Title(), QStringLiteral("6001999900001234"));
    // Fatal, because the pointers are used right below.
    ASSERT_TRUE(page->LoadingView() && page->ContentStack() && page->CardView());
    EXPECT_TRUE(page->ContentStack()->isVisible());
    auto* barcode = page->CardView()->findChild<LoyaltyCardViewRenderer*>();
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(barcode->CardNumber(), QStringLiteral("6001999900001234"));
    EXPECT_FALSE(barcode->Barcode().isNull());

    // The second row joins `Info1` and `Info2` with a dash, and the fourth repeats the card number
    // that is also the page title.
    QQuickItem* content = page->ContentStack();
    EXPECT_EQ(Text(FindItem(content, "RowOne"), "valueLabel"), QStringLiteral("Holder 1"));
    EXPECT_EQ(Text(FindItem(content, "RowTwo"), "valueLabel"), QStringLiteral("Holder 1 – Staff card"));
    EXPECT_EQ(Text(FindItem(content, "RowFour"), "valueLabel"), QStringLiteral("6001999900001234"));
    EXPECT_EQ(Text(FindItem(content, "RowOne"), "captionLabel"), StringResources::CardCaptionOne());
    // `isVisible` answers for an item together with its ancestors, so true here also means that
    // nothing around the row is hidden.
    EXPECT_TRUE(FindItem(content, "RowOne")->isVisible());
    EXPECT_FALSE(FindItem(content, "RowThree")->isVisible()) << "the load clears its flag";
    // The card does carry a valid-until text, but this test sets no region. With the region set to
    // `sv_SE`, the test of the action block sees the same text bring the block up.
    EXPECT_FALSE(FindItem(content, "Actions")->isVisible()) << "no region shows the extra information";

    ASSERT_EQ(page->ToolbarItems().size(), 2);
    EXPECT_EQ(page->FirstToolbarItem()->Text(), StringResources::FeaturePage34ToolbarText());
    // Compares the command objects themselves: activating the toolbar item has to run the view
    // model's own command.
    EXPECT_EQ(page->FirstToolbarItem()->GetCommand(), page->ViewModel()->OpenActionCommand());
    EXPECT_EQ(page->SecondToolbarItem()->Text(), StringResources::ToolbarButtonText());
    EXPECT_EQ(page->SecondToolbarItem()->GetCommand(), page->ViewModel()->AddItemCommand());
    EXPECT_FALSE(page->FirstToolbarItem()->Icon().isEmpty());
}

TEST_F(LoyaltyCardPageTest, ACardWithoutANumberStillGetsItsTreeAndToolbar) {
    auto* page = Open(Card(QString()));
    EXPECT_EQ(page->Title(), QString());
    EXPECT_NE(page->CardView(), nullptr);
    EXPECT_EQ(page->ToolbarItems().size(), 2);
    // An empty number draws nothing and leaves the barcode as it was, which on a new page means
    // null.
    EXPECT_TRUE(page->CardView()->findChild<LoyaltyCardViewRenderer*>()->Barcode().isNull());
}

TEST_F(LoyaltyCardPageTest, TheActionBlockFollowsTheCardsExtraInformation) {
    // Set before any page is opened, so that each load already sees the region.
    services.Location->SetRegion(QLocale(QStringLiteral("sv_SE")));
    struct Case {
        const char* what;
        QJsonValue info3;
        bool shown;
    };
    const Case cases[] = {
        {"a valid-until text", QStringLiteral("2029-12-31"), true},
        {"none", QJsonValue::Null, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* page = Open(Card(QStringLiteral("6001999900001234"), c.info3));
        EXPECT_EQ(FindItem(page->ContentStack(), "Actions")->isVisible(), c.shown);
        EXPECT_FALSE(FindItem(page->ContentStack(), "FirstAction")->isVisible()) << "the load hides both rows";
        // Back to the root page, so the cases do not pile up on the stack.
        RunSync(screen->Navigation().PopAsync(false));
    }
}

// Goes through the question twice, first cancelled and then accepted, on the same page. The first
// round shows that asking alone changes neither the items nor the stack.
TEST_F(LoyaltyCardPageTest, TheCardIsRemovedOnlyOnceTheUserAccepts) {
    testsupport::TestAlertPresenter alerts;
    items->Items = {std::make_shared<DataRecord06>(Card(QStringLiteral("6001999900001234")))};
    // The `QPointer` turns null when the page is deleted, which is how the end of the test sees it
    // close; a plain pointer would be left dangling.
    QPointer<FeaturePage34> page = Open(*items->Items.first());
    // Forgets the calls made while opening, so that the journal holds only what the toolbar item
    // causes.
    items->Journal->clear();

    page->FirstToolbarItem()->Activate();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return alerts.PendingCount() == 1; }));
    EXPECT_EQ(alerts.Requests().back().Title, StringResources::CardConfirmTitle());
    EXPECT_EQ(alerts.Requests().back().Message, StringResources::CardConfirmMessage());
    EXPECT_EQ(alerts.Requests().back().Accept, StringResources::AcceptButtonText());
    EXPECT_EQ(alerts.Requests().back().Cancel, StringResources::CancelButtonText());
    alerts.Cancel();
    // Gives a removal that was wrongly queued the chance to run before the journal is checked.
    testsupport::SpinEventLoop();
    EXPECT_TRUE(items->Journal->isEmpty()) << "cancel removes nothing";
    EXPECT_EQ(screen->StackTitles().size(), 2);

    page->FirstToolbarItem()->Activate();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return alerts.PendingCount() == 1; }));
    alerts.Accept();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return page.isNull(); })) << "the page closes";
    EXPECT_EQ(screen->StackTitles(), QStringList{"root"});
    // Compares the whole journal, so a second removal or any other recorded call would fail as
    // well.
    EXPECT_EQ(*items->Journal, QStringList{"RemoveItemAsync 6001999900001234"});
    EXPECT_TRUE(items->Items.isEmpty());
}

TEST_F(LoyaltyCardPageTest, TheRendererKeepsItsBarcodeForAnEmptyNumberAndDropsOneItCannotWrite) {
    // Declared before the renderer, so the handler is still set while the renderer is destroyed.
    UnhandledErrors reported;
    LoyaltyCardViewRenderer renderer;
    renderer.SetCardNumber(QStringLiteral("6001000000000000"));
    // A copy of the picture; comparing two images compares their pixels, so the checks below
    // notice a redraw with other bars.
    const QImage first = renderer.Barcode();
    ASSERT_FALSE(first.isNull());

    renderer.SetCardNumber(QString());
    EXPECT_EQ(renderer.Barcode(), first) << "an empty number keeps what was drawn";
    renderer.SetCardNumber(QStringLiteral("6001000000001111"));
    EXPECT_NE(renderer.Barcode(), first) << "a new number is drawn anew";
    EXPECT_TRUE(reported.Texts.isEmpty());

    // The setter does not throw to its caller: the refusal reaches the unhandled-error handler,
    // once. Its text may not hold even the readable first four digits.
    renderer.SetCardNumber(QStringLiteral("6001\u00E9"));
    EXPECT_TRUE(renderer.Barcode().isNull()) << "no barcode rather than the previous card's";
    ASSERT_EQ(reported.Texts.size(), 1);
    EXPECT_FALSE(reported.Texts[0].contains(QStringLiteral("6001")));
}

// The sample service's first card, connected for real, on its page.
TEST_F(LoyaltyCardPageTest, TheSampleCardOnItsPageScansAsItsNumber) {
    cardpagestest::SampleServiceThread sample;
    QNetworkAccessManager network;
    auto stored = std::make_shared<ListServiceC>(settings, std::make_shared<ApiClient>(&network, nullptr));
    // Takes the place of the fake registered in `SetUp`, and does so before `Open` builds the
    // page.
    services.Register<IListServiceC>(stored);
    ASSERT_EQ(RunSync(stored->RegisterItemAsync(QStringLiteral("6001000000000000"), QStringLiteral("0000"))), 1);
    const StoredItems cards = RunSync(stored->GetItemsAsync());
    ASSERT_EQ(cards.size(), 1);

    auto* page = Open(*cards.first());
    const QImage shot = screen->Grab(QStringLiteral("card-pages-loyalty-card"));
    EXPECT_EQ(page->Title(), QStringLiteral("6001000000000000"));

    // What a till's scanner would see of the card on the screen.
    const QRectF area = page->CardView()->mapRectToScene(page->CardView()->boundingRect());
    // The card's area is in scene units and the picture in pixels. For a window 375 wide and a
    // picture 750 wide the scale is 2, so the position and the size are both doubled before the
    // cut.
    const qreal scale = shot.width() / screen->App().Window().width();
    const QImage card = shot.copy(QRectF(area.topLeft() * scale, area.size() * scale).toRect());
    EXPECT_EQ(ReadBack(card), QStringLiteral("6001000000000000"));
}

}  // namespace
