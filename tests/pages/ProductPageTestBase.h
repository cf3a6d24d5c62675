#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QSizeF>
#include <QStringList>
#include <memory>
#include <vector>

#include "app/controls/ApplicationResources.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "app/viewmodels/ProductSheetViewModel.h"
#include "core/entities/Product.h"
#include "core/services/CategoryEntryList.h"
#include "tests/support/ListedCategoryEntries.h"
#include "tests/support/ProductPrices.h"
#include "tests/support/ProductScreenTest.h"
#include "tests/support/RecordingToastNotifier.h"
#include "tests/support/RunSync.h"
#include "tests/support/TestAlertPresenter.h"
#include "toolkit/device/IToastNotifier.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"

namespace pagetests {

// A product as the service sends it: prices, a rating, the given section content.
struct ProductShape {
    std::optional<std::pair<int, int>> ratingCounts;  // none: no rating summary at all
    QJsonValue sectionRecords = QJsonValue::Null;     // Info9
    bool similar = false;                             // HasSectionB
    bool accessories = false;                         // HasSectionC
    bool boughtTogether = false;                      // HasSectionA
    QJsonValue videos = QJsonValue::Null;             // Info13
};

inline std::shared_ptr<brevinkart::Product> MakeProduct(qint64 id, const QString& name,
                                                        const ProductShape& shape = {}) {
    auto product = std::make_shared<brevinkart::Product>();
    product->Id = id;
    product->Name = name;
    product->Info2 = QStringLiteral("Brevinkart Home");
    product->Info4 = QStringLiteral("A short description of the product.");
    product->Info5 = QStringLiteral("Kitchen > Drinks");
    product->PriceList = {testsupport::MakePrice(7, 24.9)};
    if (shape.ratingCounts) {
        product->Rating = std::make_shared<brevinkart::RatingSummary>();
        product->Rating->Average = 4.0;
        product->Rating->Count1 = shape.ratingCounts->first;
        product->Rating->Count2 = shape.ratingCounts->second;
    }
    product->Info9 = shape.sectionRecords;
    product->HasSectionB = shape.similar;
    product->HasSectionC = shape.accessories;
    product->HasSectionA = shape.boughtTogether;
    product->Info13 = shape.videos;
    return product;
}

// What the product pages resolve, as fakes for one test, on a phone, with the application's
// styles, an alert presenter that tests answer and a recording toast notifier; `Navigation` is a
// navigation page on screen with a root page titled "root" to push the page under test on.
class ProductPageTestBase : public testsupport::ProductScreenTest {
protected:
    void SetUp() override {
        ProductScreenTest::SetUp();
        OnPhone();
        services.RegisterType<brevinkart::ProductSheetViewModel>();
        services.RegisterType<brevinkart::ProductDetailsViewModel>();
        services.Register<toolkit::IToastNotifier>(toasts);
        // No category paths: the product pages' path views show nothing.
        services.Register<brevinkart::CategoryEntryList>(std::make_shared<testsupport::ListedCategoryEntries>());
        brevinkart::controls::FillApplicationResources(application.Resources());

        auto* root = new toolkit::ui::ContentPage();
        root->SetTitle(QStringLiteral("root"));
        Navigation = std::make_unique<toolkit::ui::NavigationPage>(root);
        Navigation->setSize(QSizeF(375, 667));
        Navigation->SendAppearing();
    }
    void TearDown() override {
        Navigation.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProductScreenTest::TearDown();
    }

    // Pushes `page` without animation and waits until it is shown.
    void Push(toolkit::ui::Page* page) { testsupport::RunSync(Navigation->PushAsync(page, false)); }
    // The titles of the navigation stack, bottom first.
    QStringList StackTitles() const {
        QStringList titles;
        for (toolkit::ui::Page* page : Navigation->NavigationStack()) titles.append(page->Title());
        return titles;
    }

    std::shared_ptr<testsupport::RecordingToastNotifier> toasts =
        std::make_shared<testsupport::RecordingToastNotifier>();
    testsupport::TestAlertPresenter alerts;
    toolkit::ui::Application application;
    std::unique_ptr<toolkit::ui::NavigationPage> Navigation;
};

}  // namespace pagetests
