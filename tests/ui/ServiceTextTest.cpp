/*
 * Puts one string with markup and a picture address into a product row, a page label, an alert and
 * an action sheet, all drawn in one window. The test then walks the visual tree, checks the text
 * format of the items holding the string, and counts the requests a loopback server received for
 * the picture. Both halves are needed: the format shows how a text is drawn, the request count
 * shows that drawing it had no side effect. The server must exist before the string, because the
 * address in it is the server's own.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <functional>
#include <memory>

#include "app/controls/ProductListView.h"
#include "core/entities/Product.h"
#include "core/services/SettingsStore.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/ViewModelServices.h"
#include "tests/support/WarningLog.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"
#include "toolkit/ui/OverlayAlertPresenter.h"

namespace service_text_test {

using namespace brevinkart;
using testsupport::WaitUntil;

// Every text item under `item` whose text holds `part`, in tree order.
QList<QQuickItem*> TextsHolding(QQuickItem* item, const QString& part) {
    // Follows childItems and not QObject children, because list delegates are reachable through
    // the visual tree even when they have no QObject parent. The start item itself is tested too,
    // and types derived from QQuickText match as well.
    QList<QQuickItem*> found;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
        if (at->inherits("QQuickText") && at->property("text").toString().contains(part)) found.append(at);
        for (QQuickItem* child : at->childItems()) walk(child);
    };
    walk(item);
    return found;
}

// The caller owns the returned item: setParentItem places it in the window's scene but does not
// transfer ownership. On failure it records the error text and returns null, so callers check the
// pointer before using it.
QQuickItem* Create(testsupport::QmlHarness& harness, const QByteArray& qml, const QVariantMap& properties = {}) {
    QQmlComponent component(&harness.Engine());
    component.setData(qml, QUrl(QStringLiteral("inline.qml")));
    auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
    EXPECT_TRUE(item) << component.errorString().toStdString();
    if (item) item->setParentItem(harness.Window().contentItem());
    return item;
}

// Names and texts come from the web service and from the customer. One holding markup and the
// address of a picture must show exactly what it says, and nothing may fetch that picture: the
// rows of a list, a label of the pages, an alert and an action sheet.
class ServiceTextTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        services.Register<SettingsStore>(std::make_shared<testsupport::MemorySettingsStore>());
        // The sentinel gets a real PNG so that its Image can reach the ready state, which the test
        // waits for.
        server.Script("GET", "/sentinel.png", Picture());
    }

    static testsupport::ScriptedReply Picture() {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // The buffer must be open for writing before the image is saved into it; the encoded bytes
        // land in the array without touching the disk.
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        testsupport::ScriptedReply reply;
        reply.Body = bytes.toStdString();
        reply.ContentType = "image/png";
        return reply;
    }

    int RequestsFor(const std::string& path) const {
        int count = 0;
        // Adds the comparison as 0 or 1, so three requests of which two have this path give 2. The
        // path must match exactly.
        for (const auto& request : server.Requests()) count += request.Path == path;
        return count;
    }

    testsupport::LoopbackHttpServer server;
    // Members are initialised in declaration order, so the server above is already there to supply
    // its address.
    const QString crafted = QStringLiteral("<b>x</b><img src=\"%1\">").arg(server.Url("/tracker.png").toString());
    testsupport::WarningLog log;
    testsupport::ViewModelServices services;
    testsupport::QmlHarness harness;
};

TEST_F(ServiceTextTest, MarkupInNamesIsShownAsTextAndFetchesNothing) {
    // A product row: name, subtitle and the unit of its unit price from the service.
    toolkit::ObservableCollection<std::shared_ptr<Product>> products;
    auto product = std::make_shared<Product>();
    product->Id = 1;
    // Name, subtitle and unit reach the row through different text items, so each of them needs
    // the markup for its own check.
    product->Name = crafted;
    product->Subtitle = crafted;
    product->Price = std::make_shared<ProductPrice>();
    product->Price->Amount = 12;
    product->PriceList = {product->Price};
    product->UnitQuantity = std::make_shared<QuantityWithUnit>();
    product->UnitQuantity->Value = 2;
    product->UnitQuantity->Unit = crafted;
    products.Add(product);
    // The adapter works on the local collection and the rows on the adapter. Declared in this
    // order, they are destroyed from the view back to the data.
    toolkit::ListModelAdapter adapter(products);
    std::unique_ptr<QQuickItem> rows(Create(harness,
                                            "import QtQuick\nimport Brevinkart.Controls\n"
                                            "ProductListView { width: 375; height: 300 }",
                                            {{QStringLiteral("items"), QVariant::fromValue<QObject*>(&adapter)}}));
    ASSERT_TRUE(rows);
    // The label the pages show names and list names with.
    std::unique_ptr<QQuickItem> label(Create(harness,
                                             "import QtQuick\nimport Brevinkart.Controls\n"
                                             "TextLabel { objectName: \"pageLabel\"; y: 320 }",
                                             {{QStringLiteral("text"), crafted}}));
    ASSERT_TRUE(label);

    // An alert and an action sheet over them, as a list name or a store name reaches them.
    auto overlays = std::make_unique<toolkit::ui::OverlayAlertPresenter>(harness.Window().contentItem());
    toolkit::ui::AlertRequest alert;
    alert.Kind = toolkit::ui::AlertKind::Confirm;
    alert.Title = crafted;
    alert.Message = crafted;
    alert.Accept = crafted;
    alert.Cancel = QStringLiteral("Cancel");
    auto alertAnswer = overlays->Present(alert);
    toolkit::ui::AlertRequest sheet;
    sheet.Kind = toolkit::ui::AlertKind::ActionSheet;
    sheet.Title = crafted;
    sheet.Cancel = QStringLiteral("Cancel");
    sheet.Buttons = {crafted, QStringLiteral("Other list")};
    // Presented while the alert is still unanswered; the checks below expect the titles of both to
    // be in the tree at the same time.
    auto sheetAnswer = overlays->Present(sheet);
    harness.Grab();

    QStringList shown;
    // The text property keeps the source string even when an item draws it as markup, so this
    // search finds good and bad items alike and the format check tells them apart.
    for (QQuickItem* text : TextsHolding(harness.Window().contentItem(), QStringLiteral("<img"))) {
        shown.append(text->objectName());
        EXPECT_EQ(text->property("textFormat").toInt(), Qt::PlainText)
            << "drawn as markup: " << text->objectName().toStdString() << " in "
            << text->parentItem()->metaObject()->className();
    }
    for (const char* name : {"productName", "unitPriceLine", "pageLabel", "alertTitle", "alertMessage", "sheetTitle"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(name)))
            << name << " not drawn; drawn: " << shown.join(", ").toStdString();
    // Nine is the six names above plus the subtitle, the accept button of the alert and the first
    // button of the sheet. The cancel buttons and the second sheet button do not hold the markup.
    EXPECT_GE(shown.size(), 9) << "the subtitle and the buttons of the alert and the sheet too: "
                               << shown.join(", ").toStdString();
    harness.GrabToPng(QStringLiteral("service-text-markup-as-text"));

    // A picture asked for now comes after any the texts would have asked for.
    std::unique_ptr<QQuickItem> sentinel(Create(harness, QStringLiteral("import QtQuick\nImage { source: \"%1\" }")
                                                             .arg(server.Url("/sentinel.png").toString())
                                                             .toUtf8()));
    // Status 1 is Image.Ready. Grabbing on each round keeps frames coming while the picture loads,
    // and a sentinel that could not be created makes the wait fail instead of being dereferenced.
    ASSERT_TRUE(WaitUntil([&] {
        harness.Grab();
        return sentinel && sentinel->property("status").toInt() == 1;
    }));
    EXPECT_EQ(RequestsFor("/tracker.png"), 0) << "a picture named in a text was fetched";
    EXPECT_EQ(log.Text().toStdString(), "");

    // Closing the presenter dismisses both.
    overlays.reset();
    EXPECT_FALSE(testsupport::RunSync(std::move(alertAnswer)).Accepted);
    EXPECT_FALSE(testsupport::RunSync(std::move(sheetAnswer)).Accepted);
}

}  // namespace service_text_test
