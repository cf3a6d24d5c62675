#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "app/controls/ApplicationResources.h"
#include "app/shell/TextPromptService.h"
#include "app/viewmodels/FeatureViewModel04.h"
#include "app/viewmodels/ProductListItemViewModel.h"
#include "app/viewmodels/ProductListViewModel.h"
#include "app/viewmodels/SavedListsViewModel.h"
#include "ios/IosTextPromptDialog.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/SavedListServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WarningLog.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"

namespace listpages {

// A phone window of the application (its styles, alert overlays and engine) showing a navigation
// page with an empty root page, over the saved-list services (a database file and a scripted web
// service unless a test hands its own). Pages under test are pushed onto `Navigation`. Every
// warning Qt logs during the test fails it (a view tree's binding to a missing member is only a
// warning). Texts are British English.
class ListPagesScreen : public testsupport::EnglishTexts {
protected:
    // `webService` and `apiClient`: the real ones against the sample service, or null for the
    // scripted web service.
    void Start(std::shared_ptr<brevinkart::IApiServiceA> webService = nullptr,
               std::shared_ptr<brevinkart::IApiClient> apiClient = nullptr) {
        lists.emplace(services, folder.FilePath(QStringLiteral("app.db")), std::move(webService), std::move(apiClient));
        services.RegisterType<brevinkart::ProductListViewModel>();
        services.RegisterType<brevinkart::ProductListItemViewModel>();
        services.RegisterType<brevinkart::FeatureViewModel04>();
        services.RegisterType<brevinkart::SavedListsViewModel>();
        services.Register<brevinkart::TextPromptService>(std::make_shared<brevinkart::ios::IosTextPromptDialog>());
        application.emplace();
        brevinkart::controls::FillApplicationResources(application->Resources());
        auto* root = new toolkit::ui::ContentPage();
        root->SetTitle(QStringLiteral("Start"));
        navigation = new toolkit::ui::NavigationPage(root);
        application->SetMainPage(navigation);
        application->Show();
        application->Window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&application->Window()));
    }

    void SetUp() override {
        EnglishTexts::SetUp();
        Start();
    }

    void TearDown() override {
        if (application) {
            application->SetMainPage(new toolkit::ui::ContentPage());
            // A page task still awaiting a slide (a dialog closing itself) is resumed from the
            // event loop once the navigation goes: let it finish before the services go.
            testsupport::SpinEventLoop();
            testsupport::SpinEventLoop();
            application.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(log.Warnings().isEmpty()) << log.Text().toStdString();
        EnglishTexts::TearDown();
    }

    // Pushes `page` without animation and lets queued work run.
    template <class P>
    P* Show(P* page) {
        testsupport::RunSync(navigation->PushAsync(page, false));
        testsupport::SpinEventLoop();
        return page;
    }

    // Saves a product in the current list (or `listName`) and lets the scripted web service know
    // it with a price.
    void Save(qint64 id, const QString& name, double price, int quantity = 1, const QString& listName = {}) {
        auto product = std::make_shared<brevinkart::Product>();
        product->Id = id;
        product->Name = name;
        auto active = std::make_shared<brevinkart::ProductPrice>();
        active->Amount = price;
        active->PriceType = 1;
        active->IsActive = true;
        product->PriceList = {active};
        lists->Scripted->Products.insert(id, product);
        auto entry = std::make_shared<brevinkart::ProductListEntry>();
        entry->Product = std::make_shared<brevinkart::Product>(*product);
        entry->Quantity = quantity;
        const QString target = listName.isEmpty() ? lists->CurrentList->GetCurrentListName() : listName;
        testsupport::RunSync(lists->RealLists->AddOrIncrementAsync(entry, target));
    }

    // The visible item with this objectName under `from` (the window by default), through visual
    // children (a list's rows are not QObject children).
    QQuickItem* Find(const QString& name, QQuickItem* from = nullptr) {
        std::function<QQuickItem*(QQuickItem*)> search = [&](QQuickItem* item) -> QQuickItem* {
            if (!item->isVisible()) return nullptr;
            if (item->objectName() == name) return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = search(child)) return found;
            return nullptr;
        };
        return search(from ? from : application->Window().contentItem());
    }

    QString TextOf(const QString& name, QQuickItem* from = nullptr) {
        QQuickItem* item = Find(name, from);
        return item ? item->property("text").toString() : QStringLiteral("<not shown>");
    }

    void Tap(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        const QPointF center = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&application->Window(), Qt::LeftButton, {}, center.toPoint());
    }

    // Lets animations end, then writes <build>/screenshots/list-pages-<name>.png.
    QImage Shot(const QString& name) {
        QTest::qWait(400);
        const QImage image = application->Window().grabWindow();
        QDir().mkpath(testsupport::QmlHarness::ScreenshotFolder());
        image.save(QDir(testsupport::QmlHarness::ScreenshotFolder()).filePath("list-pages-" + name + ".png"));
        EXPECT_FALSE(testsupport::QmlHarness::IsBlank(image)) << name.toStdString();
        return image;
    }

    testsupport::WarningLog log;
    testsupport::ViewModelServices services;
    testsupport::TempFolder folder;
    std::optional<testsupport::SavedListServices> lists;
    std::optional<toolkit::ui::Application> application;
    toolkit::ui::NavigationPage* navigation = nullptr;
};

}  // namespace listpages
