// What the product search page adds to paging: ten pages of 30 products, each
// appended to the list shown in the page's window (the rows it computes, the
// rows it draws, the paging decision), against the same ten searches of the
// view model alone. Both on the same canned reply through an in-process API
// client, so only the screen's own work differs.
// Target: the page within 2 times the view model's searches alone.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <memory>
#include <stdexcept>
#include <thread>

#include "app/controls/ApplicationResources.h"
#include "app/pages/ProductSearchPage.h"
#include "app/shell/App.h"
#include "app/viewmodels/ProductSearchViewModel.h"
#include "bench/BenchSupport.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiServiceA.h"
#include "core/services/ApiSettings.h"
#include "core/services/CategoryService.h"
#include "sample-service/SampleService.h"
#include "tests/support/RunSync.h"
#include "tests/support/SearchScreenServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"

namespace search_page_bench {

using brevinkart::ApiClient;
using brevinkart::ApiResponse;
using brevinkart::ApiServiceA;
using brevinkart::ApiSettings;
using brevinkart::ProductSearchPage;
using brevinkart::ProductSearchViewModel;
using brevinkart::SearchRequest;
using testsupport::RunSync;

constexpr int kPages = 10;
constexpr int kPageSize = 30;

class BenchContext : public brevinkart::RequestContext {
public:
    QString ContextA() const override { return QStringLiteral("en-GB"); }
    QString ContextB() const override { return QStringLiteral("north"); }
};

// Answers every search with the same full page and the category list with the
// sample tree, read from their texts as the real client reads a body.
class CannedApiClient : public brevinkart::IApiClient {
public:
    QByteArray SearchPage;
    QByteArray Categories;

    QCoro::Task<ApiResponse> GetAsync(QString path, QMetaType type) override {
        const QByteArray& body = path.startsWith(QStringLiteral("categories")) ? Categories : SearchPage;
        co_return ApiResponse{200, json_.FromJson(body, type)};
    }
    QCoro::Task<void> PostAsync(QString, QVariant) override { throw std::logic_error("not for the bench"); }
    QCoro::Task<QVariant> PostAsync(QString, QVariant, QMetaType) override {
        throw std::logic_error("not for the bench");
    }
    QCoro::Task<void> DeleteAsync(QString) override { throw std::logic_error("not for the bench"); }

private:
    toolkit::JsonSerializer json_;
};

struct CannedTexts {
    QByteArray SearchPage;
    QByteArray Categories;
};

CannedTexts FetchCannedTexts() {
    brevinkart::sample::SampleService service{QStringLiteral(BREVINKART_SAMPLE_DATA_DIR)};
    const int port = service.Bind(0);
    std::thread thread{[&] { service.Listen(); }};
    httplib::Client client("127.0.0.1", port);
    client.set_default_headers({{ApiClient::kKeyHeader, ApiSettings::ApiKey().toStdString()}});
    SearchRequest request;
    request.PageIndex = 2;
    const std::string searchPath =
        "/" + ApiServiceA::SearchPath(request, QStringLiteral("en-GB"), QStringLiteral("north")).toStdString();
    const auto page = client.Get(searchPath);
    const auto categories = client.Get("/categories?lang=en-GB");
    service.Stop();
    thread.join();
    if (!page || !categories) throw std::runtime_error("the sample service did not answer");
    return {QByteArray::fromStdString(page->body), QByteArray::fromStdString(categories->body)};
}

// A client with the texts, fetched once for the program.
std::shared_ptr<CannedApiClient> MakeCannedClient() {
    static const CannedTexts texts = FetchCannedTexts();
    auto client = std::make_shared<CannedApiClient>();
    client->SearchPage = texts.SearchPage;
    client->Categories = texts.Categories;
    return client;
}

// The services, the application and its window, made by each benchmark around its runs.
struct Screen {
    std::shared_ptr<CannedApiClient> canned = MakeCannedClient();
    testsupport::TempFolder folder;
    testsupport::ViewModelServices services;
    std::shared_ptr<ApiServiceA> api = std::make_shared<ApiServiceA>(std::make_shared<BenchContext>(), canned);
    testsupport::SearchScreenServices screen{services, folder.FilePath(QStringLiteral("bench.db")), api,
                                             std::make_shared<brevinkart::CategoryListSource>(canned)};
    toolkit::ui::Application application;
    toolkit::ui::NavigationPage* navigation = nullptr;

    Screen() {
        brevinkart::App::SetIsConnected(true);
        brevinkart::controls::FillApplicationResources(application.Resources());
        services.RegisterType<ProductSearchViewModel>();
        RunSync(screen.Categories->LoadAsync());
        navigation = new toolkit::ui::NavigationPage(new toolkit::ui::ContentPage());
        application.SetMainPage(navigation);
        application.Show();
        QCoreApplication::processEvents();
    }
};

// Lets queued work run until the view model holds `count` products and searches no more.
void Settle(benchmark::State& state, const ProductSearchViewModel& viewModel, qsizetype count) {
    if (!benchsupport::SpinUntil([&] { return viewModel.Products().Count() == count && !viewModel.IsBusy(); }))
        state.SkipWithError("the page did not arrive");
}

void BM_ViewModelTenPages(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        auto viewModel = std::make_unique<ProductSearchViewModel>();
        auto request = std::make_shared<SearchRequest>();
        viewModel->SetRequest(request);
        state.ResumeTiming();
        for (int page = 0; page < kPages; ++page) {
            request->PageIndex = page;
            viewModel->LoadMoreCommand()->Execute();
            Settle(state, *viewModel, kPageSize * (page + 1));
        }
        state.PauseTiming();
        viewModel.reset();
        state.ResumeTiming();
    }
}

// The same pages on the page in the window: the first as the first
// appearance asks for it, each next one from the row the page pages at.
void BM_PageTenPages(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        auto* page = new ProductSearchPage();
        ProductSearchViewModel* viewModel = page->ViewModel();
        viewModel->SetRequest(std::make_shared<SearchRequest>());
        // The first search is timed below, not run by the appearance.
        viewModel->SetIsLoaded(true);
        RunSync(screen.navigation->PushAsync(page, false));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        RunSync(viewModel->SearchAsync(viewModel->Request()));
        Settle(state, *viewModel, kPageSize);
        for (int next = 1; next < kPages; ++next) {
            const qsizetype count = viewModel->Products().Count();
            page->LoadMoreOnItemAppearing(QVariant::fromValue(*viewModel->Products()[count - 20]));
            Settle(state, *viewModel, kPageSize * (next + 1));
        }
        state.PauseTiming();
        RunSync(screen.navigation->PopAsync(false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ViewModelTenPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTenPages)->Unit(benchmark::kMillisecond);

}  // namespace search_page_bench
