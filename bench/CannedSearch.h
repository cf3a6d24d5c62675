#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <memory>

#include "core/services/ApiServiceA.h"
#include "core/services/IApiClient.h"
#include "tests/support/NorthContext.h"
#include "tests/support/SearchScreenServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/json/JsonSerializer.h"

// The canned search that the search benchmarks share: one full page of products with facets and
// the category tree, as the sample service sends them, answered in process, so that a benchmark
// times the client's reading and the screen's own work and never the network.
namespace benchsupport {

// Answers every search with the same page and the category list with the sample tree, read from
// their texts as the real client reads a body. Writes are no part of a search: they throw.
class CannedApiClient : public brevinkart::IApiClient {
public:
    QByteArray SearchPage;
    QByteArray Categories;

    QCoro::Task<brevinkart::ApiResponse> GetAsync(QString path, QMetaType type) override;
    QCoro::Task<void> PostAsync(QString path, QVariant body) override;
    QCoro::Task<QVariant> PostAsync(QString path, QVariant body, QMetaType type) override;
    QCoro::Task<void> DeleteAsync(QString path) override;

private:
    toolkit::JsonSerializer json_;
};

// A client with the sample service's texts, which are fetched once for the program (from a
// sample service started in process for that one fetch).
std::shared_ptr<CannedApiClient> MakeCannedClient();

// What the search screen resolves, over a canned client: the services of SearchScreenServices on
// a database in a folder of its own, the device connected and the categories loaded. A benchmark
// makes it around its timed loop. UI thread.
struct CannedSearch {
    CannedSearch();

    std::shared_ptr<CannedApiClient> canned = MakeCannedClient();
    testsupport::TempFolder folder;
    testsupport::ViewModelServices services;
    std::shared_ptr<brevinkart::ApiServiceA> api =
        std::make_shared<brevinkart::ApiServiceA>(std::make_shared<testsupport::NorthContext>(), canned);
    testsupport::SearchScreenServices screen;
};

}  // namespace benchsupport
