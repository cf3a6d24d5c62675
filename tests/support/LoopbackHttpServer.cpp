#include "tests/support/LoopbackHttpServer.h"

#include <algorithm>
#include <stdexcept>

namespace testsupport {

LoopbackHttpServer::LoopbackHttpServer() {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    server_.Put(".*", handler);
    server_.Delete(".*", handler);
    // More requests at once than a client's downloads may run in parallel, so a test sees the
    // client's own limit and not the server's.
    server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("LoopbackHttpServer: cannot bind a loopback port");
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        listenEnded_ = true;
    });
    // The socket already listens after binding, so early requests wait in its backlog. But stop()
    // does nothing until the server runs: stopping before that would leave the thread waiting in
    // accept for good, so the server is running before anyone can stop it.
    while (!server_.is_running() && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

void LoopbackHttpServer::Script(const std::string& method, const std::string& path, ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    replies_[{method, path}] = std::move(reply);
}

QUrl LoopbackHttpServer::BaseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_)); }

QUrl LoopbackHttpServer::Url(const std::string& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(QString::fromStdString(path)));
}

std::vector<RecordedRequest> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

std::size_t LoopbackHttpServer::StreamedBytes() const {
    std::lock_guard lock(mutex_);
    return streamedBytes_;
}

bool LoopbackHttpServer::WaitForStreamsToEnd(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return streamEnded_.wait_for(lock, limit, [this] { return activeStreams_ == 0; });
}

void LoopbackHttpServer::Stream(const ScriptedReply& reply, httplib::Response& response) {
    static const std::string blanks(64 * 1024, ' ');
    {
        std::lock_guard lock(mutex_);
        ++activeStreams_;
    }
    // Hands out one piece; false ends the body (the client left, or the server stops).
    auto send = [this](std::size_t size, httplib::DataSink& sink) {
        if (!sink.write(blanks.data(), size)) return false;
        std::lock_guard lock(mutex_);
        streamedBytes_ += size;
        return !stopped_;
    };
    auto ended = [this](bool) {
        {
            std::lock_guard lock(mutex_);
            --activeStreams_;
        }
        streamEnded_.notify_all();
    };
    const std::size_t total = reply.StreamBytes;
    if (reply.Endless || reply.Chunked) {
        const bool endless = reply.Endless;
        response.set_chunked_content_provider(
            "application/octet-stream",
            [send, total, endless](std::size_t offset, httplib::DataSink& sink) {
                if (!endless && offset >= total) {
                    sink.done();
                    return true;
                }
                return send(endless ? blanks.size() : std::min(blanks.size(), total - offset), sink);
            },
            ended);
    } else {
        response.set_content_provider(
            total, "application/octet-stream",
            [send](std::size_t, std::size_t length, httplib::DataSink& sink) {
                return send(std::min(blanks.size(), length), sink);
            },
            ended);
    }
}

void LoopbackHttpServer::Handle(const httplib::Request& request, httplib::Response& response) {
    ScriptedReply reply;
    bool scripted = false;
    {
        std::unique_lock lock(mutex_);
        RecordedRequest recorded;
        recorded.Method = request.method;
        recorded.Path = request.path;
        recorded.Target = request.target;
        recorded.Query.insert(request.params.begin(), request.params.end());
        recorded.Headers.insert(request.headers.begin(), request.headers.end());
        recorded.Body = request.body;
        requests_.push_back(std::move(recorded));

        auto it = replies_.find({request.method, request.path});
        if (it != replies_.end()) {
            reply = it->second;
            scripted = true;
        }
        if (scripted && reply.Delay.count() > 0) {
            // Waits, but gives way at once when the server is stopped.
            stopping_.wait_for(lock, reply.Delay, [this] { return stopped_; });
        }
    }
    if (!scripted) {
        response.status = 404;
        response.set_content("{}", "application/json");
        return;
    }
    response.status = reply.Status;
    for (const auto& [name, value] : reply.Headers) response.set_header(name.c_str(), value);
    if (reply.StreamBytes > 0 || reply.Endless) return Stream(reply, response);
    if (reply.DropConnection) {
        // Announces more than it sends: Body (if any) goes out, then the connection closes.
        const std::string sent = reply.Body;
        response.set_content_provider(std::max<std::size_t>(1024, 2 * sent.size()), reply.ContentType.c_str(),
                                      [sent](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset == 0 && !sent.empty()) sink.write(sent.data(), sent.size());
                                          return false;
                                      });
        return;
    }
    response.set_content(reply.Body, reply.ContentType.c_str());
}

}  // namespace testsupport
