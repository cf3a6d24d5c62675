/*
 * Runs the sample service on a thread of its own: the constructor binds before that thread starts,
 * so the port is known when ApiSettings gets the address, and Stop joins the thread before it
 * frees the service.
 */
#include "tests/pages/CardPagesScreen.h"

#include <stdexcept>

#include "core/services/ApiSettings.h"
#include "sample-service/SampleService.h"

namespace cardpagestest {

SampleServiceThread::SampleServiceThread()
    : service_(std::make_unique<brevinkart::sample::SampleService>(QStringLiteral(BREVINKART_SAMPLE_DATA_DIR))) {
    port_ = service_->Bind(0);
    if (port_ < 0) throw std::runtime_error("SampleServiceThread: no free port");
    thread_ = std::thread([this] { service_->Listen(); });
    brevinkart::ApiSettings::SetBaseAddress(BaseUrl());
}

SampleServiceThread::~SampleServiceThread() { Stop(); }

QUrl SampleServiceThread::BaseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_)); }

void SampleServiceThread::Stop() {
    // A second call, such as the destructor's after a test's own Stop, finds no thread to join and
    // returns.
    if (!thread_.joinable()) return;
    service_->Stop();
    thread_.join();
    // Its listening socket closes with it: connections are refused from now on.
    service_.reset();
}

}  // namespace cardpagestest
