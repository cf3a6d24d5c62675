#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

#include "app/controls/ApplicationResources.h"
#include "app/shell/App.h"
#include "app/shell/AppConstants.h"
#include "app/shell/OpeningHoursService.h"
#include "app/viewmodels/StoreListViewModel.h"
#include "app/viewmodels/StorePinsViewModel.h"
#include "core/entities/Store.h"
#include "core/services/LocationService.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/FakeGeolocator.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/StoreServices.h"
#include "tests/support/TestAlertPresenter.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/messaging/MessagingCenter.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/NavigationPage.h"

namespace storepages {

// A store list whose next `FailingReads` reads fail, as a broken cache would.
class FlakyStoreList : public testsupport::FakeStoreListService {
public:
    mutable int FailingReads = 0;

    std::optional<QList<std::shared_ptr<brevinkart::Store>>> Stores() const override {
        if (FailingReads > 0) {
            --FailingReads;
            throw std::runtime_error("the store list cannot be read");
        }
        return FakeStoreListService::Stores();
    }
};

inline std::shared_ptr<brevinkart::Store> MakeStore(int id, const QString& name, double latitude, double longitude) {
    auto store = std::make_shared<brevinkart::Store>();
    store->Id = id;
    store->Name = name;
    store->Info1 = QStringLiteral("Main street %1").arg(id);
    store->Info3 = QStringLiteral("Town %1").arg(id);
    if (latitude != 0.0 || longitude != 0.0)
        store->Position = std::make_shared<brevinkart::GeoCoordinate>(brevinkart::GeoCoordinate{latitude, longitude});
    return store;
}

// Collects the flags of MenuGestureEnabledMessage while it lives.
class MenuGestureLog : public QObject {
public:
    MenuGestureLog() {
        toolkit::MessagingCenter::Subscribe<bool>(this, brevinkart::AppConstants::MenuGestureEnabledMessage,
                                                  [this](QObject*, bool enabled) { Flags.append(enabled); });
    }
    QList<bool> Flags;
};

// The store pages' world: the store view models' fakes, a geolocator the
// test switches, a location service over it, the application's resources
// (styles), alerts answered by the test, failures of fire-and-forget work
// collected, and a window that shows a navigation page.
//
// Stores: Birch (far south), Alder and Cedar near the device, Driftwood
// without a position.
class StorePagesFixture : public testsupport::EnglishTexts {
protected:
    StorePagesFixture() {
        store.StoreList = list;
        store.Services.Register<brevinkart::IStoreListService>(list);
        store.Services.Register<brevinkart::LocationService>(location);
        store.Services.Register<brevinkart::OpeningHoursService>(
            std::make_shared<brevinkart::OpeningHoursService>(list, location, store.Clock));
        store.Services.RegisterType<brevinkart::StoreListViewModel>();
        store.Services.RegisterType<brevinkart::StorePinsViewModel>();
        list->StoreList = QList{MakeStore(11, QStringLiteral("Birch"), 55.60, 13.00),
                                MakeStore(12, QStringLiteral("Alder"), 60.20, 15.10),
                                MakeStore(13, QStringLiteral("Cedar"), 60.11, 15.01),
                                MakeStore(14, QStringLiteral("Driftwood"), 0.0, 0.0)};
        location->SetPosition({60.1, 15.0});
        brevinkart::controls::FillApplicationResources(application.Resources());
    }

    void SetUp() override {
        EnglishTexts::SetUp();
        brevinkart::App::SetIsConnected(true);
        toolkit::SetUnhandledErrorHandler([this](std::exception_ptr error) { unhandled.push_back(error); });
    }
    void TearDown() override {
        navigation.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        toolkit::SetUnhandledErrorHandler({});
        brevinkart::App::SetIsConnected(false);
        EnglishTexts::TearDown();
    }

    // Shows `page` as the root of a navigation page in the window, on screen.
    template <class P>
    P* Show(P* page) {
        navigation = std::make_unique<toolkit::ui::NavigationPage>(page);
        navigation->setSize(QSizeF(375, 667));
        harness.Show(navigation.get());
        navigation->SendAppearing();
        harness.Grab();
        return page;
    }

    // The item named `name` under `item` (visual children, delegates included).
    static QQuickItem* Find(QQuickItem* item, const QString& name) {
        if (item->objectName() == name) return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = Find(child, name)) return found;
        return nullptr;
    }

    // The texts of the store rows the list holds now, top to bottom. The list view's own items
    // only: rows it keeps for reuse stay in the tree (not drawn) with what they last showed.
    static QStringList ShownStoreNames(QQuickItem* root) {
        QQuickItem* view = Find(root, QStringLiteral("storeRows"));
        QStringList names;
        if (!view) return names;
        const int count = view->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem* row = nullptr;
            QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, i));
            if (row && row->isVisible()) names.append(Find(row, QStringLiteral("storeName"))->property("text").toString());
        }
        return names;
    }

    testsupport::StoreServices store;
    std::shared_ptr<FlakyStoreList> list = std::make_shared<FlakyStoreList>();
    std::shared_ptr<testsupport::FakeGeolocator> geolocator = std::make_shared<testsupport::FakeGeolocator>();
    std::shared_ptr<brevinkart::LocationService> location =
        std::make_shared<brevinkart::LocationService>(geolocator);
    toolkit::ui::Application application;
    testsupport::TestAlertPresenter alerts;
    std::vector<std::exception_ptr> unhandled;
    testsupport::QmlHarness harness;
    std::unique_ptr<toolkit::ui::NavigationPage> navigation;
};

}  // namespace storepages
