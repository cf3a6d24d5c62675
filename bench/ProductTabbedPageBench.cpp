// Opening a product by id: the tabbed product page pushed in a phone window until its overview
// tab is drawn (the load, the tabs with their view trees, one rendered frame), against the
// loader's fetch of the same product alone. Both ask the sample service, run in process on a
// loopback port. Target: the page costs at most twice the fetch.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQuickWindow>
#include <memory>
#include <thread>

#include "app/controls/ApplicationResources.h"
#include "app/pages/ProductTabbedPage.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "app/viewmodels/ProductSheetViewModel.h"
#include "bench/BenchSupport.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiServiceA.h"
#include "core/services/ApiSettings.h"
#include "core/services/CategoryEntryList.h"
#include "core/services/DeviceInfo.h"
#include "core/services/TextMeasurer.h"
#include "ios/IosTextWidthMeasurer.h"
#include "sample-service/SampleService.h"
#include "tests/support/FakeDeviceIdiom.h"
#include "tests/support/NorthContext.h"
#include "tests/support/ProductPageServices.h"
#include "tests/support/RecordingToastNotifier.h"
#include "tests/support/RunSync.h"
#include "tests/support/UprightPhone.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/device/DeviceIdiom.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"

namespace product_tabbed_page_bench {

using namespace brevinkart;

// Sample product 30: reviews, questions, a document, three list sections, pictures.
constexpr qint64 kProductId = 4100000001 + 7 * 30;

// An empty list, enough for whatever resolves CategoryEntryList: no entries, and no value at any
// index.
class NoCategoryEntries : public CategoryEntryList {
public:
    int Count() const override { return 0; }
    std::optional<CategoryEntry> EntryAt(int) const override { return std::nullopt; }
};

using testsupport::UprightPhone;

struct Fixture {
    // The order of the members matters. The serving thread uses service, and the API client held
    // in services has a pointer to manager, so both are declared ahead of their users and
    // destroyed after them.
    sample::SampleService service{QStringLiteral(BREVINKART_SAMPLE_DATA_DIR)};
    std::thread serving;
    QNetworkAccessManager manager;
    testsupport::ViewModelServices services;
    testsupport::ProductPageServices product{services};
    toolkit::ui::Application application;
    toolkit::ui::NavigationPage* navigation = nullptr;

    Fixture() {
        // Port 0 lets the system choose a free port, and Bind returns the one it got, or a
        // negative number on failure. The throw comes before the thread starts: a constructor that
        // throws never reaches ~Fixture, and a running std::thread destroyed without a join would
        // end the process.
        const int port = service.Bind(0);
        if (port < 0) throw std::runtime_error("the sample service cannot bind");
        serving = std::thread([this] { service.Listen(); });
        // The base address is static, not part of the fixture, so each fixture points it at its
        // own port, and does so before the first request.
        ApiSettings::SetBaseAddress(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
        services.Register<IApiServiceA>(std::make_shared<ApiServiceA>(std::make_shared<testsupport::NorthContext>(),
                                                                      std::make_shared<ApiClient>(&manager, nullptr)));
        services.RegisterType<ProductSheetViewModel>();
        services.RegisterType<ProductDetailsViewModel>();
        services.Register<toolkit::IToastNotifier>(std::make_shared<testsupport::RecordingToastNotifier>());
        services.Register<CategoryEntryList>(std::make_shared<NoCategoryEntries>());
        services.Register<toolkit::IDeviceIdiom>(std::make_shared<testsupport::FakeDeviceIdiom>());
        services.Register<DeviceInfo>(std::make_shared<UprightPhone>());
        services.Register<TextMeasurer>(std::make_shared<ios::IosTextWidthMeasurer>());
        controls::FillApplicationResources(application.Resources());
        auto* root = new toolkit::ui::ContentPage();
        navigation = new toolkit::ui::NavigationPage(root);
        application.SetMainPage(navigation);
        application.Show();
    }
    // Stop comes first so that Listen can return; join would otherwise wait for a thread that has
    // no reason to end. Both run before the members are destroyed, while service is still alive.
    ~Fixture() {
        service.Stop();
        serving.join();
    }
};

void BM_LoaderFetchAlone(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        // A new sheet for each iteration, so nothing loaded earlier can shorten the fetch. The id
        // must be set before LoadAsync.
        ProductSheetViewModel sheet;
        sheet.SetProductId(kProductId);
        if (!testsupport::RunSync(sheet.LoadAsync())) state.SkipWithError("the product did not load");
    }
}

void BM_OpenProductPageUntilDrawn(benchmark::State& state) {
    Fixture fixture;
    toolkit::ui::NavigationPage& navigation = *fixture.navigation;
    for (auto _ : state) {
        auto* page = new ProductTabbedPage(kProductId);
        testsupport::RunSync(navigation.PushAsync(page, false));
        // The push can finish before the tabs exist, so the first tab is the sign that the page is
        // ready to be drawn.
        if (!benchsupport::SpinUntil([page] { return page->Count() > 0; })) state.SkipWithError("no tabs");
        benchmark::DoNotOptimize(fixture.application.Window().grabWindow());

        state.PauseTiming();
        testsupport::RunSync(navigation.PopAsync(false));
        // Deletes the popped page now, while the timing is paused, so its destruction is not
        // charged to the next opening.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// No ratio counter is reported here, so the two times are compared by hand: a fetch of 6 ms allows
// the page 12 ms. Compare wall time, since the library's CPU time by default leaves out the
// serving thread.
BENCHMARK(BM_LoaderFetchAlone)->Unit(benchmark::kMillisecond)->Apply(benchsupport::ForAtLeast<2>);
BENCHMARK(BM_OpenProductPageUntilDrawn)->Unit(benchmark::kMillisecond)->Apply(benchsupport::ForAtLeast<2>);

}  // namespace product_tabbed_page_bench
