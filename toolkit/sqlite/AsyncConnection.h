#pragma once

#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/async/Background.h"
#include "toolkit/sqlite/LockedConnection.h"

namespace toolkit::sqlite {

// The awaitable face of a LockedConnection: each operation runs on a worker
// thread while holding the connection's lock, and the awaiting task resumes
// on the thread that awaited it (the UI thread, which runs the event loop).
// Several operations may be in flight at once; the lock serialises them.
// A failure (e.g. a constraint error) is raised where the task is awaited.
//
// Records and values are copied into the work, so callers need not keep them
// alive; the connection is kept alive by the shared pointer the factory gives.
class AsyncConnection {
public:
    using Factory = std::function<std::shared_ptr<LockedConnection>()>;

    explicit AsyncConnection(Factory factory) : factory_(std::move(factory)) {}
    explicit AsyncConnection(std::shared_ptr<LockedConnection> connection)
        : factory_([connection = std::move(connection)] { return connection; }) {}

    // Runs `work(connection)` on a worker thread under the connection's lock.
    template <typename F>
    auto RunAsync(F work) -> QCoro::Task<std::invoke_result_t<F&, LockedConnection&>> {
        std::shared_ptr<LockedConnection> connection = factory_();
        return toolkit::RunInBackground([connection, work = std::move(work)]() mutable {
            auto guard = connection->Lock();
            return work(*connection);
        });
    }

    template <typename T>
    QCoro::Task<void> CreateTableAsync() {
        return RunAsync([](LockedConnection& c) { c.CreateTable<T>(); });
    }
    template <typename T>
    QCoro::Task<int> InsertAsync(T record) {
        return RunAsync([record = std::move(record)](LockedConnection& c) { return c.Insert(record); });
    }
    template <typename T>
    QCoro::Task<int> InsertOrReplaceAsync(T record) {
        return RunAsync([record = std::move(record)](LockedConnection& c) { return c.InsertOrReplace(record); });
    }
    template <typename T>
    QCoro::Task<int> InsertAllAsync(std::vector<T> records, bool orReplace = false) {
        return RunAsync(
            [records = std::move(records), orReplace](LockedConnection& c) { return c.InsertAll(records, orReplace); });
    }
    template <typename T>
    QCoro::Task<int> UpdateAsync(T record) {
        return RunAsync([record = std::move(record)](LockedConnection& c) { return c.Update(record); });
    }
    template <typename T>
    QCoro::Task<int> DeleteAsync(QVariant primaryKey) {
        return RunAsync([primaryKey](LockedConnection& c) { return c.Delete<T>(primaryKey); });
    }
    template <typename T>
    QCoro::Task<int> DeleteAllAsync() {
        return RunAsync([](LockedConnection& c) { return c.DeleteAll<T>(); });
    }
    template <typename T>
    QCoro::Task<std::optional<T>> FindAsync(QVariant primaryKey) {
        return RunAsync([primaryKey](LockedConnection& c) { return c.Find<T>(primaryKey); });
    }
    template <typename T>
    QCoro::Task<T> GetAsync(QVariant primaryKey) {
        return RunAsync([primaryKey](LockedConnection& c) { return c.Get<T>(primaryKey); });
    }
    template <typename T>
    QCoro::Task<std::vector<T>> QueryAsync(QString condition = {}, QVariantList args = {}) {
        return RunAsync([condition, args](LockedConnection& c) { return c.Query<T>(condition, args); });
    }
    QCoro::Task<int> ExecuteAsync(QString sql, QVariantList args = {}) {
        return RunAsync([sql, args](LockedConnection& c) { return c.Execute(sql, args); });
    }
    // Runs `work` in one transaction on the worker thread.
    QCoro::Task<void> RunInTransactionAsync(std::function<void(LockedConnection&)> work) {
        return RunAsync([work = std::move(work)](LockedConnection& c) { c.RunInTransaction([&] { work(c); }); });
    }

private:
    Factory factory_;
};

}  // namespace toolkit::sqlite
