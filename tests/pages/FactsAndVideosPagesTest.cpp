/*
 * Shows the facts page and the videos page in a phone window and compares the rows on screen with
 * the values given to their view models. Facts come from a product's details and are turned into
 * rows when the page first appears; videos come as a list of addresses, one row for each. In both
 * cases the view model must have its data before the push. Any warning logged, up to and including
 * the closing of the window, fails the test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/controls/VideoPlayer.h"
#include "app/pages/FeaturePage08.h"
#include "app/pages/FeaturePage16.h"
#include "app/shell/ProductDetailsModel.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/ProductAttribute.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PageScreen.h"
#include "tests/support/ViewModelServices.h"
#include "tests/support/WarningLog.h"

namespace facts_and_videos_pages_test {

using namespace brevinkart;
using testsupport::FindItems;

// Wraps the attribute in a `QVariant`, the form in which the product's collection takes its
// entries.
QVariant Attribute(int group, const QString& label, const QString& value) {
    ProductAttribute attribute;
    attribute.Group = group;
    attribute.Label = label;
    attribute.Value = value;
    return QVariant::fromValue(attribute);
}

class FactsAndVideosPagesTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        services.RegisterType<FeaturePage16ViewModel>();
        services.RegisterType<FeaturePage08ViewModel>();
        // The application's price converter reads its setting from here.
        services.Register<SettingsStore>(std::make_shared<testsupport::MemorySettingsStore>());
        window = std::make_unique<testsupport::PageScreen>();
    }
    // The window goes first and the log is read after it, so warnings raised while the pages are
    // being destroyed count as well.
    void TearDown() override {
        window.reset();
        EXPECT_EQ(log.Text().toStdString(), "");
        EnglishTexts::TearDown();
    }

    // Gathers the texts of all items with this name in the order they are found, so a comparison
    // covers their number and order as well as their words.
    static QStringList Texts(QQuickItem* root, const QString& name) {
        QStringList texts;
        for (QQuickItem* item : FindItems(root, name)) texts.append(item->property("text").toString());
        return texts;
    }

    // Declared first: every warning while the test runs is kept.
    testsupport::WarningLog log;
    testsupport::ViewModelServices services;
    std::unique_ptr<testsupport::PageScreen> window;
};

TEST_F(FactsAndVideosPagesTest, TheFactsAreBuiltOnceAtTheFirstAppearingAndShownAsPlainText) {
    auto details = std::make_shared<ProductDetailsModel>();
    // Origin, with group 2, is given before Ingredients, with group 1, but the page must show
    // Ingredients first. The markup in the second value must come out as typed.
    details->SetCollection7({Attribute(2, QStringLiteral("Origin"), QStringLiteral("Sweden")),
                             Attribute(1, QStringLiteral("Ingredients"), QStringLiteral("<i>oats</i>, water"))});
    auto* page = new FeaturePage16();
    page->ViewModel()->SetDetails(details);
    EXPECT_EQ(page->ViewModel()->Rows().Count(), 0) << "nothing is built before the page is shown";
    window->Push(page);
    EXPECT_EQ(page->Title(), StringResources::FeaturePage16Title());
    EXPECT_EQ(page->BackButtonTitle(), QString(""));
    EXPECT_EQ(Texts(page->Content(), QStringLiteral("rowTitle")),
              (QStringList{QStringLiteral("Ingredients"), QStringLiteral("Origin")}));
    EXPECT_EQ(Texts(page->Content(), QStringLiteral("rowText")),
              (QStringList{QStringLiteral("<i>oats</i>, water"), QStringLiteral("Sweden")}));
    for (QQuickItem* text : FindItems(page->Content(), QStringLiteral("rowText")))
        EXPECT_EQ(text->property("textFormat").toInt(), Qt::PlainText);

    // The product's facts change under the page; coming back or activating the tab keeps the
    // rows built the first time.
    details->SetCollection7({Attribute(1, QStringLiteral("Weight"), QStringLiteral("1 kg"))});
    // The product now has one fact, so rows built again would number 1; the 2 below proves that
    // the first ones were kept.
    window->LeaveAndComeBack();
    page->OnTabActivated();
    EXPECT_EQ(page->ViewModel()->Rows().Count(), 2);
}

// Having no facts is a finished load with no rows, not a failure: the view model still counts as
// loaded.
TEST_F(FactsAndVideosPagesTest, WithoutFactsThePageIsEmpty) {
    auto* page = new FeaturePage16();
    page->ViewModel()->SetDetails(std::make_shared<ProductDetailsModel>());
    window->Push(page);
    EXPECT_TRUE(page->ViewModel()->IsLoaded());
    EXPECT_TRUE(FindItems(page->Content(), QStringLiteral("rowTitle")).isEmpty());
}

TEST_F(FactsAndVideosPagesTest, EachVideoAddressGetsARowWithItsOwnPlayer) {
    // The address in the middle is empty on purpose: it still gets its row and player, so the rows
    // stay in step with the addresses.
    const QStringList addresses{QStringLiteral("https://video.example/a.mp4"), QString(),
                                QStringLiteral("https://video.example/c.mp4")};
    auto* page = new FeaturePage08();
    page->ViewModel()->SetDetailValue(addresses);
    window->Push(page);
    EXPECT_EQ(page->Title(), StringResources::FeaturePage08Title());
    // Tests for null because an empty string would also compare equal to a null one, and an empty
    // title is what the facts page sets.
    EXPECT_TRUE(page->BackButtonTitle().isNull()) << "the videos page keeps the default back button";

    QList<QQuickItem*> rows = FindItems(page->Content(), QStringLiteral("videoRow"));
    ASSERT_EQ(rows.size(), 3);
    // Sorted from top to bottom, since the order in which items are found need not be the order on
    // screen, and the addresses are compared in order below.
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    QStringList shown;
    for (QQuickItem* row : rows) {
        EXPECT_EQ(row->height(), 200);
        const QList<QQuickItem*> players = FindItems(row, QStringLiteral("videoPlayer"));
        ASSERT_EQ(players.size(), 1);
        shown.append(qobject_cast<controls::VideoPlayer*>(players.front())->VideoSource());
    }
    EXPECT_EQ(shown, addresses);

    // Showing the page does not activate it; only the tab's activation does.
    EXPECT_FALSE(page->IsActivated());
    page->OnTabActivated();
    EXPECT_TRUE(page->IsActivated());
}

}  // namespace facts_and_videos_pages_test
