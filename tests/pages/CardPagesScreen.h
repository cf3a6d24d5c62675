#pragma once

#include <QUrl>
#include <memory>
#include <thread>

namespace brevinkart::sample {
class SampleService;
}

namespace cardpagestest {

// The sample web service on a free loopback port, in this process, serving
// its own sample data; ApiSettings point at it while it runs. Stop() stops
// it early (the address then refuses connections).
class SampleServiceThread {
public:
    SampleServiceThread();
    ~SampleServiceThread();
    SampleServiceThread(const SampleServiceThread&) = delete;
    SampleServiceThread& operator=(const SampleServiceThread&) = delete;

    QUrl BaseUrl() const;
    void Stop();

private:
    std::unique_ptr<brevinkart::sample::SampleService> service_;
    std::thread thread_;
    int port_ = -1;
};

}  // namespace cardpagestest
