/*
 * Turns each tracking call into a JSON hit, stores it in a database queue and later posts the
 * queue to the collector in batches. The Track methods end in Record, which stamps, inserts and
 * trims. Sending repeats NextBatch, post and Acknowledge, so a row is deleted only after a 2xx
 * answer. The timer drives this through FlushAsync, while a fatal failure uses SendBlocking; the
 * sending_ flag keeps the two from posting the same rows at once. A process-wide pointer leads the
 * terminate handler to the installed tracker.
 */
#include "ios/services/IosAnalyticsTracker.h"

#include <QCoroNetworkReply>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <exception>
#include <stdexcept>

#include "toolkit/async/FireAndForget.h"
#include "toolkit/device/IClock.h"
#include "toolkit/sqlite/LockedConnection.h"

namespace brevinkart::ios {

namespace {

Q_LOGGING_CATEGORY(lcAnalytics, "brevinkart.ios.analytics")

// One queued hit as the database keeps it. The table is made with its own
// statement (the id counts up and is never reused), so this mapping only reads.
struct QueuedAnalyticsHit {
    // The table and property names match the CREATE TABLE statement in the constructor and have to
    // change with it. A Q_GADGET declared in a .cpp also needs the .moc include at the end.
    Q_GADGET
    Q_CLASSINFO("Table", "AnalyticsQueue")
    Q_CLASSINFO("PrimaryKey", "Id")
    Q_PROPERTY(qint64 Id MEMBER Id)
    Q_PROPERTY(QString Hit MEMBER Hit)

public:
    qint64 Id = 0;
    QString Hit;
};

constexpr auto kDroppedKey = "Dropped";

// Atomic because std::terminate can strike on any thread, not just the one that installed the
// tracker.
std::atomic<IosAnalyticsTracker*> crashTracker{nullptr};
std::terminate_handler previousTerminate = nullptr;

[[noreturn]] void OnTerminate() {
    if (IosAnalyticsTracker* tracker = crashTracker.load()) {
        // Null when terminate was called with no exception being handled, hence the fixed text as
        // the alternative.
        const std::exception_ptr error = std::current_exception();
        tracker->ReportFatal(error ? toolkit::DescribeError(error) : QStringLiteral("terminate without an exception"));
    }
    if (previousTerminate) previousTerminate();
    // Reached when there was no earlier handler or it returned; a terminate handler must not
    // return.
    std::abort();
}

// Both tests are needed: a redirect that was not followed, such as 302, can arrive without a
// network error. A reply without an HTTP status reads as 0 and counts as failed.
bool Succeeded(QNetworkReply* reply) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
}

}  // namespace

// language_ is taken from the member options_, since the parameter has been moved from by then.
// This relies on options_ being declared before language_ in the class.
IosAnalyticsTracker::IosAnalyticsTracker(std::shared_ptr<toolkit::sqlite::LockedConnection> database,
                                         std::shared_ptr<QNetworkAccessManager> network,
                                         std::shared_ptr<const toolkit::IClock> clock, Options options)
    : database_(std::move(database)),
      network_(std::move(network)),
      clock_(std::move(clock)),
      options_(std::move(options)),
      language_(options_.Language.toLower()) {
    if (!database_ || !network_ || !clock_)
        throw std::invalid_argument("IosAnalyticsTracker needs a database, a network manager and a clock");
    // A batch size of 0 would read no rows, and NextBatch would then report a full queue as empty.
    if (options_.MaxQueuedHits < 1 || options_.BatchSize < 1)
        throw std::invalid_argument("IosAnalyticsTracker needs room for one hit and batches of one hit at least");
    database_->RunInTransaction([this] {
        database_->Execute(
            QStringLiteral("CREATE TABLE IF NOT EXISTS \"AnalyticsQueue\" "
                           "(\"Id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Hit\" TEXT NOT NULL)"));
        database_->Execute(
            QStringLiteral("CREATE TABLE IF NOT EXISTS \"AnalyticsQueueState\" "
                           "(\"Name\" TEXT PRIMARY KEY, \"Value\" INTEGER NOT NULL)"));
        // Keeps the count left by an earlier run, and guarantees the row exists, because Record
        // and Acknowledge only UPDATE it.
        database_->Execute(
            QStringLiteral("INSERT OR IGNORE INTO \"AnalyticsQueueState\" (\"Name\", \"Value\") VALUES (?, 0)"),
            {QString::fromLatin1(kDroppedKey)});
    });
    connect(&dispatchTimer_, &QTimer::timeout, this, &IosAnalyticsTracker::Dispatch);
    dispatchTimer_.start(options_.DispatchInterval);
}

// Only the tracker that is still installed restores the old handler; if a later one took over, the
// exchange fails and its reporting stays. The exchange overwrites its first argument on failure,
// so it gets a local copy of this.
IosAnalyticsTracker::~IosAnalyticsTracker() {
    IosAnalyticsTracker* self = this;
    if (crashTracker.compare_exchange_strong(self, nullptr)) std::set_terminate(previousTerminate);
}

// Nothing is awaited, and QCoro tasks start at once, so the hit is queued before the caller
// receives the task. Without properties the key is left out; an empty map gives an empty object.
QCoro::Task<void> IosAnalyticsTracker::TrackPage(QString pageName, std::optional<QMap<QString, QString>> properties) {
    QJsonObject hit{{QStringLiteral("Type"), QStringLiteral("page")}, {QStringLiteral("Page"), pageName}};
    if (properties) {
        QJsonObject values;
        for (auto it = properties->cbegin(); it != properties->cend(); ++it) values.insert(it.key(), it.value());
        hit.insert(QStringLiteral("Properties"), values);
    }
    Record(std::move(hit));
    co_return;
}

void IosAnalyticsTracker::ReportError(std::exception_ptr error, const QString& details) {
    QString description = toolkit::DescribeError(error);
    // A description X with details Y is recorded as "X (Y)".
    if (!details.isEmpty()) description += QStringLiteral(" (") + details + QLatin1Char(')');
    TrackException(description, false);
}

void IosAnalyticsTracker::TrackScreen(const QString& screenName) {
    // Set before Record, which reads it, so the screen hit already carries the new name.
    screenName_ = screenName;
    Record(QJsonObject{{QStringLiteral("Type"), QStringLiteral("screen")}});
}

void IosAnalyticsTracker::TrackEvent(AnalyticsEventCategory category, const QString& action, const QString& label,
                                     std::optional<qint64> value) {
    QJsonObject hit{{QStringLiteral("Type"), QStringLiteral("event")},
                    {QStringLiteral("Category"), AnalyticsCategoryText(category).toLower()},
                    {QStringLiteral("Action"), action},
                    {QStringLiteral("Label"), label}};
    if (value) hit.insert(QStringLiteral("Value"), *value);
    Record(std::move(hit));
}

void IosAnalyticsTracker::TrackTiming(const QString& category, qint64 milliseconds, const QString& name,
                                      const QString& label) {
    Record(QJsonObject{{QStringLiteral("Type"), QStringLiteral("timing")},
                       {QStringLiteral("Category"), category},
                       {QStringLiteral("Milliseconds"), milliseconds},
                       {QStringLiteral("Name"), name},
                       {QStringLiteral("Label"), label}});
}

void IosAnalyticsTracker::TrackException(const QString& description, bool fatal) {
    Record(QJsonObject{{QStringLiteral("Type"), QStringLiteral("exception")},
                       {QStringLiteral("Description"), description},
                       {QStringLiteral("Fatal"), fatal}});
}

// Affects later hits only; queued ones keep the language written into their text.
void IosAnalyticsTracker::SetLanguage(const QString& language) { language_ = language.toLower(); }

QString IosAnalyticsTracker::Language() const { return language_; }

void IosAnalyticsTracker::Record(QJsonObject hit) {
    hit.insert(QStringLiteral("Language"), language_);
    // Null means no screen was tracked yet; an empty but non-null name is still written.
    if (!screenName_.isNull()) hit.insert(QStringLiteral("Screen"), screenName_);
    hit.insert(QStringLiteral("Time"), clock_->UtcNow().toString(Qt::ISODateWithMs));
    const QString text = QString::fromUtf8(QJsonDocument(hit).toJson(QJsonDocument::Compact));
    try {
        // Insert, trim and count share one transaction, so a hit cannot be removed without being
        // counted.
        database_->RunInTransaction([this, &text] {
            database_->Execute(QStringLiteral("INSERT INTO \"AnalyticsQueue\" (\"Hit\") VALUES (?)"), {text});
            const qint64 count =
                database_->ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM \"AnalyticsQueue\"")).toLongLong();
            // With a limit of 1000 and 1001 rows after the insert, the excess is 1: the row with
            // the lowest Id goes and Dropped grows by 1.
            const qint64 excess = count - options_.MaxQueuedHits;
            if (excess <= 0) return;
            database_->Execute(QStringLiteral("DELETE FROM \"AnalyticsQueue\" WHERE \"Id\" IN "
                                              "(SELECT \"Id\" FROM \"AnalyticsQueue\" ORDER BY \"Id\" LIMIT ?)"),
                               {excess});
            database_->Execute(
                QStringLiteral("UPDATE \"AnalyticsQueueState\" SET \"Value\" = \"Value\" + ? WHERE \"Name\" = ?"),
                {excess, QString::fromLatin1(kDroppedKey)});
        });
    } catch (const std::exception& error) {
        // Swallowed after logging, so a database failure does not reach the code that was merely
        // tracking something.
        qCWarning(lcAnalytics) << "An analytics hit could not be queued:" << error.what();
    }
}

int IosAnalyticsTracker::QueuedHits() const {
    return database_->ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM \"AnalyticsQueue\"")).toInt();
}

qint64 IosAnalyticsTracker::DroppedHits() const {
    return database_
        ->ExecuteScalar(QStringLiteral("SELECT \"Value\" FROM \"AnalyticsQueueState\" WHERE \"Name\" = ?"),
                        {QString::fromLatin1(kDroppedKey)})
        .toLongLong();
}

std::optional<IosAnalyticsTracker::Batch> IosAnalyticsTracker::NextBatch() const {
    // Held over both reads, so the rows and the dropped count describe the same state of the
    // queue.
    const auto guard = database_->Lock();
    // The leading 1 is a condition true for every row. Ascending Ids make the last row's Id the
    // highest in the batch.
    const auto rows =
        database_->Query<QueuedAnalyticsHit>(QStringLiteral("1 ORDER BY \"Id\" LIMIT ?"), {options_.BatchSize});
    if (rows.empty()) return std::nullopt;
    Batch batch;
    batch.LastId = rows.back().Id;
    batch.Dropped = DroppedHits();
    QJsonArray hits;
    // Stored text that does not parse becomes an empty object, so one bad row cannot hold up those
    // behind it.
    for (const auto& row : rows) hits.append(QJsonDocument::fromJson(row.Hit.toUtf8()).object());
    batch.Body = QJsonDocument(QJsonObject{{QStringLiteral("TrackingId"), options_.TrackingId},
                                           {QStringLiteral("Dropped"), batch.Dropped},
                                           {QStringLiteral("Hits"), hits}})
                     .toJson(QJsonDocument::Compact);
    return batch;
}

// Hits may be recorded while a batch is under way. Their Ids are higher than LastId, so they stay.
// The reported drops are subtracted rather than reset: if 5 were reported and 3 more fell out
// meanwhile, 8 - 5 leaves 3 for the next batch.
void IosAnalyticsTracker::Acknowledge(const Batch& batch) {
    database_->RunInTransaction([this, &batch] {
        database_->Execute(QStringLiteral("DELETE FROM \"AnalyticsQueue\" WHERE \"Id\" <= ?"), {batch.LastId});
        database_->Execute(QStringLiteral("UPDATE \"AnalyticsQueueState\" SET \"Value\" = MAX(0, \"Value\" - ?) "
                                          "WHERE \"Name\" = ?"),
                           {batch.Dropped, QString::fromLatin1(kDroppedKey)});
    });
}

QCoro::Task<bool> IosAnalyticsTracker::FlushAsync() {
    if (sending_) co_return false;
    sending_ = true;
    // The tracker can be destroyed during the await, so self is checked before any member is
    // touched again.
    QPointer<IosAnalyticsTracker> self(this);
    bool emptied = false;
    try {
        while (true) {
            const auto batch = NextBatch();
            if (!batch) {
                emptied = true;
                break;
            }
            QNetworkRequest request(options_.Collector);
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
            QPointer<QNetworkReply> reply = network_->post(request, batch->Body);
            const auto timeout = options_.SendTimeout;
            const bool finished = co_await qCoro(reply.data()).waitForFinished(timeout);
            if (!self) {
                if (reply) reply->deleteLater();
                co_return false;
            }
            // The reply may have been deleted during the wait; its batch then stays queued for a
            // later flush.
            if (!reply) break;
            // Deletion waits for the event loop, so the reply can still be aborted and read below.
            reply->deleteLater();
            if (!finished) reply->abort();
            if (!finished || !Succeeded(reply)) break;
            Acknowledge(*batch);
        }
    } catch (const std::exception& error) {
        qCWarning(lcAnalytics) << "The analytics queue could not be sent:" << error.what();
    }
    if (self) sending_ = false;
    co_return emptied;
}

void IosAnalyticsTracker::Dispatch() {
    QPointer<IosAnalyticsTracker> self(this);
    // The captures live in the lambda object, which is gone once Dispatch returns. The coroutine
    // may therefore read self only before its first suspension.
    auto flush = [self]() -> QCoro::Task<void> {
        if (!self) co_return;
        QCoro::Task<bool> flushing = self->FlushAsync();
        co_await flushing;
    };
    toolkit::FireAndForget(flush());
}

// All batches share one deadline: with a limit of 2 s and a first batch taking 1.5 s, the second
// gets 0.5 s. True means the queue was emptied.
bool IosAnalyticsTracker::SendBlocking(std::chrono::milliseconds limit) {
    QDeadlineTimer deadline(limit);
    while (!deadline.hasExpired()) {
        const auto batch = NextBatch();
        if (!batch) return true;
        QNetworkRequest request(options_.Collector);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
        QNetworkReply* reply = network_->post(request, batch->Body);
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(std::chrono::milliseconds(deadline.remainingTime()), &loop, &QEventLoop::quit);
        // A reply that has already finished will not signal again, and the loop would then wait
        // for the timer.
        if (!reply->isFinished()) loop.exec();
        const bool delivered = reply->isFinished() && Succeeded(reply);
        if (!reply->isFinished()) reply->abort();
        reply->deleteLater();
        if (!delivered) return false;
        Acknowledge(*batch);
    }
    return false;
}

void IosAnalyticsTracker::ReportFatal(const QString& description, std::chrono::milliseconds limit) {
    TrackException(description, true);
    // The hit is already stored, so returning here only postpones delivery. The network manager
    // must be used from its own thread, and a flush under way already holds the oldest rows, which
    // a second send would duplicate.
    if (QThread::currentThread() != thread() || sending_) return;
    try {
        SendBlocking(limit);
    } catch (const std::exception& error) {
        qCWarning(lcAnalytics) << "The fatal failure could not be sent:" << error.what();
    }
}

void IosAnalyticsTracker::InstallCrashReporting() {
    // The handler is set only when no tracker was installed. Setting it again would store
    // OnTerminate as its own predecessor, and it would call itself without end.
    IosAnalyticsTracker* before = crashTracker.exchange(this);
    if (!before) previousTerminate = std::set_terminate(&OnTerminate);
}

// Without an installed tracker this does nothing, so the caller still has to deal with the failure
// itself.
void IosAnalyticsTracker::ReportEscapedFailure(std::exception_ptr error) {
    if (IosAnalyticsTracker* tracker = crashTracker.load()) tracker->ReportFatal(toolkit::DescribeError(error));
}

}  // namespace brevinkart::ios

#include "IosAnalyticsTracker.moc"
