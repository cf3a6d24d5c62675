/*
 * Runs product searches against a fake service and checks that the filter model, and the panel
 * drawn from it, show what the latest search returned. A test builds facets and a price range as a
 * result, the fake hands it to the view model, and the filter model turns it into group rows and a
 * slider. Events are processed after the search, before rows and signal counts are read. One test
 * attaches the model before searching and the other after, so both orders are covered.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <memory>

#include "app/controls/ApplicationResources.h"
#include "app/controls/ProductFilterModel.h"
#include "app/controls/RangeSliderView.h"
#include "app/shell/App.h"
#include "app/viewmodels/ProductSearchViewModel.h"
#include "tests/support/FakeCategorySource.h"
#include "tests/support/FakeSearchService.h"
#include "tests/support/FindItems.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/SearchScreenServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace {

using namespace brevinkart;
using controls::FilterRow;
using controls::ProductFilterModel;
using testsupport::FakeCategorySource;
using testsupport::FindItem;
using testsupport::RunSync;

// Gives one facet in the service's shape, for example a Values array holding {"Text": "Eco",
// "Count": 3} beside the Key.
QJsonObject Facet(const QString& key, const QList<QPair<QString, int>>& values) {
    QJsonArray array;
    for (const auto& [text, count] : values)
        array.append(QJsonObject{{QStringLiteral("Text"), text}, {QStringLiteral("Count"), count}});
    return QJsonObject{{QStringLiteral("Key"), key}, {QStringLiteral("Values"), array}};
}

// The one product stays the same in every result, so searches differ just in facets and price
// range. Its id is too large for a signed 32-bit integer.
std::shared_ptr<SearchResult> Result(QJsonArray facets, double minimum, double maximum) {
    auto result = std::make_shared<SearchResult>();
    auto product = std::make_shared<Product>();
    product->Id = 4100000001;
    product->Name = QStringLiteral("Minced beef");
    result->Items.append(product);
    result->TotalCount = 1;
    result->MinPrice = minimum;
    result->MaxPrice = maximum;
    result->Facets = std::move(facets);
    return result;
}

QStringList Texts(const QList<FilterRow*>& rows) {
    QStringList texts;
    for (const FilterRow* row : rows) texts.append(row->Text());
    return texts;
}

// The filter panel drawn over a real product search: what each search reports (its facets and
// price range, its busy flag) is what the panel shows.
class FilterPanelSearchTest : public ::testing::Test {
protected:
    // The connected flag is set through a static call and so outlives the fixture, which is why
    // the destructor sets it back to false.
    FilterPanelSearchTest() {
        App::SetIsConnected(true);
        controls::FillApplicationResources(application.Resources());
        // The second and third entries carry 1030, the id of the first, as their second argument.
        // The model relies on that link to place "Fresh meat" under "Meat and fish", though a
        // facet names just 10301.
        source->Items = {FakeCategorySource::Entry(1030, 0, 1, QStringLiteral("Meat and fish")),
                         FakeCategorySource::Entry(10301, 1030, 3, QStringLiteral("Fresh meat")),
                         FakeCategorySource::Entry(10302, 1030, 3, QStringLiteral("Smoked fish"))};
        request->Query = QStringLiteral("beef");
        request->SearchType = 2;
        viewModel.SetRequest(request);
    }
    ~FilterPanelSearchTest() override { App::SetIsConnected(false); }

    // Replaces the scripted replies with one result and runs the search to its end. The event pass
    // afterwards delivers what was queued meanwhile, so the caller sees the model settled.
    void Search(QJsonArray facets, double minimum, double maximum) {
        search->Replies = {Result(std::move(facets), minimum, maximum)};
        RunSync(viewModel.SearchAsync(request));
        QCoreApplication::processEvents();
    }

    // The caller owns the panel, and gets null after a reported failure, so it asserts before
    // going on. The panel refers to the model without owning it, hence a test declares the model
    // first and the panel is destroyed before it.
    std::unique_ptr<QQuickItem> LoadPanel(ProductFilterModel* model) {
        QQmlComponent component(&harness.Engine(), toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Controls"),
                                                                              QStringLiteral("ProductFilterView.qml")));
        std::unique_ptr<QQuickItem> panel(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{QStringLiteral("filter"), QVariant::fromValue(model)}})));
        EXPECT_TRUE(panel) << component.errorString().toStdString();
        if (panel) {
            panel->setHeight(667);
            harness.Show(panel.get());
        }
        return panel;
    }

    // The order matters: screen is built from the services, folder, search and source above it,
    // and the view model comes last, when the services are in place.
    testsupport::TempFolder folder;
    testsupport::ViewModelServices services;
    std::shared_ptr<testsupport::FakeSearchService> search = std::make_shared<testsupport::FakeSearchService>();
    std::shared_ptr<FakeCategorySource> source = std::make_shared<FakeCategorySource>();
    testsupport::SearchScreenServices screen{services, folder.FilePath(QStringLiteral("app.db")), search, source};
    toolkit::ui::Application application;
    testsupport::QmlHarness harness;
    std::shared_ptr<SearchRequest> request = std::make_shared<SearchRequest>();
    ProductSearchViewModel viewModel;
};

TEST_F(FilterPanelSearchTest, EachSearchReplacesTheGroupsAndTheSlider) {
    ProductFilterModel model;
    model.SetViewModel(&viewModel);
    const auto panel = LoadPanel(&model);
    ASSERT_TRUE(panel);
    // The spies start after the model is attached and the panel loaded, so they count just what
    // the search announces.
    QSignalSpy firstAnnounced(&model, &ProductFilterModel::FirstGroupRowsChanged);
    QSignalSpy secondAnnounced(&model, &ProductFilterModel::SecondGroupRowsChanged);

    Search(QJsonArray{Facet(ProductSearchViewModel::CategoryFacetKey, {{"10301", 4}, {"10302", 2}}),
                      Facet(ProductSearchViewModel::TextFacetKey, {{"Eco", 3}})},
           9, 120);
    // The lists are emptied and filled a group at a time; the panel builds its rows once per result
    // (it took 150 ms a page when it built them again for every group).
    EXPECT_EQ(firstAnnounced.count(), 1);
    EXPECT_EQ(secondAnnounced.count(), 1);
    // The parent entry heads its values and has no count, since no facet reported one for it; the
    // values carry theirs, so 10301 with 4 reads "Fresh meat (4)".
    EXPECT_EQ(Texts(model.FirstGroupRows()),
              (QStringList{QStringLiteral("Meat and fish"), QStringLiteral("Fresh meat (4)"),
                           QStringLiteral("Smoked fish (2)")}));
    EXPECT_EQ(Texts(model.SecondGroupRows()), QStringList{QStringLiteral("Eco (3)")});
    // Row 0 is the parent's heading, so row 1 is the first that stands for a value.
    EXPECT_EQ(model.FirstGroupRows()[1]->Entry().value<CountedEntry>().Id, 10301)
        << "a value row stands for the search's own entry";
    EXPECT_EQ(model.SliderGeneration(), 1);
    harness.Grab();
    auto* slider = FindItem<controls::RangeSliderView>(panel.get(), QStringLiteral("priceSlider"));
    ASSERT_NE(slider, nullptr);
    // Whole numbers such as 9 and 120 are exact as floats, so comparing for equality is sound.
    EXPECT_EQ(slider->MaximumValue(), 120.0f);
    EXPECT_EQ(slider->MinimumValue(), 9.0f);

    // The next search empties the lists before it fills them: nothing of the first stays.
    Search(QJsonArray{Facet(ProductSearchViewModel::TextFacetKey, {{"Local", 1}})}, 20, 80);
    // This result has no category facet, so the first group must end up empty instead of keeping
    // the earlier rows.
    EXPECT_TRUE(model.FirstGroupRows().isEmpty());
    EXPECT_EQ(Texts(model.SecondGroupRows()), QStringList{QStringLiteral("Local (1)")});
    EXPECT_EQ(model.SliderGeneration(), 2) << "each price range gets a new slider";
    harness.Grab();
    // Looked up afresh, because the new price range made a new slider and the earlier pointer may
    // no longer be valid.
    slider = FindItem<controls::RangeSliderView>(panel.get(), QStringLiteral("priceSlider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->MaximumValue(), 80.0f);
}

TEST_F(FilterPanelSearchTest, APanelMadeAfterTheSearchShowsItAndFollowsTheBusyFlag) {
    Search(QJsonArray{Facet(ProductSearchViewModel::CategoryFacetKey, {{"10301", 4}})}, 9, 120);

    ProductFilterModel model;
    // No search follows, so the model has to read the groups and prices already present when it is
    // attached; waiting for the next change would leave it empty. The range it finds counts as
    // slider generation 1.
    model.SetViewModel(&viewModel);
    EXPECT_EQ(Texts(model.FirstGroupRows()),
              (QStringList{QStringLiteral("Meat and fish"), QStringLiteral("Fresh meat (4)")}));
    EXPECT_FALSE(model.UpperPriceText().isEmpty());
    EXPECT_EQ(model.SliderGeneration(), 1);

    // The flag is set directly, without a search, to show that the model follows the view model's
    // changes in both directions.
    viewModel.SetIsBusy(true);
    EXPECT_TRUE(model.IsBusy());
    viewModel.SetIsBusy(false);
    EXPECT_FALSE(model.IsBusy());

    // The panel stays with the search it got first.
    ProductSearchViewModel other;
    // A second view model is ignored once one is set, so the model still returns the first.
    model.SetViewModel(&other);
    EXPECT_EQ(model.ViewModel(), &viewModel);
}

}  // namespace
