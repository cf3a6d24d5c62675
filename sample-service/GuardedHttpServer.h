#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace brevinkart::sample {

// An httplib server that accepts and reads its connections itself, so that
// no client can hold a worker for long: the whole head and body of a request
// must arrive within one deadline (httplib alone times out each read, which a
// client sending a byte now and then never meets), a body may not pass its
// limit however it is sent (httplib alone checks only a Content-Length, not a
// chunked body), and many more connections are served at once than there are
// cores. Routes, handlers and the logger are httplib's as usual.
class GuardedHttpServer : public httplib::Server {
public:
    struct Limits {
        std::size_t Workers = 64;  // connections served at once
        // Accepted, waiting for a worker. With the workers' connections it stays
        // well below 1024 descriptors, past which httplib answers 500.
        std::size_t WaitingConnections = 512;
        std::chrono::milliseconds RequestDeadline{10000};  // head and body of one request
        std::chrono::milliseconds IdleTime{5000};          // between requests on one connection
        std::chrono::milliseconds WriteTime{5000};         // for each write of a reply
        std::size_t RequestsPerConnection = 100;
        // After a request that was cut off, how long and how much of what the
        // client still sends is read and dropped, so it gets the answer.
        std::chrono::milliseconds LingerTime{2000};
        std::size_t LingerBytes = 16 << 20;
        // The most body bytes one request sends; a chunked body counts with
        // its chunk framing.
        std::size_t BodyBytes = 1 << 20;
    };

    GuardedHttpServer();
    explicit GuardedHttpServer(Limits limits);
    ~GuardedHttpServer() override;
    GuardedHttpServer(const GuardedHttpServer&) = delete;
    GuardedHttpServer& operator=(const GuardedHttpServer&) = delete;

    // Binds to 127.0.0.1 (port 0 picks a free one). Returns the port, or -1.
    int BindLoopback(int port);
    // Serves until Shutdown() (from any thread, also before Serve starts).
    bool Serve();
    void Shutdown();

    // For the error handler, on the thread handling the request: whether its
    // body passed the limit (answer 413) or its deadline ran out (answer 408).
    static bool RequestBodyTooLarge();
    static bool RequestTimedOut();

    const Limits& GetLimits() const { return limits_; }

private:
    class Connection;
    void Work();
    // Serves the connection's requests; true when the last was cut off while it was read.
    bool Handle(int socket);
    void Linger(int socket);

    Limits limits_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};  // a byte in the pipe wakes every wait: the server stops

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<int> waiting_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace brevinkart::sample
