/*
 * Checks what the store finder and the picture views draw, which pages they ask for and which
 * notices they raise. The fixture puts recording services in place first; a test then builds a
 * model, loads a view onto it through the harness, and changes the model, calls a controller or
 * clicks in the window. Page requests and toasts are read back from the recorders, and most tests
 * end by comparing the warning log with an empty text. Order matters: services come before models,
 * models before views, and views go before the models they bind to.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QStringList>
#include <QTest>
#include <memory>

#include "app/controls/ApplicationResources.h"
#include "app/controls/ImageStripModel.h"
#include "app/controls/StoreFinderViewController.h"
#include "app/controls/SwiperController.h"
#include "app/controls/TypeTemplateSelector.h"
#include "app/controls/ViewCell.h"
#include "app/shell/IconFiles.h"
#include "app/shell/ProductDetailsModel.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "app/viewmodels/StoreFinderViewModel.h"
#include "core/entities/SearchRequest.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/FakeGeolocator.h"
#include "tests/support/ProductPageServices.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RecordingNavigationWrapper.h"
#include "tests/support/RecordingToastNotifier.h"
#include "tests/support/RunSync.h"
#include "tests/support/StoreServices.h"
#include "tests/support/WarningLog.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"
#include "toolkit/ui/RegisterQmlTypes.h"

namespace {

using namespace brevinkart;
using namespace brevinkart::controls;
using testsupport::RunSync;

// Each store gets longitude 15, so latitude alone decides which one is nearer. All seven days get
// the same hours, so the opening hours do not depend on the weekday the test runs on.
std::shared_ptr<Store> MakeStore(int id, const QString& name, double latitude) {
    auto store = std::make_shared<Store>();
    store->Id = id;
    store->Name = name;
    store->Phone = QStringLiteral("010-100 40");
    store->Info1 = QStringLiteral("Storgatan 1");
    store->Position = std::make_shared<GeoCoordinate>(GeoCoordinate{latitude, 15.0});
    for (int day = 1; day <= 7; ++day) {
        auto weekly = std::make_shared<WeeklyOpeningHours>();
        weekly->Hours = QStringLiteral("08:00-20:00");
        store->WeeklyHours.append(weekly);
    }
    return store;
}

// The store finder view and the picture views drawn from their own module files on the real
// view models and the application's resources; any QML warning fails a test.
class StoreFinderAndImageViewsTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        // Registered here so that the notices of the code under test land in `toasts`, where a
        // test can count and read them.
        store.Services.Register<toolkit::IToastNotifier>(toasts);
        store.StoreList->StoreList =
            QList{MakeStore(1, QStringLiteral("Alder"), 60.0), MakeStore(2, QStringLiteral("Birch"), 61.0)};
        // The views draw on these resources, so they are filled before a test can make its first
        // view.
        controls::FillApplicationResources(application.Resources());
    }
    void TearDown() override {
        // The views go first, while the view models, the harness with its engine and the base
        // fixture's set-up are all still there for their bindings.
        items.clear();
        EnglishTexts::TearDown();
    }

    // Makes the module file `file` with `properties`, `size` large, shown in the harness window.
    QQuickItem* Make(const QString& file, const QVariantMap& properties, QSizeF size) {
        // The component is needed only to create the item; the item lives on after this local is
        // gone.
        QQmlComponent component(&harness.Engine(),
                                toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Controls"), file));
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
        auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
        // EXPECT and a plain return, because ASSERT works only in functions that return void. The
        // failure is recorded here, but the caller still gets null and has to stop by itself.
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        if (!item) return nullptr;
        // Sized before it is shown, so the first layout already has the final width and height.
        item->setSize(size);
        harness.Show(item);
        // `items` owns the view from here on. The returned pointer is a loan that ends with
        // items.clear(), in the middle of a test or in TearDown.
        items.emplace_back(item);
        return item;
    }

    // Searches the whole tree below `root` by objectName, so the names in the markup are part of
    // what these tests rely on. A name that is not found, or belongs to another type than T,
    // records a failure and answers null.
    template <typename T = QQuickItem>
    static T* Child(QObject* root, const char* name) {
        auto* found = root->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Picks the product searches out of all recorded page requests and answers their query texts
    // in the order they were made. The search travels as the first argument, a SearchRequest.
    QStringList SearchQueries() const {
        QStringList queries;
        for (const auto& request : store.Services.Pages->Requests)
            if (request.Operation == QStringLiteral("CreateProductSearchPage"))
                queries.append(request.Arguments.at(0).value<SearchRequest>().Query);
        return queries;
    }

    // Members are built from the top down and destroyed from the bottom up. The log comes first,
    // so it is there before the harness makes its engine and outlasts every view.
    testsupport::WarningLog warnings;
    testsupport::StoreServices store;
    std::shared_ptr<testsupport::RecordingToastNotifier> toasts =
        std::make_shared<testsupport::RecordingToastNotifier>();
    toolkit::ui::Application application;
    testsupport::QmlHarness harness;
    // The view models the views bind to; they go after the views.
    std::unique_ptr<StoreFinderViewModel> finderModel;
    std::unique_ptr<ProductDetailsViewModel> productModel;
    // Declared last, so even without TearDown the views would be destroyed before the models, the
    // harness and the services above.
    std::vector<std::unique_ptr<QQuickItem>> items;
};

TEST_F(StoreFinderAndImageViewsTest, TheCardAndTheNoStoreBlockSwap) {
    // Latitude 60.1 is 0.1 from Alder at 60.0 and 0.9 from Birch at 61.0, so the finder has to
    // settle on Alder.
    store.Services.Location->SetPosition({60.1, 15.0});
    finderModel = std::make_unique<StoreFinderViewModel>();
    StoreFinderViewModel& finder = *finderModel;
    // RunSync waits for the load to end, so the nearest store is known before the view is made and
    // the card is already up in its first state.
    ASSERT_TRUE(RunSync(finder.LoadAsync()));
    ASSERT_NE(finder.NearestStore(), nullptr);
    QQuickItem* view =
        Make(QStringLiteral("StoreFinderView.qml"), {{"viewModel", QVariant::fromValue(&finder)}}, QSizeF(375, 667));
    ASSERT_NE(view, nullptr);
    auto* card = Child(view, "NearestStoreCard");
    auto* block = Child(view, "NoStoreBlock");
    auto* button = Child(view, "FindStoresButton");
    ASSERT_TRUE(card && block && button);

    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(block->isVisible());
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(Child(view, "StoreName")->property("text").toString(), QStringLiteral("Alder"));
    EXPECT_EQ(Child(view, "Phone")->property("text").toString(), QStringLiteral("010-100 40"));
    EXPECT_EQ(Child(view, "Address")->property("text").toString(), QStringLiteral("Storgatan 1"));
    EXPECT_FALSE(Child(view, "OpeningHours")->property("text").toString().isEmpty());
    // Compared with the model's own text, so this checks the binding and not how a distance is
    // worded.
    EXPECT_EQ(Child(view, "Distance")->property("text").toString(), finder.DistanceText());
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(harness.GrabToPng(QStringLiteral("pictures-store-finder-card"))));

    // Without a position the no-store block shows, as it does without a nearest store.
    finder.SetHasPosition(false);
    // Checked straight after the setter: QML bindings are evaluated again as the change signal is
    // raised, so the event loop need not run in between.
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(block->isVisible());
    EXPECT_TRUE(button->isVisible());
    harness.GrabToPng(QStringLiteral("pictures-store-finder-no-store"));
    // The nearest store is still set, so giving the position back must be enough to bring the card
    // back. The next step then takes away the store alone, which tests the second condition by
    // itself.
    finder.SetHasPosition(true);
    EXPECT_TRUE(card->isVisible());
    finder.SetNearestStore(nullptr);
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(block->isVisible());
    // Hidden labels keep their bindings. Reading a name through a null store would log a QML
    // TypeError, so the empty text here goes together with the warning check below.
    EXPECT_EQ(Child(view, "StoreName")->property("text").toString(), QString());
    EXPECT_EQ(warnings.Text().toStdString(), "");
}

// Feeds both ways into a search, the entry and the search box, with texts around the shortest
// length that searches. Trimmed, the cases have 0, 2, 2, 3 and 3 characters: the first three must
// raise a notice and the last two must open a search page.
TEST_F(StoreFinderAndImageViewsTest, ASearchTextTooShortOnceTrimmedShowsTheNoticeInstead) {
    finderModel = std::make_unique<StoreFinderViewModel>();
    StoreFinderViewModel& finder = *finderModel;
    // Takes the pages that a search pushes, so none has to be shown for real.
    auto navigation = std::make_shared<testsupport::RecordingNavigationWrapper>();
    finder.SetNavigation(navigation);
    QQuickItem* view =
        Make(QStringLiteral("StoreFinderView.qml"), {{"viewModel", QVariant::fromValue(&finder)}}, QSizeF(375, 667));
    ASSERT_NE(view, nullptr);
    // The view makes its own controller and exposes it as the property `finder`; the test calls
    // the same object as the markup does.
    auto* controller = view->property("finder").value<StoreFinderViewController*>();
    ASSERT_NE(controller, nullptr);
    auto* searchBox = Child(view, "SearchBox");
    ASSERT_NE(searchBox, nullptr);

    struct Case {
        const char* text;
        bool fromEntry;  // else the search box
        bool searches;
    } cases[] = {{"   ", true, false},
                 {" ab ", false, false},
                 {" ab ", true, false},
                 {"  abc ", false, true},
                 {"abc", true, true}};
    // Running totals over all cases. Each case adds one to one of them, and checking both shows
    // that a text never leads to a search and a notice at once. They end at 2 searches and 3
    // notices.
    int searches = 0;
    int notices = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"' << (c.fromEntry ? " from the entry" : ""));
        if (c.fromEntry) {
            controller->entrySearch(QString::fromLatin1(c.text));
        } else {
            // Setting the property from code is not an edit by the user, so the signals for the
            // edit and for the return key are raised by name, in the order typing would raise
            // them.
            searchBox->setProperty("text", QString::fromLatin1(c.text));
            QMetaObject::invokeMethod(searchBox, "textEdited");
            QMetaObject::invokeMethod(searchBox, "accepted");
        }
        QCoreApplication::processEvents();
        // The model keeps the text as typed, blanks included. Only the query is trimmed: "  abc "
        // stays as it is here and reaches the search page as "abc", as the list after the loop
        // shows.
        EXPECT_EQ(finder.SearchText(), QString::fromLatin1(c.text));
        c.searches ? ++searches : ++notices;
        EXPECT_EQ(SearchQueries().size(), searches);
        ASSERT_EQ(toasts->Toasts.size(), notices);
    }
    EXPECT_EQ(SearchQueries(), (QStringList{QStringLiteral("abc"), QStringLiteral("abc")}));
    const auto& notice = toasts->Toasts.first();
    EXPECT_EQ(notice.Kind, toolkit::ToastKind::Information);
    EXPECT_EQ(notice.Title, StringResources::SearchTooShortText());
    EXPECT_TRUE(notice.Text.isEmpty());
    EXPECT_EQ(notice.DurationSeconds, 2.0);
    EXPECT_TRUE(notice.Clickable);
    // Not a text: the search runs with no text, which is too short.
    controller->entrySearch(QVariant(7));
    // The last case left "abc" in the model, so an empty text proves that the call replaced it and
    // did not just return early.
    EXPECT_TRUE(finder.SearchText().isEmpty());
    EXPECT_EQ(warnings.Text().toStdString(), "");
}

TEST_F(StoreFinderAndImageViewsTest, AShortcutChosenTwiceRunsTwiceAndLeavesNoSelection) {
    finderModel = std::make_unique<StoreFinderViewModel>();
    StoreFinderViewModel& finder = *finderModel;
    auto navigation = std::make_shared<testsupport::RecordingNavigationWrapper>();
    finder.SetNavigation(navigation);
    QQuickItem* view =
        Make(QStringLiteral("StoreFinderView.qml"), {{"viewModel", QVariant::fromValue(&finder)}}, QSizeF(375, 667));
    ASSERT_NE(view, nullptr);
    auto* controller = view->property("finder").value<StoreFinderViewController*>();
    ASSERT_NE(controller, nullptr);

    // The order counts: the tap below aims at the second row and expects the command of
    // shortcuts[1].
    const QList<MenuEntry> shortcuts = controller->Shortcuts();
    ASSERT_EQ(shortcuts.size(), 2);
    EXPECT_EQ(shortcuts[0].Title, StringResources::MenuEntry5Title());
    EXPECT_EQ(shortcuts[0].Icon, IconFiles::ScanShortcutIcon);
    EXPECT_EQ(shortcuts[0].Command, finder.ScanCommand());
    EXPECT_EQ(shortcuts[1].Title, StringResources::MenuEntry3Title());
    EXPECT_EQ(shortcuts[1].Icon, IconFiles::FeaturePage36ShortcutIcon);
    EXPECT_EQ(shortcuts[1].Command, finder.OpenFeaturePage36Command());
    for (const MenuEntry& entry : shortcuts) EXPECT_EQ(entry.PageKind, 0);

    // The second row, tapped twice in the window.
    auto* list = Child(view, "MenuList");
    ASSERT_NE(list, nullptr);
    // Drawing a frame lays the list out, so its rows are in place before the first tap.
    harness.Grab();
    // In the list's own coordinates the point is at y = 66: past a first row of 44 and half a row
    // into the second. It is mapped to the scene because the click is given in window coordinates.
    const QPointF row = list->mapToScene(QPointF(60, 44 + 22));
    for (int tap = 0; tap < 2; ++tap) {
        QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, row.toPoint());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(store.Services.Pages->Operations().count(QStringLiteral("CreateFeaturePage36")), 2);
    EXPECT_EQ(navigation->Pushed.size(), 2);
    // -1 means no current row. A row that stayed selected could swallow the second tap on it, as
    // the selection would not change.
    EXPECT_EQ(list->property("currentIndex").toInt(), -1);
    // The two rows have the indexes 0 and 1, so 5 is out of range. The count must stay at the two
    // requests made by the taps.
    controller->chooseShortcut(5);
    EXPECT_EQ(store.Services.Pages->Requests.size(), 2) << "a row that does not exist runs nothing";
    EXPECT_EQ(warnings.Text().toStdString(), "");
}

// Without a position nothing was searched near the device, so "no store found" would be untrue:
// the block says the position is not available, and keeps its button to the store list.
TEST_F(StoreFinderAndImageViewsTest, TheNoStoreTextsSayWhetherThePositionIsKnown) {
    // `available` goes into the fake geolocator and `position` straight into the model. The finder
    // is not loaded in any case, so no store is looked up and the block shows each time; only its
    // texts differ.
    struct Case {
        const char* name;
        bool available;
        bool position;
        QString text;
        QString hint;
    } cases[] = {
        {"no geolocation", false, false, StringResources::LocationUnavailableText(),
         StringResources::LocationUnavailableHint()},
        {"geolocation without a position", true, false, StringResources::LocationUnavailableText(),
         StringResources::LocationUnavailableHint()},
        {"a position and no store", true, true, StringResources::NoStoreFoundText(),
         StringResources::NoStoreFoundHint()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto geolocator = std::make_shared<testsupport::FakeGeolocator>();
        geolocator->Available = c.available;
        // Replaces the service of the case before. It is done before the finder and the view are
        // made, so both start out with this case's geolocator.
        store.Services.Register<LocationService>(std::make_shared<LocationService>(geolocator));
        StoreFinderViewModel finder;
        QQuickItem* view = Make(QStringLiteral("StoreFinderView.qml"), {{"viewModel", QVariant::fromValue(&finder)}},
                                QSizeF(375, 667));
        ASSERT_NE(view, nullptr);
        finder.SetHasPosition(c.position);
        EXPECT_TRUE(Child(view, "NoStoreBlock")->isVisible());
        EXPECT_TRUE(Child(view, "FindStoresButton")->isVisible());
        EXPECT_EQ(Child(view, "NoStoreTextLabel")->property("text").toString(), c.text);
        EXPECT_EQ(Child(view, "NoStoreHintLabel")->property("text").toString(), c.hint);
        // The finder is a local of this pass and dies at the closing brace. The view bound to it
        // has to go first, and TearDown would be too late for that.
        items.clear();
    }
    EXPECT_EQ(warnings.Text().toStdString(), "");
}

TEST_F(StoreFinderAndImageViewsTest, PictureViewsDrawTheirPictures) {
    const QStringList names{IconFiles::CategoryImage1033, IconFiles::CategoryImage1030, IconFiles::CategoryImage1034,
                            IconFiles::CategoryImage1035, IconFiles::CategoryImage1036, IconFiles::CategoryImage2063};

    QQuickItem* strip = Make(QStringLiteral("ImageStripView.qml"), {}, QSizeF(375, 100));
    ASSERT_NE(strip, nullptr);
    QMetaObject::invokeMethod(strip, "addImages", Q_ARG(QVariant, QVariant(names.mid(0, 4))));
    // The two calls overlap: the first passes pictures 0 to 3, the second 2 to 5. Of the eight
    // names passed, the strip must keep six, each once and in order.
    QMetaObject::invokeMethod(strip, "addImages", Q_ARG(QVariant, QVariant(names.mid(2, 4))));
    EXPECT_EQ(strip->property("strip").value<ImageStripModel*>()->Images(), names);
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(harness.GrabToPng(QStringLiteral("pictures-image-strip"))));
    // Each part clears its view, so the next picture shows one view alone.
    items.clear();

    QQuickItem* pager = Make(QStringLiteral("ToggleSectionView.qml"), {}, QSizeF(375, 244));
    ASSERT_NE(pager, nullptr);
    pager->setProperty("images", names.mid(0, 3));
    // Goes from picture 0 to picture 1. That is the middle one of three, with a neighbour on
    // either side, so both arrows must show.
    QMetaObject::invokeMethod(pager->property("pager").value<QObject*>(), "showNext");
    EXPECT_EQ(pager->property("currentIndex").toInt(), 1);
    EXPECT_TRUE(Child(pager, "PreviousArrow")->isVisible());
    EXPECT_TRUE(Child(pager, "NextArrow")->isVisible());
    // A Repeater is an item itself and counts among the children of the row it fills: 3 dots + 1 =
    // 4.
    EXPECT_EQ(Child(pager, "DotRow")->childItems().size(), 4) << "three dots and their repeater";
    harness.GrabToPng(QStringLiteral("pictures-image-pager"));
    items.clear();

    testsupport::ProductPageServices product{store.Services};
    productModel = std::make_unique<ProductDetailsViewModel>();
    ProductDetailsViewModel& viewModel = *productModel;
    auto details = std::make_shared<ProductDetailsModel>();
    // Collection4 is the list the carousel takes its pictures from, as the controller's
    // ImageSources confirm below.
    details->SetCollection4(names.mid(0, 3));
    viewModel.SetDetails(details);
    QQuickItem* carousel = Make(QStringLiteral("ImageCarouselView.qml"),
                                {{"viewModel", QVariant::fromValue(&viewModel)}}, QSizeF(375, 170));
    ASSERT_NE(carousel, nullptr);
    auto* swiper = carousel->property("carousel").value<QQuickItem*>();
    ASSERT_NE(swiper, nullptr);
    auto* controller = swiper->property("controller").value<SwiperController*>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->ImageSources(), names.mid(0, 3));
    EXPECT_EQ(controller->SelectedIndex(), 0);
    // Tests the binding in both directions. The model's index 2 must reach the controller, then a
    // completed slide by -1 must bring the model to 2 - 1 = 1.
    viewModel.SetSelectedImageIndex(2);
    EXPECT_EQ(controller->CurrentImage(), names[2]);
    controller->completeSlide(-1);
    EXPECT_EQ(viewModel.SelectedImageIndex(), 1) << "the carousel writes the index back";
    EXPECT_EQ(Child(carousel, "Dots")->childItems().size(), 4);
    // The picture in view is decoded off the UI thread.
    auto* centre = Child(carousel, "centerPicture");
    ASSERT_NE(centre, nullptr);
    ASSERT_FALSE(centre->childItems().isEmpty());
    QQuickItem* picture = centre->childItems().first();
    // Status 1 is Image.Ready in Qt Quick. Decoding ends on another thread and its result comes in
    // through the event loop, so the test keeps that loop running for up to 3 seconds; a grab made
    // earlier could be blank.
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture->property("status").toInt() == 1; }, 3000))
        << "status " << picture->property("status").toInt();
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(harness.GrabToPng(QStringLiteral("pictures-image-carousel"))));
    // Fewer pictures leave no surplus dots; one picture shows none.
    auto single = std::make_shared<ProductDetailsModel>();
    single->SetCollection4(names.mid(0, 1));
    // The list shrinks from three pictures to one while the second is selected. The children of
    // the dot row must drop from 4 to 1.
    viewModel.SetDetails(single);
    EXPECT_EQ(Child(carousel, "Dots")->childItems().size(), 1) << "the repeater alone";
    items.clear();
    EXPECT_EQ(warnings.Text().toStdString(), "");
}

TEST_F(StoreFinderAndImageViewsTest, DragsOfThirtyPointsSlideBackAndOfThirtyOneTurnThePage) {
    QQuickItem* swiper = Make(QStringLiteral("ImageSwiper.qml"), {}, QSizeF(300, 200));
    ASSERT_NE(swiper, nullptr);
    auto* controller = swiper->property("controller").value<SwiperController*>();
    const QStringList names{IconFiles::CategoryImage1033, IconFiles::CategoryImage1030, IconFiles::CategoryImage1034};
    controller->SetImageSources(names);
    // Starts on the middle one of three pages, so the first drags could turn either way.
    controller->SetSelectedIndex(1);
    harness.Grab();

    // The cases build on each other, starting at page 1. Drags of 30 and -30 leave it there; 31
    // turns back to 0, and the next 31 stays at 0 because no page comes before it. Then -31 goes
    // to 1, again to 2, and the last one stays at 2, the end of the list.
    struct Case {
        int dx;
        int index;  // after the slide
    } cases[] = {{30, 1}, {-30, 1}, {31, 0}, {31, 0}, {-31, 1}, {-31, 2}, {-31, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.dx);
        QMetaObject::invokeMethod(swiper, "finishDrag", Q_ARG(double, c.dx));
        // The page turns by an animated slide, so the index and the offset are read only once that
        // has ended. An offset of 0 means the strip is centred again for the next drag.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !swiper->property("sliding").toBool(); }, 2000));
        EXPECT_EQ(controller->SelectedIndex(), c.index);
        EXPECT_EQ(swiper->property("stripOffset").toDouble(), 0.0);
    }
    EXPECT_EQ(warnings.Text().toStdString(), "");
}

TEST_F(StoreFinderAndImageViewsTest, TappingTheGalleryPushesTheCarouselOfTheWholeList) {
    const QStringList names{IconFiles::CategoryImage1033, IconFiles::CategoryImage1030, IconFiles::CategoryImage1034,
                            IconFiles::CategoryImage1035, IconFiles::CategoryImage1036};
    // Not made through Make: tapping the gallery pushes a page, so it has to sit in a content page
    // inside a navigation page, and the navigation page is what the harness shows.
    QQmlComponent component(&harness.Engine(),
                            toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Controls"), "ImageGalleryView.qml"));
    auto* gallery = qobject_cast<QQuickItem*>(component.create());
    ASSERT_NE(gallery, nullptr) << component.errorString().toStdString();
    auto* page = new toolkit::ui::ContentPage();
    page->SetContent(gallery);
    auto navigation = std::make_unique<toolkit::ui::NavigationPage>(page);
    navigation->setSize(QSizeF(375, 667));
    harness.Show(navigation.get());
    navigation->SendAppearing();
    QMetaObject::invokeMethod(gallery, "showImages", Q_ARG(QVariant, QVariant(names)));
    harness.GrabToPng(QStringLiteral("pictures-image-gallery"));

    auto* thumbnails = Child(gallery, "Thumbnails");
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, thumbnails->mapToScene(QPointF(20, 20)).toPoint());
    QCoreApplication::processEvents();
    EXPECT_TRUE(store.Services.Pages->Requests.isEmpty()) << "a thumbnail does nothing";

    // Two quick taps, the second while the carousel is still sliding in: one carousel.
    auto* large = Child(gallery, "LargeImage");
    // The middle of the large picture, turned from its own coordinates into those of the window
    // that gets the click.
    const QPoint middle = large->mapToScene(QPointF(large->width() / 2, large->height() / 2)).toPoint();
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, middle);
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, middle);
    ASSERT_EQ(store.Services.Pages->Requests.size(), 1);
    EXPECT_EQ(store.Services.Pages->Requests[0].Operation, QStringLiteral("CreateItemCarouselPage"));
    // Two arguments: the whole list of names as one value, and 0 as the index to start at.
    EXPECT_EQ(store.Services.Pages->Requests[0].Arguments, (QVariantList{names, 0}));
    // The gallery's page and the carousel make 2. The push is animated, so the stack is given time
    // to grow; the count after it shows that the second tap has not asked for another page in the
    // meantime.
    EXPECT_TRUE(QTest::qWaitFor([&] { return navigation->NavigationStack().size() == 2; }, 3000));
    EXPECT_EQ(store.Services.Pages->Requests.size(), 1);
    navigation.reset();
    // Objects given to deleteLater go only when their DeferredDelete event is handled. Sending
    // those events now, for all receivers, brings any warning from the clean-up into the log
    // before it is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(warnings.Text().toStdString(), "");
}

TEST_F(StoreFinderAndImageViewsTest, TheSelectorMakesViewsFromItsTemplates) {
    QQmlEngine& engine = harness.Engine();
    // Makes a component from a line of QML, with the imports put in front. The engine is its
    // parent and so deletes it, together with the wrappers made below.
    auto component = [&](const char* qml) {
        auto* made = new QQmlComponent(&engine, &engine);
        made->setData(QByteArray("import QtQuick\nimport Brevinkart.Controls\n") + qml, QUrl());
        EXPECT_TRUE(made->isReady()) << made->errorString().toStdString();
        return made;
    };
    auto entries = std::make_shared<TemplateCollection>();
    // The type argument says which content an entry is for. The three entries give the three
    // possible outcomes: a plain item, a cell that holds a view, and an object that is no view at
    // all.
    auto* views = new TemplateWrapper<QString>(&engine);
    views->SetWrappedTemplate(component("Item { property var bindingContext }"));
    auto* cells = new TemplateWrapper<int>(&engine);
    cells->SetWrappedTemplate(component("ViewCell { view: Item { objectName: \"inCell\" } }"));
    auto* others = new TemplateWrapper<double>(&engine);
    others->SetWrappedTemplate(component("QtObject {}"));
    entries->Add(views);
    entries->Add(cells);
    entries->Add(others);
    TypeTemplateSelector selector;
    selector.SetTemplateEntries(entries);

    std::unique_ptr<QQuickItem> view(selector.CreateViewFor(QStringLiteral("Drill")));
    ASSERT_NE(view, nullptr);
    // A plain item gets the content in its bindingContext property.
    EXPECT_EQ(view->property("bindingContext").toString(), QStringLiteral("Drill"));

    // An int leads to the cell, but what comes back is the view inside it. The cell is then found
    // below that view, still holding the content 7, so the two live and die together.
    std::unique_ptr<QQuickItem> fromCell(selector.CreateViewFor(7));
    ASSERT_NE(fromCell, nullptr);
    EXPECT_EQ(fromCell->objectName(), QStringLiteral("inCell"));
    auto* cell = fromCell->findChild<ViewCell*>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->BindingContext().toInt(), 7);

    // Caught by hand because the error's content is checked too. A QtObject in QML is a plain
    // QObject, and that is the type name the error must carry.
    try {
        selector.CreateViewFor(2.5);
        FAIL() << "no error";
    } catch (const InvalidItemViewError& error) {
        EXPECT_EQ(error.ContentType(), QStringLiteral("QObject"));
    }
    // C++ would turn a bool into an int, but the selector goes by the type held in the variant, so
    // the int entry must not match.
    EXPECT_THROW(selector.CreateViewFor(QVariant::fromValue(true)), NoTemplateMatchError);
    // With the first error switched off, the selector goes on without a template. No view can come
    // of that, so the call still fails, only with the other error.
    selector.SetThrowWhenUnmatched(false);
    EXPECT_THROW(selector.CreateViewFor(QVariant::fromValue(true)), InvalidItemViewError);
}

}  // namespace
