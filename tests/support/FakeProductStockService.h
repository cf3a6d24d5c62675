/*
 * Lets a test decide the stock status per store and hold the queries while it acts. A query is
 * recorded, then waits if Hold is set, then fails or answers. Each waiting query has its own
 * promise in gates_, and Release finishes them together. The remaining operations of the interface
 * throw, so a test that strays beyond stock queries fails with the name of the operation.
 */
#pragma once

#include <QCoroFuture>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPromise>
#include <exception>
#include <memory>
#include <vector>

#include "core/services/IApiServiceA.h"
#include "toolkit/NotImplementedError.h"

namespace testsupport {

// Answers the stock of a product in a store and nothing else: `Statuses`
// gives the status per store id (0 when absent); with `Failure` set every
// query fails; with `Hold` set every query waits until Release. `Queries`
// records (product id, store id) in order. Any other operation fails as not
// implemented.
class FakeProductStockService : public brevinkart::IApiServiceA {
public:
    QMap<int, int> Statuses;
    std::exception_ptr Failure;
    QList<QPair<qint64, int>> Queries;
    bool Hold = false;

    // Lets every held query go on.
    void Release() {
        // Moving the gates out leaves the member empty, so a query held later gets a new gate and
        // cannot disturb this loop. Hold itself is not changed: queries made after a Release still
        // wait until it is cleared. With nothing held the call does nothing.
        auto gates = std::move(gates_);
        for (auto& gate : gates) gate->finish();
    }

    QCoro::Task<std::shared_ptr<brevinkart::ProductStoreData>> GetProductStoreDataAAsync(qint64 id,
                                                                                         int storeId) override {
        // Recorded before the wait, so a test can check that a query has been made while it is
        // still held.
        Queries.append({id, storeId});
        if (Hold) {
            // The promise is shared between this coroutine and gates_, so it stays alive here
            // after Release has dropped its own list.
            auto gate = std::make_shared<QPromise<void>>();
            // Marks the future as running; it stays unfinished, and the query with it, until
            // Release calls finish.
            gate->start();
            gates_.push_back(gate);
            QFuture<void> released = gate->future();
            co_await released;
        }
        // Failure and Statuses are read after the wait, so a test can still choose the outcome of
        // a query that is already held.
        if (Failure) std::rethrow_exception(Failure);
        auto data = std::make_shared<brevinkart::ProductStoreData>();
        // Only the store decides the answer. With Statuses holding 2 for store 7, any product
        // gives 2 in store 7 and 0 in store 8.
        data->Status = Statuses.value(storeId, 0);
        co_return data;
    }

    // This and the operations below contain no co_await or co_return, so they are ordinary
    // functions: the error is thrown at the call itself and not when the task is awaited.
    QCoro::Task<std::shared_ptr<brevinkart::SearchResult>> SearchProductsAsync(brevinkart::SearchRequest) override {
        throw toolkit::NotImplementedError("SearchProductsAsync");
    }
    QCoro::Task<std::shared_ptr<brevinkart::Product>> GetProductAsync(qint64) override {
        throw toolkit::NotImplementedError("GetProductAsync");
    }
    // Both overloads report the same name, so the message does not tell which of them was called.
    QCoro::Task<std::shared_ptr<brevinkart::Product>> GetProductAsync(qint64, int) override {
        throw toolkit::NotImplementedError("GetProductAsync");
    }
    QCoro::Task<std::shared_ptr<brevinkart::ProductPageA>> GetProductPageAAsync(qint64, QString) override {
        throw toolkit::NotImplementedError("GetProductPageAAsync");
    }
    QCoro::Task<std::shared_ptr<brevinkart::ProductPageB>> GetProductPageBAsync(qint64, QString) override {
        throw toolkit::NotImplementedError("GetProductPageBAsync");
    }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListAAsync(qint64) override {
        throw toolkit::NotImplementedError("GetProductListAAsync");
    }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetForProductsAsync(QList<qint64>, int) override {
        throw toolkit::NotImplementedError("GetForProductsAsync");
    }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListBAsync(qint64) override {
        throw toolkit::NotImplementedError("GetProductListBAsync");
    }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListCAsync(qint64) override {
        throw toolkit::NotImplementedError("GetProductListCAsync");
    }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListDAsync(qint64) override {
        throw toolkit::NotImplementedError("GetProductListDAsync");
    }
    QCoro::Task<std::shared_ptr<brevinkart::DataRecord10>> GetProductStoreDataBAsync(qint64, int) override {
        throw toolkit::NotImplementedError("GetProductStoreDataBAsync");
    }
    QCoro::Task<std::shared_ptr<brevinkart::DataRecord01>> PostProductDataAsync(qint64, QString) override {
        throw toolkit::NotImplementedError("PostProductDataAsync");
    }

private:
    // One entry per query held since the last Release, in the order of the calls.
    std::vector<std::shared_ptr<QPromise<void>>> gates_;
};

}  // namespace testsupport
