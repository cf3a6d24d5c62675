/*
 * Checks how the app passes map positions, telephone numbers, mail and documents to the platform,
 * and how it pictures its own window. In the tests that open addresses by scheme, a SchemeTable
 * decides which schemes have an application and a UrlRecorder keeps the addresses that were
 * opened, so the decision and its effect can be set and read apart. Where the table has no
 * application, the result is read from a TestAlertPresenter, after a wait, because the alert comes
 * through the event loop. The document tests write real files into a temporary folder and look at
 * both the file and the address offered.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QUrlQuery>

#include "ios/IosDocumentOpener.h"
#include "ios/IosMapsNavigationLauncher.h"
#include "ios/IosScreenshotService.h"
#include "ios/IosServiceFacade.h"
#include "tests/ios/UrlRecorder.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestAlertPresenter.h"
#include "toolkit/ui/Alerts.h"
#include "toolkit/ui/Application.h"

namespace {

using brevinkart::GeoCoordinate;
using brevinkart::ios::IosDocumentOpener;
using brevinkart::ios::IosMapsNavigationLauncher;
using brevinkart::ios::IosServiceFacade;
using brevinkart::ios::IosUriOpener;
using iostests::SchemeTable;
using iostests::UrlRecorder;
using testsupport::WaitUntil;

// Four decimals on purpose: the addresses are expected to carry six, so 59.3293 has to come out as
// 59.329300.
const GeoCoordinate Stockholm{59.3293, 18.0686};

// German and Swedish write a decimal comma. In a geo address the comma separates latitude from
// longitude, so 59,329300,18,068600 would no longer be one position.
TEST(IosMapsNavigationLauncher, TheAddressIsTheSameInEveryCulture) {
    // A default-constructed QLocale copies the default in force now, so it has to be taken before
    // the loop changes it.
    const QLocale saved;
    QList<QList<QUrl>> addresses;
    for (const char* culture : {"en_US", "de_DE", "sv_SE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(culture)));
        addresses.append(IosMapsNavigationLauncher::Addresses(Stockholm));
    }
    // Put back before the checks: a failing ASSERT leaves the test at once, and later tests in the
    // process would otherwise run in Swedish.
    QLocale::setDefault(saved);
    EXPECT_EQ(addresses[0], addresses[1]);
    EXPECT_EQ(addresses[0], addresses[2]);
    ASSERT_EQ(addresses[0].size(), 2);
    EXPECT_EQ(addresses[0][0].toString(), "geo:59.329300,18.068600");
    // %3B is the encoded semicolon between the start and the destination of the route. Nothing
    // stands before it, so the start is left open.
    EXPECT_EQ(addresses[0][1].toString(), "https://www.openstreetmap.org/directions?route=%3B59.329300,18.068600");
    // South and west are written as a minus sign, and the padding to six decimals holds for them
    // too.
    EXPECT_EQ(IosMapsNavigationLauncher::Addresses({-33.8688, -151.2093})[0].toString(), "geo:-33.868800,-151.209300");
}

// The system's opener answers true for any address it hands to a helper (the recorder stands in
// for it), so only the platform's applications decide which address is tried.
TEST(IosMapsNavigationLauncher, TriesAMapsApplicationThenTheWebThenSaysSo) {
    const struct {
        QStringList applications;  // schemes the platform has an application for
        QString opened;            // the scheme of the address opened; empty: the alert
    } cases[] = {
        {{"geo", "https"}, "geo"}, {{"https"}, "https"}, {{"geo"}, "geo"}, {{}, ""}, {{"tel", "mailto"}, ""},
    };
    testsupport::TestAlertPresenter alerts;
    // Accepts both schemes in every case. With only https in the table, a launcher that tried geo
    // and trusted the opener's answer would leave geo here and fail the case.
    UrlRecorder system({"geo", "https"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.applications.join(',').toStdString());
        // The recorder outlives the cases, so each one starts with an empty list; otherwise the
        // size of 1 would hold for the first case alone.
        system.Opened.clear();
        IosMapsNavigationLauncher launcher(SchemeTable::With(c.applications));
        launcher.NavigateTo(Stockholm);
        if (!c.opened.isEmpty()) {
            ASSERT_EQ(system.Opened.size(), 1);
            EXPECT_EQ(system.Opened[0].scheme(), c.opened);
            if (c.opened == "https") {
                EXPECT_EQ(system.Opened[0].host(), "www.openstreetmap.org");
            }
            EXPECT_EQ(alerts.PendingCount(), 0);
            continue;
        }
        EXPECT_TRUE(system.Opened.empty());
        ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
        EXPECT_EQ(alerts.Requests().back().Title, "Maps");
        // An alert left open would still be the one pending in the next case, whose wait could
        // then pass before its own alert had come.
        alerts.Cancel();
        testsupport::SpinEventLoop();  // the alert's task ends
    }
}

// Digits, a plus at the front, * and # stay; the rest is dropped wherever it stands.
// "0701234567?call=now&to=0" keeps its last 0 and becomes 07012345670. The # is written as %23,
// since a bare one would begin the URL's fragment and cut the number short. With nothing left to
// dial, the address is empty.
TEST(IosServiceFacade, TheTelephoneAddressKeepsOnlyWhatDialsAndNothingChangesIt) {
    const struct {
        QString number;
        QString address;  // empty: nothing is dialled
    } cases[] = {
        {"+46 (0)8-123 45 67", "tel:+46081234567"},
        {"*31#0701234567", "tel:*31%230701234567"},
        {"0701234567?call=now&to=0", "tel:07012345670"},
        {"0701234567/../x;ext=9", "tel:07012345679"},
        {"", ""},
        {"ring me", ""},
    };
    testsupport::TestAlertPresenter alerts;
    IosServiceFacade facade(SchemeTable::With({"tel"}));
    for (const auto& c : cases) {
        EXPECT_EQ(QString::fromLatin1(IosServiceFacade::DialAddress(c.number).toEncoded()), c.address)
            << c.number.toStdString();
        // A new recorder for each number, so the list compared below holds this call alone, or
        // nothing when the address is empty.
        UrlRecorder handler({"tel"});
        facade.DialNumber(c.number);
        const QList<QUrl> expected = c.address.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(c.address)};
        EXPECT_EQ(handler.Opened, expected) << c.number.toStdString();
    }
    EXPECT_TRUE(alerts.Requests().empty());
}

TEST(IosServiceFacade, TheMailAddressCarriesOneRecipientAndTheSubjectIntact) {
    // Each of &, #, = and % has a meaning of its own in a query, so the subject survives only if
    // they are encoded.
    const QString subject = QStringLiteral("Fish & chips på torget #1 = 100%?");
    UrlRecorder handler({"mailto"});
    IosServiceFacade facade(SchemeTable::With({"mailto"}));
    facade.SendMail("kundservice@brevinkart.example", subject);
    ASSERT_EQ(handler.Opened.size(), 1);
    const QUrl mail = handler.Opened[0];
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), "kundservice@brevinkart.example");
    const QUrlQuery query(mail);
    // A bare & would have split the subject into a second item, and a bare # would have moved the
    // rest into the fragment.
    EXPECT_EQ(query.queryItems().size(), 1);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), subject);

    // A recipient cannot add recipients or parameters of its own.
    const QUrl sneaky = IosServiceFacade::MailAddress("a@shop.example?cc=b@elsewhere.example&bcc=c", "Hi");
    // The whole text stays in the path with its question mark encoded, so the cc and bcc in it
    // never become query items; the one item counted below is the subject.
    EXPECT_EQ(sneaky.path(QUrl::FullyDecoded), "a@shop.example?cc=b@elsewhere.example&bcc=c");
    EXPECT_EQ(QUrlQuery(sneaky).queryItems().size(), 1);

    // Blanks alone count as no recipient. The count of 1 is the mail sent above.
    facade.SendMail("  ", subject);
    EXPECT_EQ(handler.Opened.size(), 1) << "no recipient, no mail";
}

// The system's opener would take the addresses (the recorder answers true, as a helper that
// starts does), but no application is there for them: the customer gets them to copy.
TEST(IosServiceFacade, WhereNothingOpensTheNumberOrAddressIsOfferedForCopying) {
    testsupport::TestAlertPresenter alerts;
    UrlRecorder system({"tel", "mailto"});
    const auto noApplications = SchemeTable::With({"https"});
    IosServiceFacade facade(noApplications);
    IosUriOpener opener(noApplications);
    // What is shown is the readable form, not the URL: the number loses its blanks, the mail
    // address its scheme, and %23 turns back into #. The four texts differ, so the clipboard of
    // one case cannot satisfy the wait of the next.
    const struct {
        std::function<void()> open;
        QString title;
        QString shown;
    } cases[] = {
        {[&] { facade.Dial("+46 8 123 45 67"); }, "Telephone", "+4681234567"},
        {[&] { facade.SendMail("kundservice@brevinkart.example", "Hello"); }, "E-mail",
         "kundservice@brevinkart.example"},
        {[&] { opener.OpenUri(QUrl("mailto:store.12@brevinkart.example")); }, "E-mail", "store.12@brevinkart.example"},
        {[&] { opener.OpenUri(QUrl("tel:*31%23123")); }, "Telephone", "*31#123"},
    };
    for (const auto& c : cases) {
        c.open();
        ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; })) << c.shown.toStdString();
        // Answered requests stay in the list, so the newest one is at the back.
        const auto& request = alerts.Requests().back();
        EXPECT_EQ(request.Title, c.title);
        EXPECT_EQ(request.Message, c.shown);
        EXPECT_EQ(request.Accept, "Copy");
        alerts.Accept();
        // The copy is made after the answer, when the waiting task runs on, so the clipboard has
        // to be waited for.
        ASSERT_TRUE(WaitUntil([&] { return QGuiApplication::clipboard()->text() == c.shown; }))
            << c.shown.toStdString();
    }
    // The last case left *31#123 on the clipboard; without clearing it, the check for an empty one
    // would fail.
    QGuiApplication::clipboard()->clear();
    // The answer is queued before the call, so this alert is closed as it comes and is never
    // waited for as pending.
    alerts.QueueAnswer({false, "Close", {}});
    facade.Dial("112");
    // Five requests: four from the cases above and this one.
    ASSERT_TRUE(WaitUntil([&] { return alerts.Requests().size() == 5; }));
    testsupport::SpinEventLoop();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty()) << "closing copies nothing";
    EXPECT_TRUE(system.Opened.empty()) << "nothing went to a scheme without an application";

    // With an application for the scheme, the address goes to it and nothing is offered.
    IosUriOpener withMail(SchemeTable::With({"mailto"}));
    withMail.OpenUri(QUrl("mailto:store.12@brevinkart.example"));
    EXPECT_EQ(system.Opened, QList<QUrl>{QUrl("mailto:store.12@brevinkart.example")});
    // Gives an unwanted alert the time to appear before the count is checked to be still five.
    testsupport::SpinEventLoop();
    EXPECT_EQ(alerts.Requests().size(), 5u);
}

// The offer is the platform's own dialog: it speaks the language the app runs in.
TEST(IosServiceFacade, TheCopyOfferSpeaksTheAppsLanguage) {
    testsupport::TestAlertPresenter alerts;
    UrlRecorder system({"tel"});
    IosServiceFacade facade(SchemeTable::With({"https"}));
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    facade.Dial("112");
    // Put back before the alert is waited for, so the Swedish texts below must have been chosen
    // during the call to Dial, not when the alert is read.
    QLocale::setDefault(before);
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    const auto& request = alerts.Requests().back();
    EXPECT_EQ(request.Title, "Telefon");
    EXPECT_EQ(request.Accept, "Kopiera");
    EXPECT_EQ(request.Cancel, QString::fromUtf8("Stäng"));
    alerts.Cancel();
    testsupport::SpinEventLoop();
}

// What follows the last slash or backslash is the name: "..\\..\\x.txt" gives x.txt. When that
// part is empty or made of dots only, as in "a/" and "a/..", no file name is left and the call
// throws.
TEST(IosDocumentOpener, NamesStayInsideTheFolderOrAreRefused) {
    testsupport::TempFolder folder;
    const QString documents = folder.FilePath("docs");
    const IosDocumentOpener opener(documents);
    const struct {
        QString name;
        QString file;  // empty: refused
    } cases[] = {
        {"receipt.pdf", "receipt.pdf"},
        {"../x", "x"},
        {"a/b", "b"},
        {"..\\..\\x.txt", "x.txt"},
        {"/etc/passwd", "passwd"},
        {".", ""},
        {"..", ""},
        {"", ""},
        {"a/..", ""},
        {"a/", ""},
    };
    for (const auto& c : cases) {
        if (c.file.isEmpty()) {
            EXPECT_THROW(opener.PathFor(c.name), std::invalid_argument) << c.name.toStdString();
        } else {
            EXPECT_EQ(opener.PathFor(c.name), QDir(documents).filePath(c.file)) << c.name.toStdString();
        }
    }
}

TEST(IosDocumentOpener, WritesReplacesAndOffersTheFile) {
    testsupport::TempFolder folder;
    // Neither docs nor shared exists yet; the opener makes both on the way to the first file.
    IosDocumentOpener opener(folder.FilePath("docs/shared"));
    UrlRecorder handler({"file"});
    opener.OpenDocument("first version", "list.txt");
    opener.OpenDocument("second", "list.txt");
    QFile written(folder.FilePath("docs/shared/list.txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "second") << "the second document replaces the first";
    ASSERT_EQ(handler.Opened.size(), 2);
    EXPECT_EQ(handler.Opened[1], QUrl::fromLocalFile(folder.FilePath("docs/shared/list.txt")));

    // A folder that cannot be made: the failure comes before anything is offered.
    QFile blocker(folder.FilePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    IosDocumentOpener blocked(folder.FilePath("blocked/docs"));
    EXPECT_THROW(blocked.OpenDocument("x", "x.txt"), std::runtime_error);
    // A refused name throws a different type than a failed write, so callers can tell the two
    // apart.
    EXPECT_THROW(opener.OpenDocument("x", ".."), std::invalid_argument);
    EXPECT_EQ(handler.Opened.size(), 2);
}

TEST(IosScreenshotService, PicturesTheApplicationWindowAsPng) {
    brevinkart::ios::IosScreenshotService screenshots;
    // Has to run before the application below is made, as it checks the case without a window.
    EXPECT_THROW(testsupport::RunSync(screenshots.TakeScreenshotAsync()), std::logic_error) << "no window yet";

    toolkit::ui::Application app;
    app.Show();
    const auto picture = testsupport::RunSync(screenshots.TakeScreenshotAsync());
    EXPECT_EQ(picture.MediaType, "image/png");
    const QImage decoded = QImage::fromData(picture.Bytes, "PNG");
    ASSERT_FALSE(decoded.isNull());
    // The picture is in device pixels: a window of 400 by 800 at a ratio of 2 gives 800 by 1600.
    EXPECT_EQ(decoded.size(), app.Window().size() * app.Window().devicePixelRatio());
}

}  // namespace
