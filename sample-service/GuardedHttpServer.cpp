#include "sample-service/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace brevinkart::sample {

namespace {

using Clock = std::chrono::steady_clock;

// What the request being handled on this thread ran into.
struct RequestTrouble {
    bool bodyTooLarge = false;
    bool timedOut = false;
};
thread_local RequestTrouble trouble;

// Milliseconds left until `deadline` for poll(), at least 0.
int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60 * 60 * 1000));
}

// Waits until the socket has `events` or the deadline passes; false on the
// deadline, an error or the wake-up of a stopping server.
bool WaitFor(int socket, int wake, short events, Clock::time_point deadline) {
    for (;;) {
        std::array<pollfd, 2> fds{pollfd{socket, events, 0}, pollfd{wake, POLLIN, 0}};
        const int ready = ::poll(fds.data(), fds.size(), MillisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || fds[1].revents != 0) return false;
        return (fds[0].revents & events) != 0 || (fds[0].revents & (POLLHUP | POLLERR)) != 0;
    }
}

void Address(int socket, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? ::getpeername(socket, raw, &length) : ::getsockname(socket, raw, &length)) != 0) return;
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (::getnameinfo(raw, length, host.data(), host.size(), service.data(), service.size(),
                      NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host.data();
        port = std::atoi(service.data());
    }
}

}  // namespace

// One client connection as httplib reads and writes it. Reads are buffered;
// each request gets a deadline for its head and body, and the body bytes
// (everything after the blank line that ends the head) are counted.
class GuardedHttpServer::Connection : public httplib::Stream {
public:
    // A head (request line and headers) longer than this is not read on.
    static constexpr size_t kHeadBytes = 64 * 1024;

    Connection(int socket, int wake, const Limits& limits) : socket_(socket), wake_(wake), limits_(limits) {}

    // Waits for the first byte of the next request, at most the idle time.
    bool WaitForRequest() {
        return offset_ < filled_ || WaitFor(socket_, wake_, POLLIN, Clock::now() + limits_.IdleTime);
    }

    void BeginRequest() {
        deadline_ = Clock::now() + limits_.RequestDeadline;
        inBody_ = false;
        headBytes_ = 0;
        lineBytes_ = 0;
        bodyBytes_ = 0;
        trouble = {};
    }

    // The connection cannot carry another request: its last one was cut off.
    bool Spoilt() const { return trouble.bodyTooLarge || trouble.timedOut; }

    bool is_readable() const override {
        if (offset_ < filled_) return true;
        if (Clock::now() >= deadline_) trouble.timedOut = true;
        return !trouble.timedOut && WaitFor(socket_, wake_, POLLIN, deadline_);
    }

    bool is_writable() const override { return WaitFor(socket_, wake_, POLLOUT, Clock::now() + limits_.WriteTime); }

    ssize_t read(char* ptr, size_t size) override {
        if (offset_ == filled_) {
            if (!is_readable()) {
                if (Clock::now() >= deadline_) trouble.timedOut = true;
                return -1;
            }
            const ssize_t received = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
            if (received <= 0) return received;
            offset_ = 0;
            filled_ = static_cast<size_t>(received);
        }
        size_t count = std::min(size, filled_ - offset_);
        if (inBody_) {
            if (bodyBytes_ + count > limits_.BodyBytes) {
                trouble.bodyTooLarge = true;
                return -1;
            }
            bodyBytes_ += count;
        } else {
            // Up to the end of the head, line by line as httplib reads it: the
            // head ends with a line that is "\r\n" alone; what follows is body.
            for (size_t i = 0; i < count; ++i) {
                const char c = buffer_[offset_ + i];
                if (++headBytes_ > kHeadBytes) return -1;
                if (c != '\n') {
                    lineBytes_ = lineBytes_ == 0 && c == '\r' ? 1 : 2;
                } else if (lineBytes_ == 1) {
                    inBody_ = true;
                    count = i + 1;
                    break;
                } else {
                    lineBytes_ = 0;
                }
            }
        }
        std::memcpy(ptr, buffer_.data() + offset_, count);
        offset_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        return ::send(socket_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(socket_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(socket_, false, ip, port); }
    socket_t socket() const override { return socket_; }

private:
    int socket_;
    int wake_;
    const Limits& limits_;
    std::array<char, 4096> buffer_{};
    size_t offset_ = 0;
    size_t filled_ = 0;
    Clock::time_point deadline_ = Clock::now();
    bool inBody_ = false;
    size_t headBytes_ = 0;
    int lineBytes_ = 0;  // of the line read so far: 0 none, 1 a lone '\r', 2 more
    size_t bodyBytes_ = 0;
};

GuardedHttpServer::GuardedHttpServer() : GuardedHttpServer(Limits{}) {}

GuardedHttpServer::GuardedHttpServer(Limits limits) : limits_(limits) {
    if (::pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("GuardedHttpServer: no pipe");
    set_payload_max_length(limits_.BodyBytes);
    set_keep_alive_max_count(limits_.RequestsPerConnection);
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits_.IdleTime).count());
}

GuardedHttpServer::~GuardedHttpServer() {
    Shutdown();
    for (auto& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
    if (listener_ >= 0) ::close(listener_);
    for (const int socket : waiting_) ::close(socket);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

int GuardedHttpServer::BindLoopback(int port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return -1;
    const int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener, 128) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener);
        return -1;
    }
    listener_ = listener;
    return ntohs(address.sin_port);
}

bool GuardedHttpServer::Serve() {
    if (listener_ < 0) return false;
    for (size_t i = 0; i < limits_.Workers; ++i) workers_.emplace_back([this] { Work(); });
    for (;;) {
        std::array<pollfd, 2> fds{pollfd{listener_, POLLIN, 0}, pollfd{wake_[0], POLLIN, 0}};
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents != 0) break;
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            // Out of descriptors: let the workers finish some connections first.
            if (errno == EMFILE || errno == ENFILE) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        // Headers and body go out in separate writes; without this every reply
        // waits for the client's delayed acknowledgement (about 40 ms).
        const int yes = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
        std::unique_lock lock(mutex_);
        if (waiting_.size() >= limits_.WaitingConnections) {
            lock.unlock();
            ::close(socket);  // too many waiting already: the client may try again
            continue;
        }
        waiting_.push_back(socket);
        lock.unlock();
        ready_.notify_one();
    }
    Shutdown();
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    return true;
}

void GuardedHttpServer::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_[1], &byte, 1);
    ready_.notify_all();
}

bool GuardedHttpServer::RequestBodyTooLarge() { return trouble.bodyTooLarge; }

bool GuardedHttpServer::RequestTimedOut() { return trouble.timedOut; }

void GuardedHttpServer::Work() {
    for (;;) {
        int socket = -1;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) return;
            socket = waiting_.front();
            waiting_.pop_front();
        }
        if (Handle(socket)) Linger(socket);
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
    }
}

bool GuardedHttpServer::Handle(int socket) {
    Connection connection(socket, wake_[0], limits_);
    for (size_t left = limits_.RequestsPerConnection; left > 0; --left) {
        if (!connection.WaitForRequest()) return false;
        connection.BeginRequest();
        bool closed = false;
        const bool answered = process_request(connection, left == 1, closed, nullptr);
        if (connection.Spoilt()) return true;
        if (!answered || closed) return false;
    }
    return false;
}

void GuardedHttpServer::Linger(int socket) {
    // Closing with unread input would reset the connection, and the client,
    // still sending, could lose the answer. So: no more from here, and what
    // the client still sends is read and dropped, for a short while.
    ::shutdown(socket, SHUT_WR);
    const auto until = Clock::now() + limits_.LingerTime;
    std::array<char, 16 * 1024> scratch{};
    size_t dropped = 0;
    while (dropped < limits_.LingerBytes && WaitFor(socket, wake_[0], POLLIN, until)) {
        const ssize_t received = ::recv(socket, scratch.data(), scratch.size(), 0);
        if (received <= 0) return;
        dropped += static_cast<size_t>(received);
    }
}

}  // namespace brevinkart::sample
