#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

#include "app/viewmodels/FeaturePage06ViewModel.h"
#include "app/viewmodels/FeaturePage07ViewModel.h"
#include "app/viewmodels/FeaturePage08ViewModel.h"
#include "app/viewmodels/FeaturePage16ViewModel.h"
#include "app/viewmodels/FeaturePage18ViewModel.h"
#include "app/viewmodels/FeaturePage19ViewModel.h"
#include "app/viewmodels/FeaturePage20ViewModel.h"
#include "app/viewmodels/FeatureViewModel05.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "app/viewmodels/ProductSheetViewModel.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/ProductPageServices.h"
#include "tests/support/ProductPrices.h"
#include "tests/support/RunSync.h"
#include "toolkit/ui/RegisterQmlTypes.h"

using namespace brevinkart;

namespace {

class ProductPagesBindingTest : public testsupport::EnglishTexts {
protected:
    // The product services are built from this member, so it has to be declared first; members are
    // constructed in declaration order and destroyed in reverse.
    testsupport::ViewModelServices services;
    testsupport::ProductPageServices product{services};
};

// The fixture reads every member the product pages bind with the type they bind it as; a
// missing member or one of another type is a QML warning, and each fails the test.
TEST_F(ProductPagesBindingTest, EveryBoundMemberExistsWithItsType) {
    services.Location->SetRegion(QLocale(QStringLiteral("sv_SE")));
    auto item = std::make_shared<Product>();
    // The id is above 2147483647, so it does not fit a signed 32-bit integer and would come back
    // changed if a step on the way narrowed it to one.
    item->Id = 4100000176;
    item->Name = QStringLiteral("Oat drink");
    item->PriceList = {testsupport::MakePrice(7, 20), testsupport::MakePrice(100, 17),
                       testsupport::MakePrice(100, 15, 2), testsupport::MakePrice(13, 18, 3)};
    // The label, value and unit of this one attribute are joined into the single fact row "Weight:
    // 500 g" that is expected below.
    item->Info9 = QJsonObject{
        {QStringLiteral("Count"), 1},
        {QStringLiteral("Attributes"), QJsonArray{QJsonObject{{QStringLiteral("Group"), 1},
                                                              {QStringLiteral("Label"), QStringLiteral("Weight")},
                                                              {QStringLiteral("Value"), QStringLiteral("500")},
                                                              {QStringLiteral("Unit"), QStringLiteral("g")}}}}};
    item->Info12 = QJsonArray{QJsonObject{{QStringLiteral("Title"), QStringLiteral("Sheet")},
                                          {QStringLiteral("Address"), QStringLiteral("documents/sheet.pdf")}}};
    item->Info13 = QJsonArray{QStringLiteral("https://video.example/a.mp4")};
    // The replies have to be in place before LoadAsync and LoadRelatedProducts run, since those
    // calls fetch them.
    product.Api->ProductReply = item;
    auto related = std::make_shared<Product>();
    related->Id = 4100000008;
    related->Name = QStringLiteral("Oat biscuits");
    product.Api->Lists.insert(QStringLiteral("GetProductListAAsync"), ProductList{related});

    ProductSheetViewModel sheet;
    sheet.SetProductId(item->Id);
    // The load must succeed before anything is read from the sheet, because the other view models
    // are filled from its details, product and detail value.
    ASSERT_TRUE(testsupport::RunSync(sheet.LoadAsync()));
    ProductDetailsViewModel viewModel;
    viewModel.SetDetails(sheet.Details());
    viewModel.SetProduct(sheet.Product());
    viewModel.SetDetailValue(sheet.DetailValue());
    // The document list is built on request, so this call comes after the detail value it draws on
    // has been set. The same order holds for SetDetails and BuildRows on the facts below.
    viewModel.BuildDocumentList();
    testsupport::RunSync(viewModel.LoadRelatedProducts());
    FeatureViewModel05 gallery;
    gallery.SetTitle(sheet.Title());
    FeaturePage16ViewModel facts;
    facts.SetDetails(sheet.Details());
    facts.BuildRows();
    FeaturePage08ViewModel media;
    media.SetDetailValue(sheet.DetailValue());
    FeaturePage20ViewModel reviews;
    FeaturePage07ViewModel questions;
    FeaturePage18ViewModel similar;
    FeaturePage06ViewModel accessories;
    FeaturePage19ViewModel bundle;

    // The engine is declared after the view models and the root object after the engine. Locals
    // are destroyed in reverse order, so the bindings go first and never see a destroyed view
    // model.
    QQmlEngine engine;
    toolkit::ui::PrepareQmlEngine(engine);
    engine.setOutputWarningsToStandardError(false);
    QList<QQmlError> warnings;
    // Connected before the component is made, so that warnings from compiling and creating the
    // fixture are caught as well as later ones.
    QObject::connect(&engine, &QQmlEngine::warnings, [&](const QList<QQmlError>& w) { warnings.append(w); });
    QQmlComponent component(
        &engine,
        QUrl::fromLocalFile(QStringLiteral(BREVINKART_SOURCE_DIR "/tests/ui/fixtures/product/ProductPages.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    // Converts each view model to a plain QObject pointer first, so every variant holds the same
    // type whatever the class of the view model.
    auto object = [](QObject* o) { return QVariant::fromValue(o); };
    // The view models are passed as initial properties, which are set while the object is being
    // created. Setting them afterwards would let bindings run against missing view models and fill
    // the warning list.
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{QStringLiteral("viewModel"), object(&viewModel)},
                                               {QStringLiteral("sheet"), object(&sheet)},
                                               {QStringLiteral("gallery"), object(&gallery)},
                                               {QStringLiteral("facts"), object(&facts)},
                                               {QStringLiteral("media"), object(&media)},
                                               {QStringLiteral("reviews"), object(&reviews)},
                                               {QStringLiteral("questions"), object(&questions)},
                                               {QStringLiteral("similar"), object(&similar)},
                                               {QStringLiteral("accessories"), object(&accessories)},
                                               {QStringLiteral("bundle"), object(&bundle)}}));
    ASSERT_TRUE(root) << component.errorString().toStdString();

    EXPECT_EQ(root->property("title").toString(), QStringLiteral("Oat drink"));
    EXPECT_EQ(root->property("galleryTitle").toString(), QStringLiteral("Oat drink"));
    EXPECT_TRUE(root->property("showSectionLink1").toBool());
    EXPECT_TRUE(root->property("showSectionLink7").toBool());
    // The kind 100 price with quantity one is absent here: a single piece makes no line.
    EXPECT_EQ(root->property("memberLines").toStringList(), QStringList{QStringLiteral("2 pcs: 30")});
    EXPECT_EQ(root->property("specialLines").toStringList(), QStringList{QStringLiteral("3 pcs: 54")});
    EXPECT_EQ(root->property("relatedNames").toStringList(), QStringList{QStringLiteral("Oat biscuits")});
    EXPECT_EQ(root->property("documentTitles").toStringList(), QStringList{QStringLiteral("Sheet")});
    EXPECT_EQ(root->property("factRows").toStringList(), QStringList{QStringLiteral("Weight: 500 g")});

    // Bindings follow a later change.
    auto other = std::make_shared<Product>(*item);
    other->Name = QStringLiteral("Rye bread");
    viewModel.SetProduct(other);
    EXPECT_EQ(root->property("descriptionHeading").toString(), QStringLiteral("Rye bread"));

    // Runs last so that warnings raised by the product change count too. ADD_FAILURE does not stop
    // the test, so one run reports every bad binding.
    for (const QQmlError& warning : warnings) ADD_FAILURE() << warning.toString().toStdString();
}

}  // namespace
