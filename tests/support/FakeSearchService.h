#pragma once

#include <QList>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

#include "core/services/IApiServiceA.h"
#include "tests/support/HeldCall.h"
#include "toolkit/NotImplementedError.h"

namespace testsupport {

// The product search of the web service with scripted replies. Each search
// records its request and answers the next entry of `Replies`: a result, or a
// failure it raises; with none left it fails. `HoldNext` makes the next
// search wait (after recording its request) until Release; a test can then
// act while that search is running. The other operations are not supported.
// UI thread.
class FakeSearchService : public brevinkart::IApiServiceA, public testsupport::HeldCall {
public:
    using Reply = std::variant<std::shared_ptr<brevinkart::SearchResult>, std::exception_ptr>;

    QList<Reply> Replies;
    QList<brevinkart::SearchRequest> Requests;
    // HoldNext holds the next search until Release.

    QCoro::Task<std::shared_ptr<brevinkart::SearchResult>> SearchProductsAsync(
        brevinkart::SearchRequest request) override {
        Requests.append(request);
        auto pass = Pass();
        co_await std::move(pass);
        if (Replies.isEmpty()) throw std::runtime_error("no scripted search reply left (fake)");
        const Reply reply = Replies.takeFirst();
        if (const auto* failure = std::get_if<std::exception_ptr>(&reply)) std::rethrow_exception(*failure);
        co_return std::get<std::shared_ptr<brevinkart::SearchResult>>(reply);
    }

    QCoro::Task<std::shared_ptr<brevinkart::Product>> GetProductAsync(qint64) override { throw Unsupported(); }
    QCoro::Task<std::shared_ptr<brevinkart::Product>> GetProductAsync(qint64, int) override { throw Unsupported(); }
    QCoro::Task<std::shared_ptr<brevinkart::ProductPageA>> GetProductPageAAsync(qint64, QString) override {
        throw Unsupported();
    }
    QCoro::Task<std::shared_ptr<brevinkart::ProductPageB>> GetProductPageBAsync(qint64, QString) override {
        throw Unsupported();
    }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListAAsync(qint64) override { throw Unsupported(); }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetForProductsAsync(QList<qint64>, int) override {
        throw Unsupported();
    }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListBAsync(qint64) override { throw Unsupported(); }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListCAsync(qint64) override { throw Unsupported(); }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListDAsync(qint64) override { throw Unsupported(); }
    QCoro::Task<std::shared_ptr<brevinkart::ProductStoreData>> GetProductStoreDataAAsync(qint64, int) override {
        throw Unsupported();
    }
    QCoro::Task<std::shared_ptr<brevinkart::DataRecord10>> GetProductStoreDataBAsync(qint64, int) override {
        throw Unsupported();
    }
    QCoro::Task<std::shared_ptr<brevinkart::DataRecord01>> PostProductDataAsync(qint64, QString) override {
        throw Unsupported();
    }

private:
    static toolkit::NotImplementedError Unsupported() {
        return toolkit::NotImplementedError("FakeSearchService: anything but the search");
    }
};

}  // namespace testsupport
