#pragma once

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <chrono>
#include <memory>

#include "core/services/ApiActivityEventArgs.h"
#include "core/services/ApiSettings.h"
#include "core/services/BoundedReply.h"
#include "core/services/ClientInfoProvider.h"
#include "core/services/IApiClient.h"
#include "toolkit/RunningPlatform.h"
#include "toolkit/data/Event.h"
#include "toolkit/json/JsonSerializer.h"

namespace brevinkart {

// The platforms the app knows; the running one is sent as the first user-agent token.
using DevicePlatform = toolkit::PlatformKind;

// The platform's name as the web service knows it; empty for Other and any
// value outside the enumeration.
QString DevicePlatformName(DevicePlatform platform);

// The single gateway between the app and the web service. Every request goes
// through one shared QNetworkAccessManager (the one given, or one of its own),
// gets a fresh request configuration (time-out, address, headers) and keeps
// the process-wide activity flag: true after a request that succeeded, false
// after one that failed. Use it on the thread that owns the manager.
//
// Replies are read only up to a limit (docs/web-service.md, "Reply limits"):
// a body the call reads may be as long as its kind allows, and a longer one
// aborts the transfer and fails with ReplyTooLargeException; a body the call
// does not read (every error body, the reply of a POST without result or of a
// DELETE) is taken only up to kUnreadBodyBytes and then cut off.
class ApiClient : public IApiClient {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{20000};
    static constexpr const char* kKeyHeader = "X-Brevinkart-Key";
    static constexpr const char* kAcceptedType = "application/json";
    static constexpr const char* kBodyType = "application/json; charset=utf-8";
    // Replies from this size on are decoded on the thread pool, so a long list
    // (the store list) does not hold up the UI thread for milliseconds.
    static constexpr qsizetype kBackgroundDecodeBytes = 64 * 1024;
    // The longest reply a call reads: any record or list, and the store list,
    // which is the one long reply (about 0.4 MB for 500 stores).
    static constexpr qint64 kReplyLimitBytes = 8 * 1024 * 1024;
    static constexpr qint64 kStoreListReplyLimitBytes = 32 * 1024 * 1024;
    // How much of a body that is never read is taken before the transfer is cut.
    static constexpr qint64 kUnreadBodyBytes = BoundedReply::kUnreadBodyBytes;

    // `handler` is the shared network manager (may be null: then the client
    // makes one of its own and keeps it for all its requests).
    ApiClient(QNetworkAccessManager* handler, std::shared_ptr<ClientInfoProvider> clientInfo);
    ~ApiClient() override;
    ApiClient(const ApiClient&) = delete;
    ApiClient& operator=(const ApiClient&) = delete;

    using IApiClient::GetAsync;
    using IApiClient::PostAsync;
    QCoro::Task<ApiResponse> GetAsync(QString path, QMetaType type) override;
    QCoro::Task<void> PostAsync(QString path, QVariant body) override;
    QCoro::Task<QVariant> PostAsync(QString path, QVariant body, QMetaType type) override;
    QCoro::Task<void> DeleteAsync(QString path) override;

    // The configuration of one request to `path`: address, time-out and headers.
    QNetworkRequest CreateHttpClient(const QString& path) const;

    // Stores the flag and raises ApiActivityChanged, but only while a handler
    // is subscribed and the flag changes. One lock for the whole process keeps
    // the flag and its events in step across clients and threads; handlers run
    // outside it, in the order of the changes (a change made while handlers of
    // an earlier one run, here or on another thread, is raised after them, by
    // the thread raising those).
    void SetActivityFlag(bool value);

    static bool IsApiActive();
    static void SetIsApiActive(bool value);
    static toolkit::Event<ApiClient*, const ApiActivityEventArgs&>& ApiActivityChanged();

    // True for a complete http or https address, which is requested unchanged.
    static bool IsAbsoluteAddress(const QString& path);
    // The most of a successful reply read as `type` (the store list has a
    // limit of its own).
    static qint64 ReplyLimit(QMetaType type);
    static DevicePlatform RunningPlatform();

    // The whole-request time-out (20 seconds unless changed, e.g. by a test).
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

private:
    struct Outcome {
        int Status = 0;
        QByteArray Body;
    };
    QCoro::Task<QVariant> ReadAsync(QByteArray body, QMetaType type);
    // A successful reply's body is read up to `replyLimit` bytes; 0 when the
    // call does not read it.
    QCoro::Task<Outcome> SendAsync(QNetworkAccessManager::Operation operation, const QString& path, QByteArray body,
                                   qint64 replyLimit);
    // SendAsync that clears the activity flag when the request fails in transport.
    QCoro::Task<Outcome> SendTrackedAsync(QNetworkAccessManager::Operation operation, QString path, QByteArray body,
                                          qint64 replyLimit);
    // The body as JSON; a body that cannot be written fails the call like any other failure.
    QByteArray BodyText(const QVariant& body);

    QPointer<QNetworkAccessManager> handler_;
    std::unique_ptr<QNetworkAccessManager> ownHandler_;
    std::shared_ptr<ClientInfoProvider> clientInfo_;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    toolkit::JsonSerializer json_;
};

}  // namespace brevinkart
