#pragma once

#include <httplib.h>

#include <QUrl>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// What the server answers to one method and path.
struct ScriptedReply {
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json";
    std::multimap<std::string, std::string> Headers;
    std::chrono::milliseconds Delay{0};  // wait before answering
    bool DropConnection = false;         // send the headers and Body, then close before the announced end
    // A body made up while it is sent, instead of Body: StreamBytes bytes of
    // blanks, announced by Content-Length unless Chunked; Endless sends
    // chunks until the client goes away. Sent as application/octet-stream,
    // which the server does not compress (blanks would shrink a thousandfold).
    std::size_t StreamBytes = 0;
    bool Chunked = false;
    bool Endless = false;
};

// One request as the server saw it.
struct RecordedRequest {
    std::string Method;
    std::string Path;    // decoded path, without the query
    std::string Target;  // the raw request target as sent (path and query, still percent-encoded)
    std::multimap<std::string, std::string> Query;
    std::multimap<std::string, std::string, httplib::detail::ci> Headers;
    std::string Body;

    std::string Header(const std::string& name) const {
        auto it = Headers.find(name);
        return it == Headers.end() ? std::string() : it->second;
    }
};

// An HTTP server on a free loopback port whose replies are scripted per
// method and path. Unscripted requests get 404 with an empty JSON object.
// Every request is recorded. Runs on its own thread; stops with the object.
class LoopbackHttpServer {
public:
    // Requests served at the same time.
    static constexpr std::size_t kWorkerThreads = 24;

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // method is "GET", "POST", "PUT" or "DELETE"; path is matched exactly
    // against the decoded path without its query.
    void Script(const std::string& method, const std::string& path, ScriptedReply reply);

    int Port() const { return port_; }
    // http://127.0.0.1:PORT/
    QUrl BaseUrl() const;
    // http://127.0.0.1:PORT + path
    QUrl Url(const std::string& path) const;

    std::vector<RecordedRequest> Requests() const;
    void ClearRequests();

    // Bytes of made-up bodies handed to the network so far (whatever the
    // client then read of them).
    std::size_t StreamedBytes() const;
    // Waits until no made-up body is being sent, at most `limit`; false when
    // one still is.
    bool WaitForStreamsToEnd(std::chrono::milliseconds limit);

private:
    void Handle(const httplib::Request& request, httplib::Response& response);
    void Stream(const ScriptedReply& reply, httplib::Response& response);

    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    int port_ = -1;

    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::pair<std::string, std::string>, ScriptedReply> replies_;
    std::vector<RecordedRequest> requests_;
    std::size_t streamedBytes_ = 0;
    int activeStreams_ = 0;
    std::condition_variable streamEnded_;
};

}  // namespace testsupport
