/*
 * Runs the sample service once on a loopback port to capture two response bodies, then answers
 * requests from those texts. The first MakeCannedClient call does the fetch; each client shares
 * the captured bytes but parses them anew on every request. CannedSearch builds the screen's
 * services over such a client and has the categories loaded before its constructor returns.
 */
#include "bench/CannedSearch.h"

#include <httplib.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "app/shell/App.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiSettings.h"
#include "core/services/CategoryService.h"
#include "sample-service/SampleService.h"
#include "tests/support/RunSync.h"

namespace benchsupport {

namespace {

struct CannedTexts {
    QByteArray SearchPage;
    QByteArray Categories;
};

// The texts the sample service sends for a full page of a search with facets and for the
// category list.
CannedTexts FetchCannedTexts() {
    using brevinkart::ApiServiceA;
    brevinkart::sample::SampleService service{QStringLiteral(BREVINKART_SAMPLE_DATA_DIR)};
    // Bound before the thread starts, because the client below needs the port number that Bind
    // returns.
    const int port = service.Bind(0);
    std::thread thread{[&] { service.Listen(); }};
    httplib::Client client("127.0.0.1", port);
    client.set_default_headers({{brevinkart::ApiClient::kKeyHeader, brevinkart::ApiSettings::ApiKey().toStdString()}});
    brevinkart::SearchRequest request;
    request.PageIndex = 2;
    const testsupport::NorthContext context;
    const std::string searchPath =
        "/" + ApiServiceA::SearchPath(request, context.ContextA(), context.ContextB()).toStdString();
    const auto page = client.Get(searchPath);
    const auto categories = client.Get("/categories?lang=" + context.ContextA().toStdString());
    // Stop and join come before the result check: throwing while the thread is still joinable
    // would end the program.
    service.Stop();
    thread.join();
    if (!page || !categories) throw std::runtime_error("the sample service did not answer");
    return {QByteArray::fromStdString(page->body), QByteArray::fromStdString(categories->body)};
}

}  // namespace

QCoro::Task<brevinkart::ApiResponse> CannedApiClient::GetAsync(QString path, QMetaType type) {
    // Any path that does not start with "categories" gets the search page, whatever its query or
    // page index.
    const QByteArray& body = path.startsWith(QStringLiteral("categories")) ? Categories : SearchPage;
    co_return brevinkart::ApiResponse{200, json_.FromJson(body, type)};
}

// With no co_await or co_return in their bodies, the writes are plain functions: they throw at the
// call, not when a task is awaited.
QCoro::Task<void> CannedApiClient::PostAsync(QString, QVariant) { throw std::logic_error("not for the bench"); }

QCoro::Task<QVariant> CannedApiClient::PostAsync(QString, QVariant, QMetaType) {
    throw std::logic_error("not for the bench");
}

QCoro::Task<void> CannedApiClient::DeleteAsync(QString) { throw std::logic_error("not for the bench"); }

std::shared_ptr<CannedApiClient> MakeCannedClient() {
    // Initialized on the first call only; if the fetch throws, the next call tries again.
    static const CannedTexts texts = FetchCannedTexts();
    auto client = std::make_shared<CannedApiClient>();
    client->SearchPage = texts.SearchPage;
    client->Categories = texts.Categories;
    return client;
}

// The screen is built from the members declared before it, so their order in the struct must stay.
CannedSearch::CannedSearch()
    : screen{services, folder.FilePath(QStringLiteral("bench.db")), api,
             std::make_shared<brevinkart::CategoryListSource>(canned)} {
    brevinkart::App::SetIsConnected(true);
    testsupport::RunSync(screen.Categories->LoadAsync());
}

}  // namespace benchsupport
