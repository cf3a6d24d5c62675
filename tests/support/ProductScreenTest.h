#pragma once

#include <gtest/gtest.h>

#include <QLocale>
#include <QNetworkAccessManager>
#include <QUrl>
#include <memory>

#include "app/shell/OpeningHoursService.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiServiceA.h"
#include "core/services/ApiSettings.h"
#include "core/services/DeviceInfo.h"
#include "core/services/ListSource.h"
#include "core/services/LocalObjectCache.h"
#include "core/services/StoreListService.h"
#include "core/services/TextMeasurer.h"
#include "ios/IosTextWidthMeasurer.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/FakeDeviceIdiom.h"
#include "tests/support/NorthContext.h"
#include "tests/support/ProductPageServices.h"
#include "tests/support/RunSync.h"
#include "tests/support/UprightPhone.h"
#include "tests/support/ViewModelServices.h"
#include "tests/support/WarningLog.h"
#include "toolkit/device/DeviceIdiom.h"
#include "toolkit/json/JsonSerializer.h"

namespace testsupport {

// The product screens' tests: texts in British English for the British region, the view models'
// services (ViewModelServices) with the product pages' fakes (ProductPageServices), and every
// warning kept: any warning fails the test. A test that draws the screens sets them on a phone
// (OnPhone); one that asks the sample service serves the products and stores from it
// (AskSampleService).
//
// Header only: the text measurer comes from the host, which the product screens' test programs
// link and the support library does not. UI thread.
class ProductScreenTest : public EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        services.Location->SetRegion(QLocale(QStringLiteral("en_GB")));
    }
    void TearDown() override {
        EnglishTexts::TearDown();
        EXPECT_EQ(warnings.Text().toStdString(), "") << "warnings while the test ran";
    }

    // The screens are drawn on an upright phone: its idiom, its display and the host's text widths.
    void OnPhone() {
        services.Register<toolkit::IDeviceIdiom>(std::make_shared<FakeDeviceIdiom>());
        services.Register<brevinkart::DeviceInfo>(std::make_shared<UprightPhone>());
        services.Register<brevinkart::TextMeasurer>(std::make_shared<brevinkart::ios::IosTextWidthMeasurer>());
    }

    // The product operations, the store list (loaded now, cached in the test's folder) and the
    // opening hours from the sample service at `base`, asked in the northern request context.
    void AskSampleService(const QUrl& base) {
        brevinkart::ApiSettings::SetBaseAddress(base);
        auto client = std::make_shared<brevinkart::ApiClient>(&manager, nullptr);
        services.Register<brevinkart::IApiServiceA>(std::make_shared<brevinkart::ApiServiceA>(context, client));
        auto cache = std::make_shared<brevinkart::LocalObjectCache>(product.Folder.FilePath(QStringLiteral("cache.db")),
                                                                    std::make_shared<toolkit::JsonSerializer>());
        auto stores = std::make_shared<brevinkart::StoreListService>(
            std::make_shared<brevinkart::StoreListSource>(client, context), cache, context);
        RunSync(stores->LoadAsync(false));
        services.Register<brevinkart::IStoreListService>(stores);
        services.Register<brevinkart::OpeningHoursService>(
            std::make_shared<brevinkart::OpeningHoursService>(stores, services.Location));
    }

    // Declared first: every warning while the test runs is kept.
    WarningLog warnings;
    QNetworkAccessManager manager;
    std::shared_ptr<NorthContext> context = std::make_shared<NorthContext>();
    ViewModelServices services;
    ProductPageServices product{services};
};

}  // namespace testsupport
