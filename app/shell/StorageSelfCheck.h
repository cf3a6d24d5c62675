#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <memory>

#include "core/services/ILocalObjectCache.h"

class QEventLoop;

namespace brevinkart {

// A self-check of the object cache: two write-and-read-back runs on two keys at the same time,
// which shows whether the cache keeps every write and serialises concurrent access. Also the
// shell's routine that puts a default text into an empty entry.
class StorageSelfCheck {
public:
    static inline const QString KeyA = QStringLiteral("brevinkart.self-check.a");
    static inline const QString KeyB = QStringLiteral("brevinkart.self-check.b");
    // Passes of one run: the texts "0" to "1000".
    static constexpr int Passes = 1001;
    // What an empty entry is given.
    static inline const QString DefaultEntryText = QStringLiteral("1");

    // A null storage is refused with std::invalid_argument.
    explicit StorageSelfCheck(std::shared_ptr<ILocalObjectCache> storage);

    // Sets the "text" property of an entry control to DefaultEntryText when it is null or
    // empty; leaves any other text (and a null entry) alone.
    static void EnsureEntryText(QObject* entry);

    // Starts the run on KeyA and the run on KeyB together, each on a thread of the check's own
    // pool, and completes (on the awaiting thread) only when both have finished all their passes,
    // so HasFailed is final when it completes. The storage is used from both threads at once,
    // which is what exercises its locking. The check must outlive the task.
    QCoro::Task<void> RunParallelCheckAsync();

    // Writes the pass number as text under the key, checks that the key exists and reads it
    // back, for every pass. A pass that finds the key missing, reads another text or fails in
    // the storage sets HasFailed; the run still goes on with the next pass.
    QCoro::Task<void> RunWriteReadCheck(QString key);

    // False until a pass of any run failed; then true for good.
    bool HasFailed() const { return hasFailed_.load(); }

private:
    QCoro::Task<bool> RunPass(QString key, int pass);
    // Runs RunWriteReadCheck to its end on the calling pool thread, whose own event loop resumes
    // it after each storage operation.
    void RunOnThisThread(const QString& key);
    QCoro::Task<void> RunThenQuit(QString key, bool& finished, QEventLoop& loop);

    std::shared_ptr<ILocalObjectCache> storage_;
    std::atomic<bool> hasFailed_{false};
    // The two runs' threads. A pool of their own: a run waits for the storage's work, which may
    // need the threads of the shared pool.
    QThreadPool pool_;
};

}  // namespace brevinkart
