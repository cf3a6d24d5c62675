// The search road: one 30-product page through the app's client and product
// operations, against a bare QNetworkAccessManager GET of the same address
// plus QJsonDocument::fromJson (their ratio is the client's own cost), and the
// sample service's requests per second under 8 concurrent clients.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <memory>
#include <thread>

#include "core/services/ApiClient.h"
#include "core/services/ApiServiceA.h"
#include "sample-service/SampleService.h"
#include "tests/support/NorthContext.h"
#include "tests/support/RunSync.h"

namespace api_bench {

using brevinkart::ApiClient;
using brevinkart::ApiServiceA;
using brevinkart::ApiSettings;

// The sample service on its own thread, started by the first benchmark that
// asks for it and stopped when the program ends.
struct Service {
    brevinkart::sample::SampleService service{QStringLiteral(BREVINKART_SAMPLE_DATA_DIR)};
    int port = service.Bind(0);
    std::thread thread{[this] { service.Listen(); }};
    ~Service() {
        service.Stop();
        thread.join();
    }
};

Service& RunningService() {
    static Service service;
    return service;
}

// The service as the app's client finds it: other benchmarks point the client
// elsewhere.
void UseService() {
    ApiSettings::SetBaseAddress(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(RunningService().port)));
}

brevinkart::SearchRequest PageRequest() {
    brevinkart::SearchRequest request;
    request.Query = QString();
    request.PageIndex = 2;  // a full page of 30
    return request;
}

void BM_SearchProductsAsync(benchmark::State& state) {
    UseService();
    QNetworkAccessManager manager;
    ApiServiceA api(std::make_shared<testsupport::NorthContext>(), std::make_shared<ApiClient>(&manager, nullptr));
    const auto request = PageRequest();
    for (auto _ : state) {
        const auto result = testsupport::RunSync(api.SearchProductsAsync(request));
        if (result->Items.size() != 30) state.SkipWithError("not a full page");
        benchmark::DoNotOptimize(result);
    }
}

void BM_BareGetAndParse(benchmark::State& state) {
    UseService();
    QNetworkAccessManager manager;
    const QUrl url = ApiSettings::BaseAddress().resolved(
        QUrl(ApiServiceA::SearchPath(PageRequest(), QStringLiteral("en-GB"), QStringLiteral("north"))));
    QNetworkRequest request(url);
    request.setRawHeader(ApiClient::kKeyHeader, ApiSettings::ApiKey().toUtf8());
    for (auto _ : state) {
        QNetworkReply* reply = manager.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        if (document[QStringLiteral("Items")].toArray().size() != 30) state.SkipWithError("not a full page");
        benchmark::DoNotOptimize(document);
        reply->deleteLater();
    }
}

// The text of the page, fetched once, for the two reading benchmarks below:
// they split the client's own cost into JSON parsing and record mapping.
QByteArray PageText() {
    httplib::Client client("127.0.0.1", RunningService().port);
    client.set_default_headers({{ApiClient::kKeyHeader, ApiSettings::ApiKey().toStdString()}});
    std::string path("/");
    path += ApiServiceA::SearchPath(PageRequest(), QStringLiteral("en-GB"), QStringLiteral("north")).toStdString();
    const auto result = client.Get(path);
    return result ? QByteArray::fromStdString(result->body) : QByteArray();
}

void BM_ReadPageAsRecords(benchmark::State& state) {
    const toolkit::JsonSerializer json;
    const QByteArray text = PageText();
    for (auto _ : state) {
        auto result = json.FromJson<std::shared_ptr<brevinkart::SearchResult>>(text);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_ParsePageOnly(benchmark::State& state) {
    const QByteArray text = PageText();
    for (auto _ : state) {
        auto document = QJsonDocument::fromJson(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

// Each of the benchmark's threads is one keep-alive client.
void BM_SampleServiceConcurrent(benchmark::State& state) {
    httplib::Client client("127.0.0.1", RunningService().port);
    client.set_keep_alive(true);
    client.set_default_headers({{ApiClient::kKeyHeader, ApiSettings::ApiKey().toStdString()}});
    std::string path("/");
    path += ApiServiceA::SearchPath(PageRequest(), QStringLiteral("en-GB"), QStringLiteral("north")).toStdString();
    for (auto _ : state) {
        const auto result = client.Get(path);
        if (!result || result->status != 200) state.SkipWithError("request failed");
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_SearchProductsAsync)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BareGetAndParse)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReadPageAsRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParsePageOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleServiceConcurrent)->Threads(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace api_bench
