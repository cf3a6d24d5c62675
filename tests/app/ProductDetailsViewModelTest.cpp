/*
 * Tests the product details view model, the sheet that loads a product and the section pages
 * behind them, using prepared service replies and a record of the calls made. A helper prepares a
 * product, fills a details model from it and hands both to the view model; the tests then read
 * texts, lists and flags, or run an async load to its end with RunSync. The view models of one
 * test share the fixture's services, so a reply, failure, region or stored store has to be in
 * place before the step that reads it, and recorded calls add up from one load to the next.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>
#include <stdexcept>

#include "app/shell/PriceConverter.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/FeaturePage06ViewModel.h"
#include "app/viewmodels/FeaturePage07ViewModel.h"
#include "app/viewmodels/FeaturePage08ViewModel.h"
#include "app/viewmodels/FeaturePage16ViewModel.h"
#include "app/viewmodels/FeaturePage18ViewModel.h"
#include "app/viewmodels/FeaturePage19ViewModel.h"
#include "app/viewmodels/FeaturePage20ViewModel.h"
#include "app/viewmodels/PriceLineViewModel.h"
#include "app/viewmodels/ProductAttribute.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "app/viewmodels/ProductSheetViewModel.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/ProductPageServices.h"
#include "tests/support/RecordingNavigationWrapper.h"
#include "tests/support/RunSync.h"

using namespace brevinkart;
using testsupport::RunSync;

namespace product_details_view_model_test {

using RecordingNavigation = testsupport::RecordingNavigationWrapper;

// The type decides how a price is used and the active flag whether it counts; the tests show that
// this differs by type. Most prices are active, hence the default.
std::shared_ptr<ProductPrice> Price(int type, double amount, bool active = true, int number = 1) {
    auto price = std::make_shared<ProductPrice>();
    price->PriceType = type;
    price->Amount = amount;
    price->IsActive = active;
    price->Number = number;
    return price;
}

// Has an id and a name and nothing else, so a section or text that shows up in a test comes from
// what that test added. The default id needs 64 bits, as it exceeds the signed 32-bit range.
std::shared_ptr<Product> BareProduct(qint64 id = 4100000001) {
    auto product = std::make_shared<Product>();
    product->Id = id;
    product->Name = QStringLiteral("Oat drink");
    return product;
}

class ProductViewModelsTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        // Fixes the region so that number formats do not depend on the machine. Special prices are
        // not shown in this region, so a test that wants them has to change it before building its
        // view model.
        services.Location->SetRegion(QLocale(QStringLiteral("en_GB")));
    }

    // A details view model showing `product`, prepared as the product pages prepare it.
    std::unique_ptr<ProductDetailsViewModel> DetailsFor(std::shared_ptr<Product> product) {
        // Works on the product itself, choosing the current and ordinary price and the offer flag
        // from its price list. It therefore has to run before the details are filled and before
        // the view model reads the product.
        ProductSheetViewModel::PrepareProduct(*product, false);
        auto details = std::make_shared<ProductDetailsModel>();
        ProductSheetViewModel::FillDetails(*product, *details);
        auto viewModel = std::make_unique<ProductDetailsViewModel>();
        viewModel->SetNavigation(navigation);
        // Details and product are separate inputs: the section pages are later given this same
        // details object, while the price texts come from the product.
        viewModel->SetDetails(details);
        viewModel->SetProduct(product);
        viewModel->SetDetailValue(ProductSheetViewModel::MediaAddresses(*product));
        return viewModel;
    }

    // Comes before the product services, which are built on top of it and must be destroyed before
    // it.
    testsupport::ViewModelServices services;
    testsupport::ProductPageServices product{services};
    std::shared_ptr<RecordingNavigation> navigation = std::make_shared<RecordingNavigation>();
};

// --- prices

struct PriceCase {
    // The expected amounts are in the order in which the lines must appear. An empty list also
    // means that the matching Has flag is false.
    const char* name;
    QList<std::shared_ptr<ProductPrice>> prices;
    const char* region;
    QList<double> memberAmounts;
    QList<double> specialAmounts;
};

TEST_F(ProductViewModelsTest, ExtraPriceListsFollowThePriceTypes) {
    // Type 100 marks member prices and type 13 special ones. The first active member price is left
    // out and the second listed: 17 and 15 give 15. With 17 inactive, 16 becomes the first active
    // one and 15 is again what remains. Special prices ignore the active flag, so 18 and 19 both
    // appear under sv_SE.
    const PriceCase cases[] = {
        {"two active member prices: only the second",
         {Price(7, 20), Price(100, 17), Price(100, 15)},
         "en_GB",
         {15},
         {}},
        {"an inactive member price does not count",
         {Price(7, 20), Price(100, 17, false), Price(100, 16), Price(100, 15)},
         "en_GB",
         {15},
         {}},
        {"a single member price lists nothing", {Price(7, 20), Price(100, 17)}, "en_GB", {}, {}},
        {"special prices only where the region shows them", {Price(7, 20), Price(13, 18)}, "en_GB", {}, {}},
        {"special prices, active or not, in a region that shows them",
         {Price(7, 20), Price(13, 18), Price(13, 19, false)},
         "sv_SE",
         {},
         {18, 19}},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the view model is built, because the region decides whether special prices
        // are listed.
        services.Location->SetRegion(QLocale(QString::fromLatin1(c.region)));
        auto product = BareProduct();
        product->PriceList = c.prices;
        auto viewModel = DetailsFor(product);
        QList<double> member, special;
        for (PriceLineViewModel* line : viewModel->MemberPrices()) member.append(line->Line().UnitPrice);
        for (PriceLineViewModel* line : viewModel->SpecialPrices()) special.append(line->Line().UnitPrice);
        EXPECT_EQ(member, c.memberAmounts);
        EXPECT_EQ(special, c.specialAmounts);
        EXPECT_EQ(viewModel->HasMemberPrices(), !c.memberAmounts.isEmpty());
        EXPECT_EQ(viewModel->HasSpecialPrices(), !c.specialAmounts.isEmpty());
        // Reading the lists again changes nothing.
        EXPECT_EQ(viewModel->MemberPrices().size(), c.memberAmounts.size());
    }
}

TEST_F(ProductViewModelsTest, PriceTextsAreWrittenInTheNumberFormat) {
    auto free = BareProduct();
    // A price of zero is a real price and must read "0"; treating it as absent would leave the
    // text empty.
    free->PriceList = {Price(7, 0)};
    auto viewModel = DetailsFor(free);
    EXPECT_EQ(viewModel->PriceText(), QStringLiteral("0"));
    // The ordinary price equals the current one and is dropped.
    EXPECT_EQ(viewModel->OrdinaryPriceText(), QString());

    auto offer = BareProduct();
    // The inactive price still serves as the ordinary one, since 10.9 differs from 8.5. These
    // texts have no fixed number of decimals: 8.5 is not padded to 8.50.
    offer->PriceList = {Price(13, 8.5), Price(12, 10.9, false)};
    viewModel = DetailsFor(offer);
    EXPECT_EQ(viewModel->PriceText(), QStringLiteral("8.5"));
    EXPECT_EQ(viewModel->OrdinaryPriceText(), QStringLiteral("<s>10.9</s>"));
    EXPECT_TRUE(viewModel->ShowFirstBadge());

    PriceLineViewModel line;
    // The line holds a count and a price for one piece, and its text shows the product of the two:
    // 3 * 2.5 = 7.5.
    line.SetLine({3, 2.5});
    EXPECT_EQ(line.TotalText(), QStringLiteral("3 pcs: 7.5"));
}

TEST_F(ProductViewModelsTest, TheUnitPriceNeedsAQuantityAboveZero) {
    struct Case {
        const char* name;
        std::shared_ptr<QuantityWithUnit> quantity;
        QString expected;
    };
    auto quantity = [](double value, const char* unit) {
        auto q = std::make_shared<QuantityWithUnit>();
        q->Value = value;
        q->Unit = QString::fromLatin1(unit);
        return q;
    };
    // Half a kilo at 12.9 gives 12.9 / 0.5 = 25.80 per kilo, here with two decimals. A null
    // quantity has to be caught before its value is read, and zero or less gives no text instead
    // of an infinite or negative price.
    const Case cases[] = {
        {"half a kilo", quantity(0.5, "kg"), QStringLiteral("25.80/kg")},
        {"no quantity", nullptr, QString()},
        {"zero quantity", quantity(0, "kg"), QString()},
        {"negative quantity", quantity(-1, "l"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = BareProduct();
        item->PriceList = {Price(7, 12.9)};
        item->UnitQuantity = c.quantity;
        ProductSheetViewModel::PrepareProduct(*item, false);
        // The sheet gets the same object that the details view model uses below, so the two pages
        // are compared on identical data.
        product.Api->ProductReply = item;
        ProductSheetViewModel sheet;
        ASSERT_TRUE(RunSync(sheet.LoadAsync()));
        EXPECT_EQ(sheet.UnitPriceText(), c.expected);
        // By now the product has been prepared before. Preparing it again must not change the
        // outcome, because a product can pass through both pages.
        auto viewModel = DetailsFor(item);
        EXPECT_EQ(viewModel->PriceNoteText(), c.expected);
        EXPECT_EQ(viewModel->HasPriceNote(), !c.expected.isEmpty());
    }
}

// --- stock at the customer's store

TEST_F(ProductViewModelsTest, StoreDataIsFetchedOncePerStoredStore) {
    // Two separate facts: the store is known, and its number is stored as the customer's choice.
    // The page needs both to show a store.
    product.AddStore(203, QStringLiteral("Brevinkart Lund"));
    product.StoreNearest(203);
    auto data = std::make_shared<ProductStoreData>();
    auto entry = std::make_shared<DataRecord10>();
    entry->Info1 = QStringLiteral("Aisle 4");
    entry->Number1 = 12;
    data->Entries = {entry};
    data->Status = 1;
    product.Api->StoreData = data;
    auto viewModel = DetailsFor(BareProduct());

    RunSync(viewModel->RefreshStoreData());
    // The second refresh is for the same store and must be answered from what the first one
    // fetched; the call list below would otherwise have two entries.
    RunSync(viewModel->RefreshStoreData());

    EXPECT_EQ(product.Api->Calls, QStringList{QStringLiteral("GetProductStoreDataAAsync 4100000001 203")});
    EXPECT_TRUE(viewModel->HasStore());
    EXPECT_EQ(viewModel->ShownStockText(), QStringLiteral("Aisle 4"));
    // The status text is brought up to date by this call, so it comes before the texts are read.
    // Status 1 in the store data selects StatusText1.
    viewModel->UpdateStatusText();
    EXPECT_EQ(viewModel->StatusText(), StringResources::StatusText1());
    EXPECT_FALSE(viewModel->StatusImageSource().isEmpty());
}

TEST_F(ProductViewModelsTest, AStoredStoreNoStoreHasLeavesThePageWithoutAStore) {
    product.AddStore(203, QStringLiteral("Brevinkart Lund"));
    // The number 999 is stored, but no store with it was added, as when a chosen store has since
    // disappeared from the list.
    product.StoreNearest(999);
    auto viewModel = DetailsFor(BareProduct());

    viewModel->LoadSelectedStore();
    EXPECT_TRUE(viewModel->HasNoStore());
    RunSync(viewModel->RefreshStoreData());

    // Without a matching store there is nothing to ask about, so the refresh has to end before it
    // reaches the service.
    EXPECT_TRUE(product.Api->Calls.isEmpty());
    EXPECT_TRUE(viewModel->HasNoStore());
    EXPECT_EQ(viewModel->ShownStockText(), QString());
    EXPECT_EQ(viewModel->StoreButtonText(), StringResources::StoreButtonNoneText());
    viewModel->UpdateStatusText();
    EXPECT_EQ(viewModel->StatusText(), StringResources::StatusText4());
}

// --- documents

TEST_F(ProductViewModelsTest, DocumentNamesStayInsideTheDocumentsFolder) {
    struct Case {
        const char* address;
        const char* expected;
    };
    // The name is the last path part after decoding, with query and fragment left out. The doubly
    // encoded case needs two rounds: %252E becomes %2E and then a dot, which turns the path into
    // ../etc/passwd and the name into passwd. A backslash separates parts just as a slash does. If
    // nothing usable remains, as with ".." or an empty address, the name is document.pdf.
    const Case cases[] = {
        {"http://127.0.0.1/documents/sheet.pdf", "sheet.pdf"},
        {"http://127.0.0.1/documents/../x.pdf", "x.pdf"},
        {"http://127.0.0.1/documents/..%2F..%2Fx.pdf", "x.pdf"},
        {"http://127.0.0.1/documents/%252E%252E%252Fetc%252Fpasswd", "passwd"},
        {"http://127.0.0.1/documents/..%5C..%5Cboot.ini", "boot.ini"},
        {"http://127.0.0.1/documents/sheet.pdf?name=../../evil.pdf#../x", "sheet.pdf"},
        {"http://127.0.0.1/documents/", "document.pdf"},
        {"http://127.0.0.1/documents/..", "document.pdf"},
        {"", "document.pdf"},
    };
    const QString folder = product.Folder.Path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const QString name = ProductDetailsViewModel::SafeDocumentName(QString::fromLatin1(c.address));
        EXPECT_EQ(name, QString::fromLatin1(c.expected));
        // Joins the name to the folder and compares the parent directory, which proves that the
        // name itself adds no step up or down, whatever it looks like.
        EXPECT_EQ(QFileInfo(QDir(folder).filePath(name)).absolutePath(), QDir(folder).absolutePath());
    }
}

TEST_F(ProductViewModelsTest, ADocumentIsOpenedUnderItsNameAndAFailedDownloadEndsTheLoading) {
    auto item = BareProduct();
    // The first entry has an empty title, so a default one must be used, and its address hides
    // slashes as %2F: decoded it ends in a/../sheet.pdf, which gives the file name sheet.pdf.
    item->Info12 = QJsonArray{QJsonObject{{QStringLiteral("Title"), QString()},
                                          {QStringLiteral("Address"), QStringLiteral("documents/a%2F..%2Fsheet.pdf")}},
                              QJsonObject{{QStringLiteral("Title"), QStringLiteral("Missing")},
                                          {QStringLiteral("Address"), QStringLiteral("documents/gone.pdf")}}};
    auto viewModel = DetailsFor(item);
    viewModel->BuildDocumentList();
    // Building again has to replace the entries; appending would leave four documents instead of
    // two.
    viewModel->BuildDocumentList();  // a page that loads again
    ASSERT_EQ(viewModel->Documents().Count(), 2);
    EXPECT_EQ(viewModel->Documents()[0].Title, StringResources::DocumentDefaultTitleA());
    EXPECT_TRUE(viewModel->HasDocuments());
    // Content is registered for the first document's address, as the view model built it. The
    // second address has none, so its download fails.
    product.Downloads->Documents.insert(viewModel->Documents()[0].Address, QByteArray("%PDF-1.4"));

    RunSync(viewModel->OpenDocumentAsync(viewModel->Documents()[0]));
    ASSERT_EQ(product.Documents->Documents.size(), 1);
    EXPECT_EQ(product.Documents->Documents[0].FileName, QStringLiteral("sheet.pdf"));
    EXPECT_EQ(product.Documents->Documents[0].Content, QByteArray("%PDF-1.4"));

    // The failure is passed on to the caller, but the loading flag must be cleared on the way out,
    // or the page would appear to load for good. The count below stays at one because nothing was
    // opened.
    EXPECT_THROW(RunSync(viewModel->OpenDocumentAsync(viewModel->Documents()[1])), std::runtime_error);
    EXPECT_FALSE(viewModel->IsDocumentLoading());
    EXPECT_EQ(product.Documents->Documents.size(), 1);
}

// --- sections

TEST_F(ProductViewModelsTest, ABareProductOffersNoSection) {
    // Nothing has been added to the product, so each flag has to cope with absent data without
    // reading through a null rating or an empty JSON value.
    auto bare = DetailsFor(BareProduct());
    EXPECT_FALSE(bare->HasAnySection());
    EXPECT_FALSE(bare->HasExtraItems());

    auto rated = BareProduct();
    rated->Rating = std::make_shared<RatingSummary>();
    // A single rating is enough to offer a section, whatever the average is.
    rated->Rating->Count2 = 1;
    EXPECT_TRUE(DetailsFor(rated)->HasAnySection());
    auto withRecords = BareProduct();
    withRecords->Info9 = QJsonObject{{QStringLiteral("Count"), 2}};
    EXPECT_TRUE(DetailsFor(withRecords)->HasSectionRecords());
}

TEST_F(ProductViewModelsTest, SectionCommandsHandTheirPageTheProductsDetails) {
    auto item = BareProduct();
    item->Info13 = QJsonArray{QStringLiteral("https://video.example/a.mp4")};
    auto viewModel = DetailsFor(item);
    // These stay null until a command opens its page and the creator below fills them in. The
    // checks at the end dereference them, so they depend on all seven commands having run.
    std::shared_ptr<FeaturePage16ViewModel> facts;
    std::shared_ptr<FeaturePage20ViewModel> reviews;
    std::shared_ptr<FeaturePage07ViewModel> questions;
    std::shared_ptr<FeaturePage18ViewModel> similar;
    std::shared_ptr<FeaturePage06ViewModel> accessories;
    std::shared_ptr<FeaturePage19ViewModel> bundle;
    std::shared_ptr<FeaturePage08ViewModel> media;
    auto& pages = *services.Pages;
    // The assignment inside the return stores the new view model in the test's variable and hands
    // the same object to the page, so the test can inspect what the page received.
    pages.SetViewModelCreator<FeaturePage16ViewModel>(
        "CreateFeaturePage16", [&] { return facts = std::make_shared<FeaturePage16ViewModel>(); });
    pages.SetViewModelCreator<FeaturePage20ViewModel>(
        "CreateFeaturePage20", [&] { return reviews = std::make_shared<FeaturePage20ViewModel>(); });
    pages.SetViewModelCreator<FeaturePage07ViewModel>(
        "CreateFeaturePage07", [&] { return questions = std::make_shared<FeaturePage07ViewModel>(); });
    pages.SetViewModelCreator<FeaturePage18ViewModel>(
        "CreateFeaturePage18", [&] { return similar = std::make_shared<FeaturePage18ViewModel>(); });
    pages.SetViewModelCreator<FeaturePage06ViewModel>(
        "CreateFeaturePage06", [&] { return accessories = std::make_shared<FeaturePage06ViewModel>(); });
    pages.SetViewModelCreator<FeaturePage19ViewModel>(
        "CreateFeaturePage19", [&] { return bundle = std::make_shared<FeaturePage19ViewModel>(); });
    pages.SetViewModelCreator<FeaturePage08ViewModel>(
        "CreateFeaturePage08", [&] { return media = std::make_shared<FeaturePage08ViewModel>(); });

    // While the page is busy the commands open nothing.
    viewModel->SetIsBusy(true);
    viewModel->OpenFeaturePage16Command()->Execute();
    viewModel->OpenFeaturePage08Command()->Execute();
    EXPECT_TRUE(pages.Requests.isEmpty());
    // Released by hand here. In the loop that follows, each command has to leave the page not busy
    // itself, or the next one would open nothing.
    viewModel->SetIsBusy(false);

    for (toolkit::Command* command : {viewModel->OpenFeaturePage16Command(), viewModel->OpenFeaturePage20Command(),
                                      viewModel->OpenFeaturePage07Command(), viewModel->OpenFeaturePage18Command(),
                                      viewModel->OpenFeaturePage06Command(), viewModel->OpenFeaturePage19Command(),
                                      viewModel->OpenFeaturePage08Command()})
        command->Execute();

    EXPECT_EQ(pages.Operations(),
              (QStringList{"CreateFeaturePage16", "CreateFeaturePage20", "CreateFeaturePage07", "CreateFeaturePage18",
                           "CreateFeaturePage06", "CreateFeaturePage19", "CreateFeaturePage08"}));
    EXPECT_EQ(navigation->Pushed.size(), 7);
    EXPECT_FALSE(viewModel->IsBusy());
    const auto details = viewModel->Details();
    // Compares pointers, so the sections share one details object with the page and do not receive
    // copies.
    EXPECT_EQ(facts->Details(), details);
    // This section builds its rows from the details it was given, so it is loaded already and does
    // not appear among the service calls below.
    EXPECT_TRUE(facts->IsLoaded());
    EXPECT_EQ(reviews->Details(), details);
    EXPECT_EQ(questions->Details(), details);
    EXPECT_EQ(similar->Details(), details);
    EXPECT_EQ(accessories->Details(), details);
    EXPECT_EQ(bundle->Details(), details);
    // The media page gets the addresses through DetailValue and not through the details model,
    // hence the different check.
    EXPECT_EQ(media->DetailValue(), QStringList{QStringLiteral("https://video.example/a.mp4")});
    // Every section but the media tab started its first load.
    EXPECT_EQ(product.Api->Calls, (QStringList{"GetProductPageBAsync 4100000001 ", "GetProductPageAAsync 4100000001 ",
                                               "GetProductListCAsync 4100000001", "GetProductListBAsync 4100000001",
                                               "GetProductListDAsync 4100000001"}));
}

TEST_F(ProductViewModelsTest, TheStoreListAndTheGalleryOpenForTheProduct) {
    auto item = BareProduct();
    item->ImagePaths = {QStringLiteral("products/swatch-01.png")};
    auto viewModel = DetailsFor(item);
    // The gallery opens from the selected picture, so an index is chosen before the command runs.
    viewModel->SetSelectedImageIndex(0);

    viewModel->ShowStoresCommand()->Execute();
    viewModel->OpenGalleryCommand()->Execute();

    ASSERT_EQ(services.Pages->Requests.size(), 2);
    EXPECT_TRUE(viewModel->IsStoreListShown());
    EXPECT_EQ(services.Pages->Requests[0].Operation, QStringLiteral("CreateFeaturePage10"));
    // The store page is given the bare id as a 64-bit number, while the gallery below receives the
    // view model's full image list, not the raw paths of the product.
    EXPECT_EQ(services.Pages->Requests[0].Arguments, QVariantList{qint64(4100000001)});
    EXPECT_EQ(services.Pages->Requests[1].Arguments[0].toStringList(), viewModel->Images());
    EXPECT_EQ(navigation->Pushed.size(), 2);
}

// --- product-list and paged sections

TEST_F(ProductViewModelsTest, AProductListSectionPreparesItsProductsAndARetryListsThemOnce) {
    auto accessory = BareProduct(4100000008);
    accessory->ImagePaths = {QStringLiteral("products/a.png")};
    // The preparation picks type 13 as the current price and type 14 as the ordinary one. As 5 and
    // 6 differ, the product becomes an offer. The plain product below has one price and nothing to
    // compare it with.
    accessory->PriceList = {Price(13, 5, true), Price(14, 6)};
    auto plain = BareProduct(4100000015);
    plain->PriceList = {Price(7, 3)};
    product.Api->Lists.insert(QStringLiteral("GetProductListBAsync"), ProductList{accessory, plain});
    FeaturePage06ViewModel section;
    // The temporary view model is gone after this line, but the details live on through the shared
    // pointer that the section keeps.
    section.SetDetails(DetailsFor(BareProduct())->Details());

    EXPECT_TRUE(RunSync(section.LoadDetailAsync()));
    // A second load must replace the list: the count stays at two, where appending would give
    // four. The paged section further down behaves differently and adds to its entries.
    EXPECT_TRUE(RunSync(section.LoadDetailAsync()));

    ASSERT_EQ(section.Products().Count(), 2);
    // Only the end is compared, so the base address in front of the image path may vary.
    EXPECT_TRUE(accessory->ImageSource.endsWith(QStringLiteral("images/products/a.png")));
    EXPECT_EQ(accessory->Price->Amount, 5);
    EXPECT_EQ(accessory->OrdinaryPrice->PriceType, 14);
    EXPECT_TRUE(accessory->IsOffer);
    EXPECT_TRUE(plain->ImageSource.isNull());
    EXPECT_FALSE(plain->IsOffer);

    // The command takes no argument and adds whatever product is selected, so the selection has to
    // come first.
    section.SetSelectedProduct(plain);
    section.AddToListCommand()->Execute();
    ASSERT_EQ(product.Lists->calls.size(), 1);
    EXPECT_EQ(product.Lists->calls[0].entry->Product->Id, 4100000015);
}

TEST_F(ProductViewModelsTest, SectionFailuresCarryTheFailure) {
    FeaturePage18ViewModel list;
    list.SetDetails(DetailsFor(BareProduct())->Details());
    FeaturePage20ViewModel paged;
    paged.SetDetails(list.Details());
    QList<ViewModelErrorEventArgs> errors;
    // The casts give both view models one common type, which the braced list needs, and let a
    // single handler collect the errors of both.
    for (BaseViewModel* viewModel : {static_cast<BaseViewModel*>(&list), static_cast<BaseViewModel*>(&paged)})
        QObject::connect(viewModel, &BaseViewModel::Error,
                         [&](QObject*, const ViewModelErrorEventArgs& args) { errors.append(args); });

    // No reply at all (the service answered 404), then a failing call.
    EXPECT_FALSE(RunSync(list.LoadDetailAsync()));
    EXPECT_FALSE(RunSync(paged.LoadDetailAsync()));
    // From here on calls throw instead of returning nothing. Both kinds of failure have to end
    // alike: the load answers false and raises one error.
    product.Api->Failure = std::make_exception_ptr(std::runtime_error("offline"));
    EXPECT_FALSE(RunSync(list.LoadDetailAsync()));

    // Three loads, three errors. An empty reply has to carry an exception too, although the
    // service threw none.
    ASSERT_EQ(errors.size(), 3);
    for (const ViewModelErrorEventArgs& error : errors) {
        EXPECT_EQ(error.Message, StringResources::ErrorMessageText());
        EXPECT_TRUE(error.Exception);
    }
    EXPECT_FALSE(list.IsBusy());
    EXPECT_FALSE(paged.IsBusy());
}

// The variants fill in beside the page: they never make it busy (a section tapped meanwhile
// opens), and a failed fetch leaves the page without variants instead of an unhandled failure.
TEST_F(ProductViewModelsTest, TheVariantsLoadBesideThePageAndAFailedFetchShowsNone) {
    auto viewModel = DetailsFor(BareProduct());
    // Counts changes and not just the final state, because a page that turned busy and back again
    // would look unchanged at the end.
    int busyChanges = 0;
    QObject::connect(viewModel.get(), &BaseViewModel::IsBusyChanged, [&] { ++busyChanges; });

    product.Api->Failure = std::make_exception_ptr(std::runtime_error("did not answer in time"));
    EXPECT_NO_THROW(RunSync(viewModel->LoadRelatedProducts()));
    EXPECT_FALSE(viewModel->HasRelatedProducts());
    EXPECT_EQ(viewModel->RelatedProducts().Count(), 0);

    // The failure stays in force until it is cleared, so this has to happen before the second
    // attempt can succeed.
    product.Api->Failure = nullptr;
    product.Api->Lists.insert(QStringLiteral("GetProductListAAsync"), ProductList{BareProduct(4100000008)});
    RunSync(viewModel->LoadRelatedProducts());
    EXPECT_TRUE(viewModel->HasRelatedProducts());
    EXPECT_EQ(viewModel->RelatedProducts().Count(), 1);
    // Covers both loads, the failed and the successful one.
    EXPECT_EQ(busyChanges, 0);
}

TEST_F(ProductViewModelsTest, APagedSectionStopsAfterThePageWithoutANextToken) {
    auto entry = [](const char* question) {
        auto e = std::make_shared<DataRecord34>();
        e->Info2 = QString::fromLatin1(question);
        return e;
    };
    auto first = std::make_shared<ProductPageA>();
    first->Items = {entry("a"), entry("b")};
    // The token names the page to ask for next. The second page is given none, and that is how the
    // section learns that it is the last.
    first->NextPageToken = QStringLiteral("p2");
    auto last = std::make_shared<ProductPageA>();
    last->Items = {entry("c")};
    // The replies are filed under the token they are requested with, so the first page sits under
    // the empty one.
    product.Api->PagesA.insert(QString(), first);
    product.Api->PagesA.insert(QStringLiteral("p2"), last);
    FeaturePage07ViewModel section;
    auto details = std::make_shared<ProductDetailsModel>();
    details->SetPrimaryId(17);
    details->SetSecondaryId(29);
    // Chooses between the two ids: with false the secondary id 29 is sent, as the recorded calls
    // show, and 17 is left unused.
    details->SetUsePrimaryId(false);
    section.SetDetails(details);

    EXPECT_TRUE(RunSync(section.LoadDetailAsync()));
    EXPECT_TRUE(section.IsLoaded());
    // Each load fetches one page and adds its entries to those already there: two, then three.
    EXPECT_TRUE(RunSync(section.LoadDetailAsync()));
    EXPECT_TRUE(section.HasReachedEnd());
    // At the end of the pages a load answers false without asking the service, so the call list
    // below stays at two. Here false means that there was nothing more to load.
    EXPECT_FALSE(RunSync(section.LoadDetailAsync()));

    EXPECT_EQ(product.Api->Calls, (QStringList{"GetProductPageAAsync 29 ", "GetProductPageAAsync 29 p2"}));
    ASSERT_EQ(section.Entries().Count(), 3);
    EXPECT_EQ(section.Entries()[2]->Info2, QStringLiteral("c"));
}

// --- attribute rows

TEST_F(ProductViewModelsTest, AttributeRowsMergeMultiValueGroups) {
    // Wraps an attribute in a variant, the form in which the details model carries it. The default
    // arguments describe a single-value row.
    auto attribute = [](int group, const char* label, const char* value, const char* unit, bool multi = false,
                        int order = 0, int separator = 0) {
        return QVariant::fromValue(ProductAttribute{group, QString::fromLatin1(label), QString::fromLatin1(value),
                                                    QString::fromLatin1(unit), multi, order, separator});
    };
    auto details = std::make_shared<ProductDetailsModel>();
    // The input is shuffled on purpose. Groups arrive as 3, 2, 1 and the allergens as nuts, milk,
    // soy, so neither rows nor values come out right unless they are sorted by group and then by
    // order.
    details->SetCollection7(QVariantList{
        attribute(3, "Origin", "Sweden", ""),
        attribute(2, "Allergens", "nuts", "", true, 2, 1),
        attribute(1, "Length", "12", "cm"),
        attribute(2, "Allergens", "milk", "", true, 1, 3),
        attribute(2, "Allergens", "soy", "", true, 3, 3),
    });
    FeaturePage16ViewModel section;
    section.SetDetails(details);

    section.BuildRows();
    // Building a second time must give the same three rows and not six.
    section.BuildRows();

    ASSERT_EQ(section.Rows().Count(), 3);
    // A unit follows its value after a blank. Where the unit is empty, as for the origin, no blank
    // is left behind the value.
    EXPECT_EQ(section.Rows()[0], (KeyValueRow{"Length", "12 cm"}));
    // The values follow their order numbers 1, 2, 3 and share one row under a single label. Their
    // separator numbers differ, which is why a comma and a slash occur in the same text.
    EXPECT_EQ(section.Rows()[1], (KeyValueRow{"Allergens", "milk, nuts / soy"}));
    EXPECT_EQ(section.Rows()[2], (KeyValueRow{"Origin", "Sweden"}));
    EXPECT_TRUE(section.IsLoaded());
}

// --- loading a product

TEST_F(ProductViewModelsTest, ASheetThatCannotLoadReportsOnceAndAnswersFalse) {
    ProductSheetViewModel sheet;
    sheet.SetProductId(4100000001);
    QList<ViewModelErrorEventArgs> errors;
    QObject::connect(&sheet, &BaseViewModel::Error,
                     [&](QObject*, const ViewModelErrorEventArgs& args) { errors.append(args); });

    product.Api->Failure = std::make_exception_ptr(std::runtime_error("offline"));
    EXPECT_FALSE(RunSync(sheet.LoadAsync()));
    // With the failure cleared and no product prepared, the second load gets an empty reply. That
    // has to be reported as an error as well, which makes two in all.
    product.Api->Failure = nullptr;  // and a product the service does not know
    EXPECT_FALSE(RunSync(sheet.LoadAsync()));

    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0].Message, StringResources::ErrorMessageText());
    EXPECT_TRUE(errors[0].Exception);
    EXPECT_FALSE(sheet.IsBusy());
    // A failed load must leave no half-filled details behind; a reader can take null to mean that
    // nothing was loaded.
    EXPECT_EQ(sheet.Details(), nullptr);
}

TEST_F(ProductViewModelsTest, ASheetAsksForTheStoredStoreAndPreparesTheProduct) {
    // The number is stored without adding a store for it, and the request still carries 203: the
    // sheet passes it on without looking the store up.
    product.StoreNearest(203);
    auto item = BareProduct();
    item->Info1 = QStringLiteral("7310000000017");
    item->PriceList = {Price(14, 9.9), Price(7, 9.9)};
    // The array holds a number beside the address. An entry that is no text has to be skipped, so
    // one address remains in DetailValue.
    item->Info13 = QJsonArray{QStringLiteral("https://video.example/a.mp4"), 5};
    product.Api->ProductReply = item;
    ProductSheetViewModel sheet;
    sheet.SetProductId(4100000001);

    ASSERT_TRUE(RunSync(sheet.LoadAsync()));

    EXPECT_EQ(product.Api->Calls, QStringList{QStringLiteral("GetProductAsync 4100000001 203")});
    EXPECT_EQ(sheet.Title(), QStringLiteral("Oat drink"));
    EXPECT_EQ(sheet.DetailValue(), QStringList{QStringLiteral("https://video.example/a.mp4")});
    ASSERT_TRUE(sheet.Details());
    EXPECT_EQ(sheet.Details()->PrimaryId(), 4100000001);
    // The single code from the product becomes a list of one entry in the details.
    EXPECT_EQ(sheet.Details()->Collection5(), QStringList{QStringLiteral("7310000000017")});
    // The ordinary price has the amount of the current one: no struck-through price, no badge.
    EXPECT_EQ(sheet.Product()->OrdinaryPrice, nullptr);
    EXPECT_FALSE(sheet.Product()->IsOffer);
    // One load writes one log event, labelled with the product id as text.
    ASSERT_EQ(services.Log->Events.size(), 1);
    EXPECT_EQ(services.Log->Events[0].Label, QStringLiteral("4100000001"));
}

}  // namespace product_details_view_model_test
