#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

#include "app/shell/AnalyticsService.h"
#include "app/shell/LogService.h"

class QNetworkAccessManager;

namespace toolkit {
class IClock;
}
namespace toolkit::sqlite {
class LockedConnection;
}

namespace brevinkart::ios {

// The app's analytics: page, screen, event, exception and timing hits. Every
// hit is written to a queue in the app's database at once, so hits made
// offline or just before a crash are not lost, and the queue is sent to the
// collector as batches (every DispatchInterval, oldest first). Hits leave the
// queue only when the collector accepted their batch, so none is sent twice
// by a send that failed. The queue is bounded: past MaxQueuedHits the oldest
// hits are dropped and counted, and the count travels with the next batch.
//
// Every hit carries the language (lower case) and the time of the clock; the
// screen name of the last TrackScreen stays on every later hit. An event's
// category is AnalyticsCategoryText (lower case); an absent value leaves the
// hit without "Value".
//
// UI thread, except ReportFatal, which any thread may call. The operations
// never throw to their callers: a queue that cannot be written is logged.
class IosAnalyticsTracker final : public QObject, public AnalyticsService, public LogService {
    Q_OBJECT

public:
    struct Options {
        QUrl Collector;
        QString TrackingId;
        QString Language;  // a culture name; kept in lower case
        std::chrono::milliseconds DispatchInterval = std::chrono::seconds(10);
        int MaxQueuedHits = 1000;
        int BatchSize = 100;
        std::chrono::milliseconds SendTimeout = std::chrono::seconds(20);
    };

    // Creates the queue's tables unless they exist and starts the dispatch timer.
    IosAnalyticsTracker(std::shared_ptr<toolkit::sqlite::LockedConnection> database,
                        std::shared_ptr<QNetworkAccessManager> network, std::shared_ptr<const toolkit::IClock> clock,
                        Options options);
    ~IosAnalyticsTracker() override;

    // AnalyticsService: a page hit with the properties (absent ones left out),
    // and a non-fatal exception hit for a failure.
    QCoro::Task<void> TrackPage(QString pageName, std::optional<QMap<QString, QString>> properties) override;
    void ReportError(std::exception_ptr error, const QString& details = QString()) override;

    // LogService.
    void TrackScreen(const QString& screenName) override;
    void TrackEvent(AnalyticsEventCategory category, const QString& action, const QString& label,
                    std::optional<qint64> value) override;
    void TrackTiming(const QString& category, qint64 milliseconds, const QString& name, const QString& label) override;

    void TrackException(const QString& description, bool fatal);
    void SetLanguage(const QString& language);
    QString Language() const;

    // Sends queued batches until the queue is empty or a send fails; true when
    // the queue was emptied. A send already running makes this return false at once.
    QCoro::Task<bool> FlushAsync();

    // Records a fatal exception hit and, on the tracker's own thread, tries to
    // deliver the queue before the process ends, waiting at most `limit`
    // (a nested event loop). What is not delivered goes with the next run.
    void ReportFatal(const QString& description, std::chrono::milliseconds limit = std::chrono::seconds(2));

    // Makes this tracker the one that records the process's uncaught failures:
    // std::terminate (an exception nobody caught) and ReportEscapedFailure.
    // Ends with the tracker (the earlier terminate handler comes back).
    void InstallCrashReporting();
    // A failure that escaped the event loop: reported as fatal by the tracker of
    // InstallCrashReporting, if any.
    static void ReportEscapedFailure(std::exception_ptr error);

    int QueuedHits() const;
    qint64 DroppedHits() const;

private:
    void Record(QJsonObject hit);
    struct Batch {
        QByteArray Body;
        qint64 LastId = 0;   // the newest queue row in it
        qint64 Dropped = 0;  // the dropped count it reports
    };
    // The oldest hits as one batch; nullopt when the queue is empty.
    std::optional<Batch> NextBatch() const;
    // The collector took `batch`: its hits and the drops it reported leave the queue.
    void Acknowledge(const Batch& batch);
    bool SendBlocking(std::chrono::milliseconds limit);
    void Dispatch();

    std::shared_ptr<toolkit::sqlite::LockedConnection> database_;
    std::shared_ptr<QNetworkAccessManager> network_;
    std::shared_ptr<const toolkit::IClock> clock_;
    Options options_;
    QString language_;
    QString screenName_;
    QTimer dispatchTimer_;
    bool sending_ = false;
};

}  // namespace brevinkart::ios
