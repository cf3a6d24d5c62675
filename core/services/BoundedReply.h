#pragma once

#include <QByteArray>
#include <QPointer>
#include <memory>

class QNetworkReply;

namespace brevinkart {

// Reads a network reply's body while it arrives, never more than the request
// will use: a success body up to the request's limit, any other body (an
// error's, or one the request does not read) up to kUnreadBodyBytes. A length
// announced over the limit stops the transfer before the body comes; a body
// that grows past it stops the transfer there. Either way the reply is
// aborted, so it finishes at once.
class BoundedReply {
public:
    // Short bodies that are not read are still taken to their end, so the
    // connection stays usable for the next request.
    static constexpr qint64 kUnreadBodyBytes = 4 * 1024;

    enum class Stop {
        None,
        TooLarge,  // a body the request reads passed its limit
        Cut,       // a body the request does not read passed kUnreadBodyBytes
    };

    // `readLimit` is the most of a success body the request reads; 0 when it
    // reads none. Attach before the event loop runs again after the request
    // was sent.
    BoundedReply(QNetworkReply* reply, qint64 readLimit);

    Stop Stopped() const;
    // After the reply finished: the success body as read (empty when it was
    // not read or the transfer was stopped). Taking what is still buffered may
    // pass the limit, so ask Stopped() after this.
    QByteArray TakeBody();

private:
    struct State;
    std::shared_ptr<State> state_;  // shared with the reply's signal handlers
    QPointer<QNetworkReply> reply_;
};

}  // namespace brevinkart
