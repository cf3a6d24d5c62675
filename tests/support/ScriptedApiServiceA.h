/*
 * Lets a test script the product web service and check afterwards which operations were asked for,
 * and with which numbers. Each operation goes through `Record` first, directly or by way of
 * `List`, and only then picks its reply, so the reply fields have to be filled before the code
 * under test makes its calls.
 */
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/services/IApiServiceA.h"

namespace testsupport {

// Answers the product operations from canned replies and records every call in order
// ("GetProductAsync 17 203", "GetProductListBAsync 17", "GetProductPageAAsync 17 <token>").
// Lists are answered by operation name, pages by the token asked for (an empty key for the
// first page). Failure, when set, is thrown by every call after it was recorded.
class ScriptedApiServiceA : public brevinkart::IApiServiceA {
public:
    QStringList Calls;
    // Throwing does not clear it, so calls keep failing until the test resets it.
    std::exception_ptr Failure;
    std::shared_ptr<brevinkart::Product> ProductReply;
    // The key is the bare operation name without the product number, so one entry serves every id.
    // A missing key gives nullopt, which differs from an empty list; to answer with an empty list,
    // enter one.
    QMap<QString, std::optional<brevinkart::ProductList>> Lists;
    // A token with no entry gives a null page.
    QMap<QString, std::shared_ptr<brevinkart::ProductPageA>> PagesA;
    QMap<QString, std::shared_ptr<brevinkart::ProductPageB>> PagesB;
    std::shared_ptr<brevinkart::ProductStoreData> StoreData;

    QCoro::Task<std::shared_ptr<brevinkart::SearchResult>> SearchProductsAsync(brevinkart::SearchRequest) override {
        Record(QStringLiteral("SearchProductsAsync"));
        co_return {};
    }
    QCoro::Task<std::shared_ptr<brevinkart::Product>> GetProductAsync(qint64 id) override {
        Record(QStringLiteral("GetProductAsync %1").arg(id));
        co_return ProductReply;
    }
    QCoro::Task<std::shared_ptr<brevinkart::Product>> GetProductAsync(qint64 id, int storeId) override {
        // Both overloads answer from `ProductReply`; only the second number in the record tells
        // them apart.
        Record(QStringLiteral("GetProductAsync %1 %2").arg(id).arg(storeId));
        co_return ProductReply;
    }
    QCoro::Task<std::shared_ptr<brevinkart::ProductPageA>> GetProductPageAAsync(qint64 id, QString token) override {
        // An empty token still leaves the separator: id 17 is recorded as "GetProductPageAAsync 17
        // ", with a trailing space that a comparison has to include.
        Record(QStringLiteral("GetProductPageAAsync %1 %2").arg(id).arg(token));
        co_return PagesA.value(token);
    }
    QCoro::Task<std::shared_ptr<brevinkart::ProductPageB>> GetProductPageBAsync(qint64 id, QString token) override {
        Record(QStringLiteral("GetProductPageBAsync %1 %2").arg(id).arg(token));
        co_return PagesB.value(token);
    }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListAAsync(qint64 id) override {
        co_return List(QStringLiteral("GetProductListAAsync"), id);
    }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetForProductsAsync(QList<qint64>, int) override {
        // Recorded without its ids or store, and answered with nullopt even if `Lists` has an
        // entry under this name.
        Record(QStringLiteral("GetForProductsAsync"));
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListBAsync(qint64 id) override {
        co_return List(QStringLiteral("GetProductListBAsync"), id);
    }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListCAsync(qint64 id) override {
        co_return List(QStringLiteral("GetProductListCAsync"), id);
    }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListDAsync(qint64 id) override {
        co_return List(QStringLiteral("GetProductListDAsync"), id);
    }
    QCoro::Task<std::shared_ptr<brevinkart::ProductStoreData>> GetProductStoreDataAAsync(qint64 id,
                                                                                         int storeId) override {
        Record(QStringLiteral("GetProductStoreDataAAsync %1 %2").arg(id).arg(storeId));
        co_return StoreData;
    }
    QCoro::Task<std::shared_ptr<brevinkart::DataRecord10>> GetProductStoreDataBAsync(qint64 id, int storeId) override {
        Record(QStringLiteral("GetProductStoreDataBAsync %1 %2").arg(id).arg(storeId));
        co_return {};
    }
    QCoro::Task<std::shared_ptr<brevinkart::DataRecord01>> PostProductDataAsync(qint64 id, QString) override {
        // The text argument is left out of the record, so a test cannot check it through `Calls`.
        Record(QStringLiteral("PostProductDataAsync %1").arg(id));
        co_return {};
    }

private:
    // Runs inside the calling coroutine, so the exception reaches the code under test when it
    // awaits the task.
    void Record(const QString& call) {
        Calls.append(call);
        if (Failure) std::rethrow_exception(Failure);
    }
    // Record and lookup use different strings: for "GetProductListBAsync" and 17, `Calls` gets
    // "GetProductListBAsync 17" while the reply is found under "GetProductListBAsync".
    std::optional<brevinkart::ProductList> List(const QString& operation, qint64 id) {
        Record(QStringLiteral("%1 %2").arg(operation).arg(id));
        return Lists.value(operation);
    }
};

}  // namespace testsupport
