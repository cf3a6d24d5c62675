#include <gtest/gtest.h>

#include <QQuickItem>

#include "ios/BarcodeDecoder.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/JourneyTexts.h"

namespace loyalty_card_journey {

using journeys::JourneyApp;
using journeys::Sv;

// The sample service's cards: one good card with its code, and a blocked one.
const QString kCard = QStringLiteral("6001999900001234");
const QString kCode = QStringLiteral("4321");
const QString kBlockedCard = QStringLiteral("6001000000004444");

// Fills the connection form with `number` and `code`, as the customer types them, and connects.
::testing::AssertionResult Connect(JourneyApp& app, const QString& number, const QString& code) {
    for (const auto& [field, text] :
         {std::pair{QStringLiteral("NumberEntry"), number}, std::pair{QStringLiteral("CodeEntry"), code}}) {
        if (auto tapped = app.TapItem(field); !tapped) return tapped;
        app.ClearField();
        app.Type(text);
    }
    return app.TapItem(QStringLiteral("ConnectButton"));
}

// The alert the form shows for a refused card: its message, then closed with its button.
::testing::AssertionResult Refused(JourneyApp& app, const char* messageKey) {
    if (!app.WaitForText(Sv(messageKey)))
        return ::testing::AssertionFailure() << "no \"" << Sv(messageKey).toStdString()
                                             << "\"; drawn: " << app.DrawnTexts().join(" | ").toStdString();
    if (!app.Shows(Sv("ErrorAlertTitle"))) return ::testing::AssertionFailure() << "the alert has no title";
    if (auto tapped = app.TapText(Sv("AcceptButtonText")); !tapped) return tapped;
    if (!app.WaitForNoText(Sv(messageKey))) return ::testing::AssertionFailure() << "the alert stays";
    if (app.VisiblePage() != QStringLiteral("FeaturePage01"))
        return ::testing::AssertionFailure() << "the form is gone: " << app.VisiblePage().toStdString();
    return ::testing::AssertionSuccess();
}

// The number the card's barcode stands for, read from the window as a scanner at the checkout
// reads it; empty when no barcode is drawn.
QString DrawnCardNumber(JourneyApp& app) {
    QQuickItem* barcode = app.FindItem(QStringLiteral("Barcode"));
    if (!barcode) return {};
    const QImage window = app.Window().grabWindow();
    const QRectF drawn = app.DrawnRect(barcode);
    const qreal ratio = window.devicePixelRatio();
    const QRect pixels(qRound(drawn.x() * ratio), qRound(drawn.y() * ratio), qRound(drawn.width() * ratio),
                       qRound(drawn.height() * ratio));
    const auto read = brevinkart::ios::DecodeBarcode(window.copy(pixels));
    return read ? read->Text : QString();
}

// The card page for `number`: the number as its title, its barcode, the holder in its rows.
::testing::AssertionResult ShowsTheCard(JourneyApp& app, const QString& number) {
    if (!app.WaitForPage(QStringLiteral("FeaturePage34")))
        return ::testing::AssertionFailure() << "no card page; on " << app.VisiblePage().toStdString();
    if (!JourneyApp::WaitFor([&] { return DrawnCardNumber(app) == number; }))
        return ::testing::AssertionFailure() << "the barcode reads \"" << DrawnCardNumber(app).toStdString() << "\"";
    if (app.BarTitle() != number) return ::testing::AssertionFailure() << "titled " << app.BarTitle().toStdString();
    if (!app.WaitForText(number) || !app.Shows(QStringLiteral("Holder 11")))
        return ::testing::AssertionFailure() << "drawn: " << app.DrawnTexts().join(" | ").toStdString();
    // Each caption stands on one line with its own value, and says what the value is.
    const std::pair<const char*, QStringList> rows[] = {
        {"RowOne", {QStringLiteral("Medlem"), QStringLiteral("Holder 11")}},
        {"RowTwo", {QStringLiteral("Kort"), QStringLiteral("Holder 11 – Club card")}},
        {"RowFour", {QStringLiteral("Kortnummer"), number}},
    };
    for (const auto& [row, drawn] : rows) {
        const QStringList texts = app.DrawnTextsIn(app.FindItem(QString::fromUtf8(row)));
        if (texts != drawn) return ::testing::AssertionFailure() << row << " reads " << texts.join(" | ").toStdString();
    }
    // The bar's two tools show their icons on the bar's colour.
    const auto tools = app.FindItems(QStringLiteral("toolbarIcon"));
    if (tools.size() != 2) return ::testing::AssertionFailure() << tools.size() << " toolbar icons";
    for (QQuickItem* icon : tools)
        if (app.PixelsStandingOut(icon) < 20) return ::testing::AssertionFailure() << "a toolbar icon is not seen";
    if (const QStringList small = app.SmallTapTargets(); !small.isEmpty())
        return ::testing::AssertionFailure() << "too small to tap: " << small.join(" | ").toStdString();
    return ::testing::AssertionSuccess();
}

// A customer connects the card: a number of the wrong length, a number the chain does not know, a
// blocked card and a wrong code each get their own message and leave the form as it was; the good
// card shows its barcode. From then on the menu entry opens the card itself, also after a restart.
TEST(LoyaltyCardJourney, RefusedCardsSayWhyAndAConnectedCardStaysOneTapAway) {
    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(journeys::StartIn(app, QStringLiteral("Sweden")));
        ASSERT_TRUE(app.OpenFromMenu(Sv("FeaturePage01Title")));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("FeaturePage01")));
        app.Screenshot(QStringLiteral("journey-loyalty-form"));

        ASSERT_TRUE(Connect(app, kCard.left(15), kCode));
        ASSERT_TRUE(Refused(app, "WrongNumberText"));
        EXPECT_TRUE(app.Service().RequestsTo(QStringLiteral("/items/register")).isEmpty())
            << "a number of the wrong length never reaches the service";

        ASSERT_TRUE(Connect(app, QStringLiteral("6001999900009999"), kCode));
        ASSERT_TRUE(Refused(app, "RegistrationStatusText2"));
        ASSERT_TRUE(Connect(app, kBlockedCard, QStringLiteral("4444")));
        ASSERT_TRUE(app.WaitForText(Sv("RegistrationStatusText4")));
        app.Screenshot(QStringLiteral("journey-loyalty-blocked"));
        ASSERT_TRUE(Refused(app, "RegistrationStatusText4"));
        ASSERT_TRUE(Connect(app, kCard, QStringLiteral("0000")));
        ASSERT_TRUE(Refused(app, "RegistrationStatusText3"));
        EXPECT_EQ(app.Service().RequestsTo(QStringLiteral("/items/register")).size(), 3);

        ASSERT_TRUE(Connect(app, kCard, kCode));
        ASSERT_TRUE(ShowsTheCard(app, kCard));
        app.Screenshot(QStringLiteral("journey-loyalty-card"));

        // The menu entry now goes straight to the card.
        ASSERT_TRUE(app.OpenFromMenu(Sv("MenuEntry4Title")));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("StartPage")));
        ASSERT_TRUE(app.OpenFromMenu(Sv("FeaturePage01Title")));
        ASSERT_TRUE(ShowsTheCard(app, kCard));
    });
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(app.WaitForText(QStringLiteral("Brevinkart Dalnas")));
        ASSERT_TRUE(app.OpenFromMenu(Sv("FeaturePage01Title")));
        ASSERT_TRUE(ShowsTheCard(app, kCard));
        EXPECT_EQ(app.Service().RequestsTo(QStringLiteral("/items/register")).size(), 0)
            << "the card comes from the device, not from a new registration";
    });
}

}  // namespace loyalty_card_journey
