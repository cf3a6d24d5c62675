/*
 * Turns requests for image addresses into shared, slot-limited network downloads. A request joins
 * or creates an entry in pending_, and a new entry asks the slot pool to run Start, at once or
 * when its turn comes. Start sends the request and Finish turns the reply into an Outcome for the
 * entry's waiters, while Cancel and the destructor end entries through Drop. Entries and waiters
 * leave the shared state before their handlers run, because a handler may call back into the
 * downloader. The pool and the id counter have no lock, so they rely on being used from one
 * thread.
 */
#include "ios/services/IosThrottledDownloader.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <deque>
#include <utility>

#include "core/services/BoundedReply.h"
#include "toolkit/ui/Completion.h"

namespace brevinkart::ios {

namespace {

Q_LOGGING_CATEGORY(lcDownloads, "brevinkart.ios.imagecache")

// The process-wide slots. A download that finds none free queues its start
// and is started when a running one ends.
class SlotPool {
public:
    static SlotPool& Process() {
        static SlotPool pool;
        return pool;
    }

    // Runs `start` now when a slot is free (the slot is then taken), else queues it under `id`.
    void Acquire(quint64 id, std::function<void()> start) {
        if (running_ < IosThrottledDownloader::kSlots) {
            // The slot is counted before `start` runs, because Start hands it back through Release
            // when it finds nothing to send.
            ++running_;
            start();
            return;
        }
        waiting_.emplace_back(id, std::move(start));
    }

    // Takes a queued start out of the queue.
    void Forget(quint64 id) {
        std::erase_if(waiting_, [id](const auto& entry) { return entry.first == id; });
    }

    // Returns a slot; the next queued start takes it.
    void Release() {
        --running_;
        if (waiting_.empty()) return;
        // The start leaves the queue and the slot is counted again before it runs, since it can
        // itself reach Release. With 10 running and 2 queued, the count goes 10, 9, 10 and one
        // start stays queued.
        auto next = std::move(waiting_.front().second);
        waiting_.pop_front();
        ++running_;
        next();
    }

    int Running() const { return running_; }

private:
    int running_ = 0;
    std::deque<std::pair<quint64, std::function<void()>>> waiting_;
};

// Tickets and slot ids share one counter, so ids from different downloaders cannot clash in the
// common queue. The first id is 1, which leaves 0 for an unset SlotId.
quint64 NextId() {
    static quint64 next = 0;
    return ++next;
}

}  // namespace

// Held by shared_ptr so that Finish, Drop and the destructor can go on using it after its map
// entry is erased. Running tells Drop whether to return a slot or only to remove a queued start.
struct IosThrottledDownloader::Pending {
    QUrl Address;
    quint64 SlotId = 0;
    std::vector<std::pair<quint64, Handler>> Waiters;
    QPointer<QNetworkReply> Reply;  // while it runs
    bool Running = false;
    std::unique_ptr<BoundedReply> Bounded;
};

IosThrottledDownloader::IosThrottledDownloader(QNetworkAccessManager* manager, QObject* parent)
    : QObject(parent), manager_(manager) {
    if (!manager) throw std::invalid_argument("IosThrottledDownloader needs a network manager");
}

IosThrottledDownloader::~IosThrottledDownloader() {
    // Taking begin() afresh each round keeps the loop valid when a handler cancels another ticket
    // and so erases entries.
    while (!pending_.empty()) {
        auto it = pending_.begin();
        auto pending = it->second;
        Drop(it);
        for (auto& [ticket, handler] : pending->Waiters) handler(Outcome{{}, {}, true});
    }
}

int IosThrottledDownloader::RunningDownloads() { return SlotPool::Process().Running(); }

int IosThrottledDownloader::QueuedDownloads() const {
    int queued = 0;
    for (const auto& [key, pending] : pending_)
        if (!pending->Running) ++queued;
    return queued;
}

quint64 IosThrottledDownloader::Request(const QUrl& address, Handler done) {
    const quint64 ticket = NextId();
    const QString key = address.toString(QUrl::FullyEncoded);
    auto it = pending_.find(key);
    // An entry still queued for a slot is joined just like a running one.
    if (it != pending_.end()) {
        it->second->Waiters.emplace_back(ticket, std::move(done));
        return ticket;
    }
    auto pending = std::make_shared<Pending>();
    pending->Address = address;
    pending->SlotId = NextId();
    pending->Waiters.emplace_back(ticket, std::move(done));
    // The entry must be in the map before Acquire, which may call Start straight away: Start looks
    // it up by key.
    pending_.emplace(key, pending);
    QPointer<IosThrottledDownloader> self(this);
    SlotPool::Process().Acquire(pending->SlotId, [self, key] {
        if (self) self->Start(key);
    });
    return ticket;
}

void IosThrottledDownloader::Start(const QString& key) {
    auto it = pending_.find(key);
    if (it == pending_.end() || !manager_) {
        SlotPool::Process().Release();
        return;
    }
    Pending& pending = *it->second;
    QNetworkRequest request(pending.Address);
    // Redirects are followed, except from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    pending.Reply = manager_->get(request);
    pending.Running = true;
    pending.Bounded = std::make_unique<BoundedReply>(pending.Reply.data(), kMaxBodyBytes);
    connect(pending.Reply, &QNetworkReply::finished, this, [this, key] { Finish(key); });
    // A manager that goes first takes its replies with it, unfinished: the download ends there.
    connect(pending.Reply, &QObject::destroyed, this, [this, key] { Finish(key); });
}

void IosThrottledDownloader::Finish(const QString& key) {
    auto it = pending_.find(key);
    if (it == pending_.end()) return;
    auto pending = it->second;
    QNetworkReply* reply = pending->Reply.data();
    Outcome outcome;
    // A QPointer is already null when `destroyed` is emitted, so this branch handles a reply
    // deleted before it finished.
    if (!reply) {
        pending_.erase(it);
        pending->Running = false;
        SlotPool::Process().Release();
        for (auto& [ticket, handler] : pending->Waiters)
            handler(Outcome{{}, QStringLiteral("the download ended"), false});
        return;
    }
    // Without this, the later deletion of the reply would call Finish again and could end a newer
    // download of the same address.
    reply->disconnect(this);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The order decides the message. A 404 also sets a reply error, but is reported as "status
    // 404"; a connection lost after a 200, or before any status (0), gives the reply's own error
    // text.
    if (pending->Bounded->Stopped() == BoundedReply::Stop::TooLarge) {
        outcome.Error = QStringLiteral("the image is larger than %1 bytes").arg(kMaxBodyBytes);
    } else if (reply->error() != QNetworkReply::NoError && (status < 300 || status == 0)) {
        outcome.Error = reply->errorString();
    } else if (status < 200 || status > 299) {
        outcome.Error = QStringLiteral("status %1").arg(status);
    } else {
        outcome.Body = pending->Bounded->TakeBody();
        // The limit is checked again because TakeBody may be what reveals it; the body taken is
        // then discarded.
        if (pending->Bounded->Stopped() == BoundedReply::Stop::TooLarge)
            outcome = Outcome{{}, QStringLiteral("the image is larger than %1 bytes").arg(kMaxBodyBytes), false};
    }
    // The address may carry a token in its query: the log names the host only.
    if (!outcome.Succeeded()) qCDebug(lcDownloads) << "image download from" << pending->Address.host() << "failed";
    // Erased before the handlers run, so a handler that asks for this address again starts a new
    // download, and a Cancel for one of these tickets finds nothing and cannot call its handler
    // twice.
    pending_.erase(it);
    reply->deleteLater();
    pending->Reply = nullptr;
    pending->Running = false;
    SlotPool::Process().Release();
    for (auto& [ticket, handler] : pending->Waiters) handler(outcome);
}

void IosThrottledDownloader::Cancel(quint64 ticket) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        auto& waiters = it->second->Waiters;
        auto found =
            std::find_if(waiters.begin(), waiters.end(), [ticket](const auto& w) { return w.first == ticket; });
        if (found == waiters.end()) continue;
        // The handler is moved out first because erasing the waiter, and perhaps the whole entry,
        // would destroy it.
        Handler handler = std::move(found->second);
        waiters.erase(found);
        if (waiters.empty()) Drop(it);
        handler(Outcome{{}, {}, true});
        return;
    }
}

void IosThrottledDownloader::Drop(std::map<QString, std::shared_ptr<Pending>>::iterator it) {
    auto pending = it->second;
    pending_.erase(it);
    if (pending->Running) {
        pending->Running = false;
        if (QNetworkReply* reply = pending->Reply.data()) {
            pending->Reply = nullptr;
            // abort() emits `finished` synchronously, so the signals are cut before it.
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
        SlotPool::Process().Release();
    } else {
        // A queued download holds no slot; calling Release here would make the running count too
        // low.
        SlotPool::Process().Forget(pending->SlotId);
    }
}

QCoro::Task<QByteArray> IosThrottledDownloader::Download(QUrl address, std::shared_ptr<LoadCancellation> cancellation) {
    if (cancellation && cancellation->IsCancelled()) throw ImageLoadCancelled();
    toolkit::ui::Completion<Outcome> done;
    const quint64 ticket = Request(address, [done](const Outcome& outcome) mutable { done.SetResult(outcome); });
    if (cancellation) {
        // Cancel may come from another thread; the downloader is reached on its own.
        QPointer<IosThrottledDownloader> self(this);
        // If the cancellation came after the check above, OnCancel runs this callback at once.
        cancellation->OnCancel([self, ticket] {
            if (!self) return;
            QMetaObject::invokeMethod(
                self.data(),
                [self, ticket] {
                    // From another thread this call is queued, so the downloader may be gone by
                    // now; if the download has already ended, Cancel ignores the ticket.
                    if (self) self->Cancel(ticket);
                },
                Qt::AutoConnection);
        });
    }
    QCoro::Task<Outcome> waiting = done.Task();
    const Outcome outcome = co_await waiting;
    // Removes the callback, so a later Cancel does not reach for a finished ticket.
    if (cancellation) cancellation->OnCancel({});
    if (outcome.Cancelled) throw ImageLoadCancelled();
    if (!outcome.Error.isEmpty()) throw ImageDownloadError(outcome.Error.toStdString());
    co_return outcome.Body;
}

}  // namespace brevinkart::ios
