#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <memory>
#include <stdexcept>

#include "app/pages/PageFactory.h"
#include "app/pages/ProductDetailsPage.h"
#include "app/pages/ProductPageLook.h"
#include "app/viewmodels/ProductSheetViewModel.h"
#include "tests/pages/ProductPageTestBase.h"
#include "tests/pages/ScriptedLoader.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/Completion.h"

namespace {

using namespace brevinkart;
using pagetests::MakeProduct;
using pagetests::ScriptedLoader;
using testsupport::RunSync;
using testsupport::WaitUntil;

constexpr qint64 kProductId = 4100000421;

class ProductDetailsPageTest : public pagetests::ProductPageTestBase {
protected:
    void SetUp() override {
        ProductPageTestBase::SetUp();
        services.RegisterType<ProductSheetViewModel, ScriptedLoader>();
        ScriptedLoader::Mode = ScriptedLoader::Answer::FromService;
        ScriptedLoader::Made = 0;
        ScriptedLoader::Hold = std::make_unique<toolkit::ui::Completion<bool>>();
        auto item = MakeProduct(kProductId, QStringLiteral("Oat drink"), {std::pair{4, 0}});
        item->Info6 = QStringLiteral(
            "Made from Swedish oats. Keep cold after opening. Shake before use. "
            "Best served chilled with breakfast or in coffee.");
        item->Info13 = QJsonArray{QStringLiteral("https://video.example/a.mp4")};
        product.Api->ProductReply = item;
    }
    void TearDown() override {
        ScriptedLoader::Hold.reset();
        ProductPageTestBase::TearDown();
    }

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
    const Case cases[] = {
        {"answers false", ScriptedLoader::Answer::False, false, false, 0},
        {"answers true with the product", ScriptedLoader::Answer::FromService, true, true, 0},
        {"answers true without product", ScriptedLoader::Answer::TrueWithoutProduct, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load);
        ScriptedLoader::Mode = c.answer;
        const size_t alertsBefore = alerts.Requests().size();
        auto* page = new ProductDetailsPage(kProductId);
        Push(page);
        if (c.alertsShown > 0) {
            ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
        }
        testsupport::SpinEventLoop(std::chrono::milliseconds(20));

        EXPECT_EQ(alerts.Requests().size() - alertsBefore, size_t(c.alertsShown));
        EXPECT_EQ(Named(*page, "ContentStack")->isVisible(), c.contentShown);
        EXPECT_EQ(Named(*page, "LoadingView")->isVisible(), !c.contentShown);
        ProductDetailsViewModel& viewModel = *page->ViewModel();
        EXPECT_EQ(viewModel.Product() != nullptr, c.copied);
        EXPECT_EQ(viewModel.IsLoaded(), c.copied);
        EXPECT_EQ(viewModel.HasDetailValue(), c.copied);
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
    ProductSheetViewModel* first = page->Loader();
    EXPECT_EQ(ScriptedLoader::Made, 1);

    // The retry's load waits; a second Load meanwhile makes no loader and asks for nothing.
    product.Api->Failure = nullptr;
    ScriptedLoader::Mode = ScriptedLoader::Answer::Held;
    alerts.Accept();
    ASSERT_TRUE(WaitUntil([&] { return ScriptedLoader::Made == 2; }));
    EXPECT_NE(page->Loader(), first);
    RunSync(page->Load());
    EXPECT_EQ(ScriptedLoader::Made, 2);

    ScriptedLoader::Mode = ScriptedLoader::Answer::FromService;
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
    const State collapsed{false, 0, ProductPageLook::CollapsedArrow()};
    const State expanded{true, 1, ProductPageLook::ExpandedArrow()};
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
    const QVariant related = QVariant::fromValue(*MakeProduct(4100000428, QStringLiteral("Oat drink, 1 l")));

    toolkit::FireAndForget(page->OnRelatedProductTappedAsync(related));
    toolkit::FireAndForget(page->OnRelatedProductTappedAsync(related));
    ASSERT_TRUE(WaitUntil([&] { return StackTitles() == QStringList{"root", "ProductTabbedPage"}; }));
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
    EXPECT_FALSE(page->ViewModel()->PriceText().isEmpty());
    EXPECT_EQ(Named(*page, "InfoHeadline")->property("text").toString(), StringResources::NoStoreForStockText());
    EXPECT_EQ(Named(*page, "DescriptionLabel")->property("text").toString(), QStringLiteral("Kitchen > Drinks"));
    // Reviews and videos are there; the texts section is not.
    EXPECT_FALSE(Named(*page, "SectionLink1")->isVisible());
    EXPECT_TRUE(Named(*page, "SectionLink2")->isVisible());
    EXPECT_TRUE(Named(*page, "SectionLink7")->isVisible());
}

TEST_F(ProductDetailsPageTest, TheFactoryAnswersThePageWithItsLoader) {
    PageFactory factory;
    const CreatedPage<ProductSheetViewModel> created = factory.CreateProductDetailsPage(kProductId);
    ASSERT_NE(created.Page, nullptr);
    Push(created.Page);
    auto* page = qobject_cast<ProductDetailsPage*>(created.Page);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(created.ViewModel, page->Loader());
    EXPECT_EQ(page->ProductId(), kProductId);
}

}  // namespace
