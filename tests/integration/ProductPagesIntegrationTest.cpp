/*
 * Follows one product from its sheet to its details page and on to the section pages, with the
 * view models making real requests to a sample process shared by the suite. The sheet loads first,
 * and its product, details and media list are then handed to the details page, whose commands open
 * the sections through the page factory. The test keeps hold of the view models made on the way,
 * loads the remaining pages itself and compares the totals with the counts the product reports.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <memory>

#include "app/shell/StringResources.h"
#include "app/viewmodels/FeaturePage06ViewModel.h"
#include "app/viewmodels/FeaturePage07ViewModel.h"
#include "app/viewmodels/FeaturePage08ViewModel.h"
#include "app/viewmodels/FeaturePage16ViewModel.h"
#include "app/viewmodels/FeaturePage18ViewModel.h"
#include "app/viewmodels/FeaturePage19ViewModel.h"
#include "app/viewmodels/FeaturePage20ViewModel.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "app/viewmodels/ProductSheetViewModel.h"
#include "tests/support/ProductScreenTest.h"
#include "tests/support/RecordingNavigationWrapper.h"
#include "tests/support/RunSync.h"
#include "tests/support/SampleServiceProcess.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;

// The product pages' view models against the sample service, with a real settings store and
// store list in a temporary folder; pages come from the recording page factory.
class ProductPagesIntegrationTest : public testsupport::ProductScreenTest {
protected:
    static void SetUpTestSuite() { service_ = std::make_unique<testsupport::SampleServiceProcess>(); }
    static void TearDownTestSuite() { service_.reset(); }

    void SetUp() override {
        ProductScreenTest::SetUp();
        AskSampleService(service_->BaseUrl());
    }

    static inline std::unique_ptr<testsupport::SampleServiceProcess> service_;
};

// Loads `section` until it has every page; fails the test on a page that adds nothing.
template <class Section>
void LoadEveryPage(Section& section) {
    // Allows nine loads at most, so a section that never reports its end fails instead of looping
    // forever. A failed ASSERT returns from this helper only; the calling test carries on.
    int pages = 0;
    while (!section.HasReachedEnd()) {
        ASSERT_TRUE(RunSync(section.LoadDetailAsync()));
        ASSERT_LT(++pages, 10);
    }
    // Loading once more after the end must report false.
    EXPECT_FALSE(RunSync(section.LoadDetailAsync()));
}

TEST_F(ProductPagesIntegrationTest, AProductLoadsWithItsStockAndEverySectionItOffers) {
    // Sample product 25: accessories, 7 reviews, 1 question, facts and two videos; in stock at
    // store 106.
    constexpr qint64 kProductId = 4100000001 + 7 * 25;
    // Store 106 is made the nearest one before anything loads; the details page is later expected
    // to have selected it.
    product.StoreNearest(106);
    ProductSheetViewModel sheet;
    sheet.SetProductId(kProductId);
    ASSERT_TRUE(RunSync(sheet.LoadAsync()));
    ASSERT_TRUE(sheet.Product());
    ASSERT_TRUE(sheet.Details());
    EXPECT_EQ(sheet.Details()->PrimaryId(), kProductId);
    EXPECT_EQ(sheet.Title(), sheet.Product()->Name);
    EXPECT_EQ(sheet.DetailValue().size(), 2);

    auto navigation = std::make_shared<testsupport::RecordingNavigationWrapper>();
    ProductDetailsViewModel page;
    page.SetNavigation(navigation);
    page.SetDetails(sheet.Details());
    page.SetProduct(sheet.Product());
    page.SetDetailValue(sheet.DetailValue());
    // Waited for before the status text is updated, so that the text is worked out with the
    // store's data in place.
    RunSync(page.RefreshStoreData());
    page.UpdateStatusText();
    RunSync(page.LoadRelatedProducts());

    EXPECT_EQ(page.Title(), sheet.Product()->Name);
    EXPECT_FALSE(page.PriceText().isEmpty());
    EXPECT_TRUE(page.HasStore());
    EXPECT_EQ(page.SelectedStore()->Id, 106);
    EXPECT_TRUE(page.ShownStockText().startsWith(QStringLiteral("Aisle ")));
    EXPECT_FALSE(page.StatusText().isEmpty());
    EXPECT_EQ(page.StatusText(), StringResources::StatusText1());
    EXPECT_TRUE(page.HasAnySection());
    EXPECT_TRUE(page.HasExtraItems());
    // Only agreement between the flag and the list is checked, so the test holds whether or not
    // the product has related ones.
    EXPECT_EQ(page.HasRelatedProducts(), !page.RelatedProducts().IsEmpty());

    // These stay null until a command makes the factory call its creator, which stores the new
    // view model here and returns it. The creators capture the variables by reference and must be
    // registered before the commands run.
    std::shared_ptr<FeaturePage16ViewModel> facts;
    std::shared_ptr<FeaturePage20ViewModel> reviews;
    std::shared_ptr<FeaturePage07ViewModel> questions;
    std::shared_ptr<FeaturePage06ViewModel> accessories;
    std::shared_ptr<FeaturePage08ViewModel> media;
    auto& pages = *services.Pages;
    pages.SetViewModelCreator<FeaturePage16ViewModel>(
        "CreateFeaturePage16", [&] { return facts = std::make_shared<FeaturePage16ViewModel>(); });
    pages.SetViewModelCreator<FeaturePage20ViewModel>(
        "CreateFeaturePage20", [&] { return reviews = std::make_shared<FeaturePage20ViewModel>(); });
    pages.SetViewModelCreator<FeaturePage07ViewModel>(
        "CreateFeaturePage07", [&] { return questions = std::make_shared<FeaturePage07ViewModel>(); });
    pages.SetViewModelCreator<FeaturePage06ViewModel>(
        "CreateFeaturePage06", [&] { return accessories = std::make_shared<FeaturePage06ViewModel>(); });
    pages.SetViewModelCreator<FeaturePage08ViewModel>(
        "CreateFeaturePage08", [&] { return media = std::make_shared<FeaturePage08ViewModel>(); });

    // The sections this product offers, opened as the page's section links open them.
    ASSERT_TRUE(page.HasSectionRecords());
    // The sections are asserted before they are opened, so a change in the sample data shows up
    // here and not as a missing view model later.
    ASSERT_TRUE(page.HasRatingsA());
    ASSERT_TRUE(page.HasRatingsB());
    ASSERT_TRUE(sheet.Product()->HasSectionC);
    page.OpenFeaturePage16Command()->Execute();
    page.OpenFeaturePage20Command()->Execute();
    page.OpenFeaturePage07Command()->Execute();
    page.OpenFeaturePage06Command()->Execute();
    page.OpenFeaturePage08Command()->Execute();
    // A pointer still null here means that its command did not go through the factory.
    ASSERT_TRUE(facts && reviews && questions && accessories && media);
    EXPECT_EQ(navigation->Pushed.size(), 5);

    EXPECT_EQ(facts->Rows().Count(), 3);
    EXPECT_EQ(facts->Rows()[1].Value, QStringLiteral("milk, nuts"));
    EXPECT_EQ(media->DetailValue(), sheet.DetailValue());

    // The first page was asked for by the command; the waits let it arrive.
    testsupport::WaitUntil([&] { return !reviews->IsBusy() && !questions->IsBusy() && !accessories->IsBusy(); });
    // Carries on after the page the command has already loaded. Starting only when the sections
    // are idle keeps two loads from overlapping.
    LoadEveryPage(*reviews);
    LoadEveryPage(*questions);
    // The expected numbers come from the product's own rating record: for this product, 7 reviews
    // and 1 question.
    EXPECT_EQ(reviews->Items().Count(), sheet.Product()->Rating->Count1);
    EXPECT_EQ(questions->Entries().Count(), sheet.Product()->Rating->Count2);

    ASSERT_TRUE(RunSync(accessories->LoadDetailAsync()));
    QSet<qint64> ids;
    for (const auto& item : accessories->Products()) ids.insert(item->Id);
    // The ids were gathered after a further load, so equal sizes show that it did not list an
    // accessory twice.
    EXPECT_EQ(ids.size(), accessories->Products().Count());
}

}  // namespace
