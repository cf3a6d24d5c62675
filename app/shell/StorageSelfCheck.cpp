/*
 * Two pool threads each write and read back numbers under their own key, and a mismatch or an
 * exception on either ends in one shared atomic flag. Each thread runs a local event loop, since a
 * coroutine that waits for the storage needs one to be resumed.
 */
#include "app/shell/StorageSelfCheck.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QEventLoop>
#include <QVariant>
#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>

namespace brevinkart {

StorageSelfCheck::StorageSelfCheck(std::shared_ptr<ILocalObjectCache> storage) : storage_(std::move(storage)) {
    if (!storage_) throw std::invalid_argument("StorageSelfCheck needs a storage");
    // One thread for each run; with a single thread the second run would queue behind the first
    // and nothing would overlap.
    pool_.setMaxThreadCount(2);
}

void StorageSelfCheck::EnsureEntryText(QObject* entry) {
    if (!entry) return;
    if (entry->property("text").toString().isEmpty()) entry->setProperty("text", QVariant(DefaultEntryText));
}

QCoro::Task<void> StorageSelfCheck::RunParallelCheckAsync() {
    // Both runs start before either is awaited, so their storage operations overlap.
    QFuture<void> first = QtConcurrent::run(&pool_, [this] { RunOnThisThread(KeyA); });
    QFuture<void> second = QtConcurrent::run(&pool_, [this] { RunOnThisThread(KeyB); });
    co_await first;
    co_await second;
}

void StorageSelfCheck::RunOnThisThread(const QString& key) {
    QEventLoop loop;
    bool finished = false;
    auto run = RunThenQuit(key, finished, loop);
    // A run that ended without suspending has already called quit, which a later exec would not
    // see, so the loop starts only while the run is unfinished.
    if (!finished) loop.exec();
    // What the awaited operations left for deletion on this thread goes now, not when the pool
    // ends the thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QCoro::Task<void> StorageSelfCheck::RunThenQuit(QString key, bool& finished, QEventLoop& loop) {
    try {
        co_await RunWriteReadCheck(std::move(key));
    } catch (...) {
        hasFailed_.store(true);
    }
    finished = true;
    loop.quit();
}

QCoro::Task<void> StorageSelfCheck::RunWriteReadCheck(QString key) {
    for (int pass = 0; pass < Passes; ++pass) {
        if (!co_await RunPass(key, pass)) hasFailed_.store(true);
    }
}

QCoro::Task<bool> StorageSelfCheck::RunPass(QString key, int pass) {
    const QString text = QString::number(pass);
    try {
        co_await storage_->SetAsync(key, text);
        const QVariant stored = co_await storage_->GetValueAsync(key, QMetaType::fromType<QString>());
        if (!stored.isValid()) co_return false;
        const QString read = co_await storage_->GetAsync<QString>(key);
        // Pass 7 writes "7" and succeeds only if "7" comes back.
        co_return read == text;
    } catch (const std::exception&) {
        // Other exception types pass through to RunThenQuit, which sets the flag but ends the run
        // early.
        co_return false;
    }
}

}  // namespace brevinkart
