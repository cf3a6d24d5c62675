#include "core/services/ApiClient.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "core/entities/Store.h"
#include "core/services/ApiExceptions.h"
#include "core/services/BoundedReply.h"
#include "toolkit/async/Background.h"

namespace brevinkart {

namespace {

// The process-wide activity flag, and the changes whose events are not yet
// raised. Every client changes the flag under the one lock.
struct ActivityState {
    std::mutex lock;
    bool active = false;
    std::deque<std::pair<ApiClient*, bool>> pending;
    bool raising = false;  // a thread is raising the pending events
};

ActivityState& Activity() {
    static ActivityState state;
    return state;
}

bool IsSuccess(int status) { return status >= 200 && status <= 299; }

// A user-agent token value: letters, digits and ".-_" only, so no value can
// break the header or add another one.
QString TokenValue(const QString& value) {
    QString token;
    token.reserve(value.size());
    for (const QChar c : value) {
        const bool plain = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('.') ||
                           c == QLatin1Char('-') || c == QLatin1Char('_');
        token.append(plain ? c : QLatin1Char('_'));
    }
    return token.isEmpty() ? QStringLiteral("unknown") : token;
}

QString EditionName(AppEdition edition) {
    switch (edition) {
        case AppEdition::Consumer:
            return QStringLiteral("Consumer");
        case AppEdition::Staff:
            return QStringLiteral("Staff");
    }
    return QStringLiteral("unknown");
}

// Scheme, host and port agree (a port left out is the scheme's own).
bool SameOrigin(const QUrl& a, const QUrl& b) {
    const auto port = [](const QUrl& url) {
        return url.port(url.scheme() == QLatin1String("https") ? 443 : url.scheme() == QLatin1String("http") ? 80 : -1);
    };
    return a.scheme() == b.scheme() && a.host() == b.host() && port(a) == port(b);
}

// Releases the reply with the request; the manager may have taken it down
// already (it owns its replies), hence the guarded pointer.
struct ReplyGuard {
    QPointer<QNetworkReply> reply;
    ~ReplyGuard() {
        if (reply) reply->deleteLater();
    }
};

}  // namespace

ApiClient::ApiClient(QNetworkAccessManager* handler, std::shared_ptr<ClientInfoProvider> clientInfo)
    : handler_(handler), clientInfo_(std::move(clientInfo)) {
    if (!handler_) {
        ownHandler_ = std::make_unique<QNetworkAccessManager>();
        handler_ = ownHandler_.get();
    }
    // Every construction marks the service as reachable, without an event.
    SetIsApiActive(true);
}

ApiClient::~ApiClient() = default;

bool ApiClient::IsApiActive() {
    ActivityState& state = Activity();
    std::lock_guard lock(state.lock);
    return state.active;
}

void ApiClient::SetIsApiActive(bool value) {
    ActivityState& state = Activity();
    std::lock_guard lock(state.lock);
    state.active = value;
}

toolkit::Event<ApiClient*, const ApiActivityEventArgs&>& ApiClient::ApiActivityChanged() {
    static toolkit::Event<ApiClient*, const ApiActivityEventArgs&> event;
    return event;
}

qint64 ApiClient::ReplyLimit(QMetaType type) {
    if (type == QMetaType::fromType<QList<std::shared_ptr<Store>>>()) return kStoreListReplyLimitBytes;
    return kReplyLimitBytes;
}

bool ApiClient::IsAbsoluteAddress(const QString& path) {
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

DevicePlatform ApiClient::RunningPlatform() { return toolkit::RunningPlatform(); }

void ApiClient::SetActivityFlag(bool value) {
    ActivityState& state = Activity();
    auto& changed = ApiActivityChanged();
    {
        std::lock_guard lock(state.lock);
        if (!changed.HasSubscribers() || state.active == value) return;
        state.active = value;
        state.pending.emplace_back(this, value);
        // Whoever raises now raises this change too, after the earlier ones.
        if (state.raising) return;
        state.raising = true;
    }
    // Handlers run without the lock, so one may call back into a client, or
    // wait for another thread that changes the flag, without a deadlock.
    struct RaisingDone {
        ActivityState& state;
        ~RaisingDone() {
            std::lock_guard lock(state.lock);
            state.raising = false;
        }
    } done{state};
    for (;;) {
        std::pair<ApiClient*, bool> next;
        {
            std::lock_guard lock(state.lock);
            if (state.pending.empty()) return;
            next = state.pending.front();
            state.pending.pop_front();
        }
        changed.Raise(next.first, ApiActivityEventArgs(next.second));
    }
}

QString DevicePlatformName(DevicePlatform platform) { return toolkit::PlatformKindName(platform); }

QNetworkRequest ApiClient::CreateHttpClient(const QString& path) const {
    const QUrl url = IsAbsoluteAddress(path) ? QUrl(path) : ApiSettings::BaseAddress().resolved(QUrl(path));
    QNetworkRequest request(url);
    // The key header must not follow a redirect to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setRawHeader("Accept", kAcceptedType);
    // The key is the service's: a complete address elsewhere (or a path that
    // resolves to another host) is asked without it.
    if (SameOrigin(url, ApiSettings::BaseAddress())) request.setRawHeader(kKeyHeader, ApiSettings::ApiKey().toUtf8());
    const QString clientInfo = clientInfo_ ? clientInfo_->GetClientInfo() : QString();
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Platform/%1 Edition/%2 Client/%3")
                          .arg(TokenValue(DevicePlatformName(RunningPlatform())),
                               TokenValue(EditionName(ApiSettings::Edition())), TokenValue(clientInfo)));
    return request;
}

QCoro::Task<ApiClient::Outcome> ApiClient::SendAsync(QNetworkAccessManager::Operation operation, const QString& path,
                                                     QByteArray body, qint64 replyLimit) {
    if (!handler_) throw std::logic_error("ApiClient: the network manager is gone");
    QNetworkRequest request = CreateHttpClient(path);
    ReplyGuard guard;
    switch (operation) {
        case QNetworkAccessManager::PostOperation:
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(kBodyType));
            guard.reply = handler_->post(request, body);
            break;
        case QNetworkAccessManager::DeleteOperation:
            guard.reply = handler_->deleteResource(request);
            break;
        default:
            guard.reply = handler_->get(request);
    }

    BoundedReply bounded(guard.reply.data(), replyLimit);

    // The whole request has one deadline; running out of it aborts the reply,
    // which finishes it.
    auto timedOut = std::make_shared<bool>(false);
    QTimer::singleShot(timeout_, guard.reply.data(), [reply = guard.reply, timedOut] {
        *timedOut = true;
        if (reply) reply->abort();
    });
    co_await guard.reply.data();
    QNetworkReply* reply = guard.reply.data();
    if (!reply) throw ApiTransportException(QNetworkReply::OperationCanceledError, QStringLiteral("cancelled"), false);
    if (bounded.Stopped() == BoundedReply::Stop::TooLarge) throw ReplyTooLargeException(replyLimit);
    if (*timedOut) throw ApiTransportException(QNetworkReply::TimeoutError, QString(), true);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Cut on purpose: the status is the answer, the body was never wanted.
    if (bounded.Stopped() == BoundedReply::Stop::Cut) co_return Outcome{status, {}};
    // Errors below 200 are the connection's (refused, closed mid-reply, proxy):
    // whatever status came before, the body is not whole.
    const QNetworkReply::NetworkError error = reply->error();
    if (status == 0 || (error != QNetworkReply::NoError && error < 200))
        throw ApiTransportException(error, reply->errorString(), false);
    QByteArray received = bounded.TakeBody();
    if (bounded.Stopped() == BoundedReply::Stop::TooLarge) throw ReplyTooLargeException(replyLimit);
    co_return Outcome{status, std::move(received)};
}

QCoro::Task<QVariant> ApiClient::ReadAsync(QByteArray body, QMetaType type) {
    if (body.size() < kBackgroundDecodeBytes) co_return json_.FromJson(body, type);
    // A named task: the work and its captured text live in this frame until
    // the decoding is done (a temporary inside the co_await is not safe here).
    const toolkit::JsonSerializer* json = &json_;
    auto decoding = toolkit::RunInBackground([json, body, type] { return json->FromJson(body, type); });
    QVariant value = co_await std::move(decoding);
    co_return value;
}

QCoro::Task<ApiClient::Outcome> ApiClient::SendTrackedAsync(QNetworkAccessManager::Operation operation, QString path,
                                                            QByteArray body, qint64 replyLimit) {
    try {
        Outcome outcome = co_await SendAsync(operation, path, std::move(body), replyLimit);
        co_return outcome;
    } catch (...) {
        SetActivityFlag(false);
        throw;
    }
}

QCoro::Task<ApiResponse> ApiClient::GetAsync(QString path, QMetaType type) {
    Outcome outcome = co_await SendTrackedAsync(QNetworkAccessManager::GetOperation, path, {}, ReplyLimit(type));
    if (!IsSuccess(outcome.Status)) {
        // Not an error for the caller: no record, and the body is not read.
        SetActivityFlag(false);
        co_return ApiResponse{outcome.Status, QVariant()};
    }
    QVariant value;
    try {
        value = co_await ReadAsync(std::move(outcome.Body), type);
    } catch (...) {
        SetActivityFlag(false);
        throw;
    }
    SetActivityFlag(true);
    co_return ApiResponse{outcome.Status, std::move(value)};
}

QByteArray ApiClient::BodyText(const QVariant& body) {
    try {
        return json_.ToJson(body);
    } catch (...) {
        SetActivityFlag(false);
        throw;
    }
}

QCoro::Task<void> ApiClient::PostAsync(QString path, QVariant body) {
    QByteArray text = BodyText(body);
    Outcome outcome = co_await SendTrackedAsync(QNetworkAccessManager::PostOperation, path, std::move(text), 0);
    if (!IsSuccess(outcome.Status)) {
        SetActivityFlag(false);
        throw ApiStatusException(outcome.Status, path, body.metaType());
    }
    SetActivityFlag(true);
}

QCoro::Task<QVariant> ApiClient::PostAsync(QString path, QVariant body, QMetaType type) {
    QByteArray text = BodyText(body);
    Outcome outcome =
        co_await SendTrackedAsync(QNetworkAccessManager::PostOperation, path, std::move(text), ReplyLimit(type));
    if (!IsSuccess(outcome.Status)) {
        // An error body is never taken for the result.
        SetActivityFlag(false);
        throw ApiStatusException(outcome.Status, path, type);
    }
    // The service answered: active, even if the body turns out unreadable.
    SetActivityFlag(true);
    try {
        co_return co_await ReadAsync(std::move(outcome.Body), type);
    } catch (...) {
        SetActivityFlag(false);
        throw;
    }
}

QCoro::Task<void> ApiClient::DeleteAsync(QString path) {
    Outcome outcome = co_await SendTrackedAsync(QNetworkAccessManager::DeleteOperation, path, {}, 0);
    if (!IsSuccess(outcome.Status)) {
        SetActivityFlag(false);
        throw ApiStatusException(outcome.Status, path, QMetaType());
    }
    // A successful delete leaves the flag as it is.
}

}  // namespace brevinkart
