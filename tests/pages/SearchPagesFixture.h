#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QQuickItem>
#include <QTest>
#include <memory>

#include "app/controls/ApplicationResources.h"
#include "app/shell/App.h"
#include "app/viewmodels/CategoryHeader.h"
#include "app/viewmodels/CategoryViewModelA.h"
#include "app/viewmodels/CategoryViewModelB.h"
#include "app/viewmodels/EmptyViewModel.h"
#include "app/viewmodels/ProductSearchViewModel.h"
#include "core/entities/SearchResult.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/FakeCategorySource.h"
#include "tests/support/FakeSearchService.h"
#include "tests/support/PageScreen.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RecordingToastNotifier.h"
#include "tests/support/RunSync.h"
#include "tests/support/SearchScreenServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestAlertPresenter.h"
#include "tests/support/ViewModelServices.h"
#include "tests/support/WarningLog.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"

namespace searchpages {

// `count` products numbered from `first` (ids 4100000000 + number, "Product n"), in a result
// that reports `total` hits.
inline std::shared_ptr<brevinkart::SearchResult> ResultOf(int first, int count, int total = -1) {
    auto result = std::make_shared<brevinkart::SearchResult>();
    for (int i = 0; i < count; ++i) {
        auto product = std::make_shared<brevinkart::Product>();
        product->Id = 4100000000LL + first + i;
        product->Name = QStringLiteral("Product %1").arg(first + i);
        result->Items.append(product);
    }
    result->TotalCount = total < 0 ? count : total;
    result->MinPrice = 5;
    result->MaxPrice = 250;
    return result;
}

using testsupport::FindItem;
using testsupport::FindItems;

// The shown rows named `name` below `item` (a list's delegates that are visible).
inline QList<QQuickItem*> ShownItems(QQuickItem* item, const QString& name) {
    QList<QQuickItem*> shown;
    for (QQuickItem* found : FindItems(item, name))
        if (found->isVisible()) shown.append(found);
    return shown;
}

// The search and category pages as the application shows them: the real view models on fake
// services (a scripted search, a category list the test sets), the application with its
// resources and window, a navigation page whose root is a plain page, alerts answered by the
// test, toasts recorded, the page factory recording what is asked of it. Every QML warning and
// every failure handed to the unhandled-error handler fails the test.
class SearchPagesTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        brevinkart::App::SetIsConnected(true);
        toolkit::SetUnhandledErrorHandler([this](std::exception_ptr failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                unhandled.append(QString::fromUtf8(error.what()));
            } catch (...) {
                unhandled.append(QStringLiteral("unknown failure"));
            }
        });
        brevinkart::controls::FillApplicationResources(application.Resources());
        screen.Mapper->Register<brevinkart::CategoryEntry, brevinkart::CategoryHeader>();
        services.RegisterType<brevinkart::ProductSearchViewModel>();
        services.RegisterType<brevinkart::CategoryViewModelA>();
        services.RegisterType<brevinkart::CategoryViewModelB>();
        services.RegisterType<brevinkart::EmptyViewModel>();
        services.Register<toolkit::IToastNotifier>(toasts);
        auto* root = new toolkit::ui::ContentPage();
        root->SetTitle(QStringLiteral("root"));
        navigation = new toolkit::ui::NavigationPage(root);
        application.SetMainPage(navigation);
        application.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&application.Window()));
    }

    void TearDown() override {
        application.SetMainPage(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        toolkit::SetUnhandledErrorHandler({});
        brevinkart::App::SetIsConnected(false);
        EXPECT_EQ(warnings.Text().toStdString(), "");
        EXPECT_EQ(unhandled.join(QLatin1Char('\n')).toStdString(), "");
        EnglishTexts::TearDown();
    }

    // Pushes `page` on the navigation (not animated) and lets it appear.
    template <class P>
    P* Show(P* page) {
        testsupport::RunSync(navigation->PushAsync(page, false));
        testsupport::SpinEventLoop();
        return page;
    }

    // Renders a frame of the application's window into <build>/screenshots/<name>.png.
    QImage Screenshot(const QString& name) {
        QTest::qWait(50);
        const QImage image = application.Window().grabWindow();
        QDir().mkpath(testsupport::QmlHarness::ScreenshotFolder());
        image.save(QDir(testsupport::QmlHarness::ScreenshotFolder()).filePath(name + QStringLiteral(".png")));
        return image;
    }

    testsupport::WarningLog warnings;
    QStringList unhandled;
    testsupport::TempFolder folder;
    testsupport::ViewModelServices services;
    std::shared_ptr<testsupport::FakeSearchService> search = std::make_shared<testsupport::FakeSearchService>();
    std::shared_ptr<testsupport::FakeCategorySource> source = std::make_shared<testsupport::FakeCategorySource>();
    testsupport::SearchScreenServices screen{services, folder.FilePath(QStringLiteral("app.db")), search, source};
    std::shared_ptr<testsupport::RecordingToastNotifier> toasts =
        std::make_shared<testsupport::RecordingToastNotifier>();
    toolkit::ui::Application application;
    testsupport::TestAlertPresenter alerts;
    toolkit::ui::NavigationPage* navigation = nullptr;
};

}  // namespace searchpages
