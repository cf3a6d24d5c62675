/*
 * Runs real product requests over HTTP against one sample process that the whole suite shares,
 * while the client and the product operations are built anew for each test. RunSync turns each
 * asynchronous call into a plain result, so the requests of a test run one after another. The
 * expected counts rest on the fixed sample data, whose product ids start at 4100000001 and go up
 * in steps of 7: index 1 is 4100000008 and index 8 is 4100000057.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QSet>
#include <memory>

#include "core/services/ApiClient.h"
#include "core/services/ApiExceptions.h"
#include "core/services/ApiServiceA.h"
#include "tests/support/NorthContext.h"
#include "tests/support/RunSync.h"
#include "tests/support/SampleServiceProcess.h"

namespace {

using brevinkart::ApiClient;
using brevinkart::ApiServiceA;
using brevinkart::ApiSettings;
using brevinkart::SearchRequest;
using testsupport::RunSync;

// The app's own client and product operations against the sample service,
// started as a process on a free port.
class ApiServiceIntegrationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { service_ = std::make_unique<testsupport::SampleServiceProcess>(); }
    static void TearDownTestSuite() { service_.reset(); }

    void SetUp() override {
        // The base address is static and so outlives a single test; setting it here keeps an
        // address left by another suite in the same program from being used.
        ApiSettings::SetBaseAddress(service_->BaseUrl());
        context_ = std::make_shared<testsupport::NorthContext>();
        api_ = std::make_unique<ApiServiceA>(context_, std::make_shared<ApiClient>(&manager_, nullptr));
    }

    static SearchRequest Search(QString query) {
        SearchRequest request;
        request.Query = std::move(query);
        return request;
    }

    static inline std::unique_ptr<testsupport::SampleServiceProcess> service_;
    // Declared before api_, so it is destroyed after it: the client inside api_ is given a bare
    // pointer to this manager.
    QNetworkAccessManager manager_;
    std::shared_ptr<testsupport::NorthContext> context_;
    std::unique_ptr<ApiServiceA> api_;
};

TEST_F(ApiServiceIntegrationTest, SearchPagesToTheEnd) {
    SearchRequest request = Search(QStringLiteral("@category=2063"));
    QSet<qint64> ids;
    qint64 total = 0;
    for (;; ++request.PageIndex) {
        const auto result = RunSync(api_->SearchProductsAsync(request));
        total = result->TotalCount;
        for (const auto& product : result->Items) {
            ASSERT_NE(product, nullptr);
            EXPECT_FALSE(product->Name.isEmpty());
            EXPECT_FALSE(product->PriceList.isEmpty());
            // A set, so a product that came back on two pages would count once and leave the set
            // smaller than the total.
            ids.insert(product->Id);
        }
        // A page that is not full is the last one. If the total were an exact multiple of the page
        // size, one more request would bring an empty page and end the loop. The break skips the
        // increment, so PageIndex still names the last page read.
        if (result->Items.size() < request.PageSize) break;
    }
    EXPECT_EQ(total, 65);  // five product lists of 13
    EXPECT_EQ(ids.size(), 65);
    EXPECT_EQ(request.PageIndex, 2);
}

TEST_F(ApiServiceIntegrationTest, SearchTextWithBlanksPricesAndFacets) {
    SearchRequest request = Search(QStringLiteral("orange juice"));
    const auto all = RunSync(api_->SearchProductsAsync(request));
    ASSERT_GT(all->TotalCount, 0);
    for (const auto& product : all->Items)
        EXPECT_TRUE(product->Name.contains(QStringLiteral("Orange juice"), Qt::CaseInsensitive));
    EXPECT_TRUE(all->Facets.isArray());
    // The two limits must differ, or the narrower range below could not leave anything out.
    EXPECT_GT(all->MaxPrice, all->MinPrice);

    // A lower bound that the price slider made negative is still a valid range.
    request.MinPrice = all->MinPrice - 5.0;
    // With prices from 10 to 30 the range becomes 5 to 20. That keeps the cheapest product and
    // loses the dearest, so the count must fall without reaching zero.
    request.MaxPrice = (all->MinPrice + all->MaxPrice) / 2;
    const auto cheaper = RunSync(api_->SearchProductsAsync(request));
    EXPECT_GT(cheaper->TotalCount, 0);
    EXPECT_LT(cheaper->TotalCount, all->TotalCount);
}

TEST_F(ApiServiceIntegrationTest, ProductByIdAndUnknownId) {
    // The id is larger than a signed 32-bit integer can hold, so it has to stay 64 bits wide all
    // the way.
    const auto product = RunSync(api_->GetProductAsync(4100000008));
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->Id, 4100000008);
    ASSERT_NE(product->Rating, nullptr);
    EXPECT_EQ(product->Rating->Count1, 1);

    ApiClient::SetIsApiActive(true);
    // This id lies between two sample ids. An unknown product gives a null result, not an
    // exception, and so does a known product at an unknown store.
    EXPECT_EQ(RunSync(api_->GetProductAsync(4100000009)), nullptr);
    EXPECT_EQ(RunSync(api_->GetProductStoreDataAAsync(4100000008, 9999)), nullptr);
}

TEST_F(ApiServiceIntegrationTest, SectionsListsAndStock) {
    // Product index 8: eight reviews, paged by five.
    const qint64 id = 4100000057;
    // An empty token asks for the first page, and each page carries the token for the next. Eight
    // reviews come as 5 and then 3, and the last page's token is empty.
    const auto first = RunSync(api_->GetProductPageBAsync(id, QString()));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Items.size(), 5);
    ASSERT_NE(first->Items[0], nullptr);
    EXPECT_GE(first->Items[0]->Number1, 1) << "a review's rating";
    EXPECT_FALSE(first->Items[0]->Text3.isEmpty()) << "a review's first note";
    const auto second = RunSync(api_->GetProductPageBAsync(id, first->NextPageToken));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Items.size(), 3);
    EXPECT_TRUE(second->NextPageToken.isEmpty());
    // Its questions: none (index 8), and those of index 1, with their answers.
    const auto none = RunSync(api_->GetProductPageAAsync(id, QString()));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->Items.isEmpty());
    const auto questions = RunSync(api_->GetProductPageAAsync(4100000008, QString()));
    ASSERT_NE(questions, nullptr);
    ASSERT_EQ(questions->Items.size(), 1);
    EXPECT_FALSE(questions->Items[0]->Info4.toArray().isEmpty()) << "its answers";

    const auto related = RunSync(api_->GetProductListAAsync(id));
    ASSERT_TRUE(related.has_value());
    EXPECT_FALSE(related->isEmpty());
    const auto current = RunSync(api_->GetForProductsAsync({id, 1, 4100000001}, 101));
    ASSERT_TRUE(current.has_value());
    // Id 1 is no sample product and is left out without failing the request. The result is not
    // sorted by id either: the first id asked for comes first although 4100000001 is smaller.
    ASSERT_EQ(current->size(), 2);
    EXPECT_EQ(current->at(0)->Id, id);

    const auto stock = RunSync(api_->GetProductStoreDataAAsync(id, 101));
    ASSERT_NE(stock, nullptr);
    EXPECT_GE(stock->Status, 0);
    const auto posted = RunSync(api_->PostProductDataAsync(id, QStringLiteral("a note")));
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(posted->Number1, 1);
}

}  // namespace
