#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "app/viewmodels/IPageFactory.h"
#include "core/entities/SearchRequest.h"
#include "core/services/ServiceResolver.h"
#include "tests/support/PageHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/ui/Page.h"

namespace {

using brevinkart::BaseViewModel;
using brevinkart::IPageFactory;
using testsupport::RunSync;

// Serves as the view model the harness shows, and as the wrong type for a creator in the refusal
// test.
class HarnessViewModel : public BaseViewModel {
    Q_OBJECT

public:
    explicit HarnessViewModel(QObject* parent = nullptr) : BaseViewModel(parent) {}
};

TEST(RecordingPageFactory, RecordsEveryRequestAndAnswersAStandInNamedForThePage) {
    testsupport::ViewModelServices services;
    const auto factory = brevinkart::ServiceResolver::Resolve<IPageFactory>();
    // The container must hand out the very object whose records are read below.
    ASSERT_EQ(factory.get(), services.Pages.get());
    brevinkart::SearchRequest request;
    request.Query = QStringLiteral("milk");

    const auto search = factory->CreateProductSearchPage(request);
    const auto category = factory->CreateCategoryPage(12);
    // This id does not fit in 32 bits, so recording it as an int would change it and fail the
    // comparison.
    const auto product = factory->CreateProductPage(Q_INT64_C(9000000001));
    const auto newList = factory->CreateProductListPage(std::nullopt);
    toolkit::ui::Page* const kind = RunSync(factory->CreatePageOfKindAsync(4));
    factory->ShowNewRootPage();

    // Requests stand in the order of the calls: 0 is the search, 5 the new root page.
    const auto& requests = services.Pages->Requests;
    EXPECT_EQ(services.Pages->Operations(),
              (QStringList{"CreateProductSearchPage", "CreateCategoryPage", "CreateProductPage",
                           "CreateProductListPage", "CreatePageOfKindAsync", "ShowNewRootPage"}));
    // Reading with value(0) gives an invalid variant if nothing was recorded, so a missing
    // argument fails the check without an index out of range.
    EXPECT_EQ(requests[0].Arguments.value(0).value<brevinkart::SearchRequest>().Query, "milk");
    EXPECT_EQ(requests[1].Arguments, QVariantList{12});
    EXPECT_EQ(requests[2].Arguments, QVariantList{Q_INT64_C(9000000001)});
    // A missing name is recorded as one invalid variant, not as an empty argument list.
    EXPECT_EQ(requests[3].Arguments, QVariantList{QVariant()}) << "no list name";
    EXPECT_EQ(requests[4].Arguments, QVariantList{4});
    EXPECT_TRUE(requests[5].Arguments.isEmpty());

    EXPECT_EQ(search.Page->Title(), "ProductSearchPage");
    EXPECT_EQ(category.Page->Title(), "CategoryPage");
    EXPECT_EQ(product.Page->Title(), "ProductDetailsPage");
    EXPECT_EQ(newList.Page->Title(), "ProductListPage");
    EXPECT_EQ(kind->Title(), "PageOfKind4");
    EXPECT_EQ(category.ViewModel, nullptr) << "no creator, no view model";
    EXPECT_EQ(category.Page->BindingContext(), nullptr);
    // Six requests but five pages, as ShowNewRootPage hands none out.
    EXPECT_EQ(services.Pages->Pages().size(), 5);
}

TEST(RecordingPageFactory, RefusesACreatorOfAnotherViewModelType) {
    testsupport::ViewModelServices services;
    // Setting the creator is accepted; its type is checked only when the operation is called, and
    // the exception is expected there.
    services.Pages->SetViewModelCreator<HarnessViewModel>("CreateCategoryPage",
                                                          [] { return std::make_shared<HarnessViewModel>(); });
    EXPECT_THROW(services.Pages->CreateCategoryPage(1), std::logic_error);
}

TEST(PageHarness, AViewModelOnItsPageNavigatesForReal) {
    testsupport::ViewModelServices services;
    services.RegisterType<HarnessViewModel>();
    testsupport::PageHarness<HarnessViewModel> harness;
    HarnessViewModel& viewModel = harness.ViewModel();
    ASSERT_EQ(harness.Page()->BindingContext(), &viewModel);
    ASSERT_NE(viewModel.Navigation(), nullptr);

    const auto opened = services.Pages->CreateFeaturePage36();
    RunSync(viewModel.Navigation()->PushAsync(opened.Page));
    EXPECT_EQ(harness.Navigation().CurrentPage(), opened.Page);
    RunSync(viewModel.Navigation()->PopAsync(false));

    // After the pop the harness page is on top again, so closing the page of its own view model
    // takes the depth from 2 to 1 and leaves the root.
    RunSync(viewModel.Navigation()->ClosePageOfViewModelAsync(&viewModel, false));
    EXPECT_EQ(harness.Navigation().Depth(), 1);
    EXPECT_TRUE(services.Analytics->Pages.isEmpty()) << "the harness page reports no page views";
}

}  // namespace

#include "PageTestSupportTest.moc"
