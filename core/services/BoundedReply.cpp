#include "core/services/BoundedReply.h"

#include <QNetworkReply>
#include <optional>
#include <utility>

namespace brevinkart {

namespace {

// How much Qt may buffer of a reply before it waits for it to be taken; the
// body is taken as it comes, so the limit check is never far behind what
// arrived.
constexpr qint64 kReadBufferBytes = 256 * 1024;

}  // namespace

struct BoundedReply::State {
    QNetworkReply* reply;
    qint64 readLimit;
    QByteArray body;
    qint64 received = 0;
    Stop stopped = Stop::None;

    // The limit for the body of the reply as far as it is known: a redirect's
    // own body is not counted, and before the status is known nothing is.
    std::optional<qint64> LimitNow(bool& reads) const {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 0 || (status >= 300 && status <= 399)) return std::nullopt;
        reads = readLimit > 0 && status >= 200 && status <= 299;
        return reads ? readLimit : kUnreadBodyBytes;
    }

    void StopTransfer(bool reads) {
        stopped = reads ? Stop::TooLarge : Stop::Cut;
        body.clear();
        reply->abort();
    }

    void CheckLength() {
        bool reads = false;
        const std::optional<qint64> limit = LimitNow(reads);
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (stopped == Stop::None && limit && length.isValid() && length.toLongLong() > *limit) StopTransfer(reads);
    }

    void Take() {
        bool reads = false;
        const std::optional<qint64> limit = LimitNow(reads);
        if (stopped != Stop::None || !limit) return;
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (received > *limit) return StopTransfer(reads);
        if (reads) body += chunk;
    }
};

BoundedReply::BoundedReply(QNetworkReply* reply, qint64 readLimit)
    : state_(std::make_shared<State>(State{reply, readLimit, {}})), reply_(reply) {
    reply->setReadBufferSize(kReadBufferBytes);
    // The handlers live with the reply and keep the state alive as long.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [state = state_] { state->CheckLength(); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [state = state_] { state->Take(); });
}

BoundedReply::Stop BoundedReply::Stopped() const { return state_->stopped; }

QByteArray BoundedReply::TakeBody() {
    if (reply_) state_->Take();  // whatever is still buffered
    return std::exchange(state_->body, {});
}

}  // namespace brevinkart
