#include "sample-service/SampleService.h"

#include <cstdio>

namespace brevinkart::sample {

namespace {

constexpr auto kJson = "application/json; charset=utf-8";

std::string ErrorBody(int status, const std::string& message) {
    return "{\"Status\":" + std::to_string(status) + ",\"Message\":\"" + message + "\"}";
}

}  // namespace

SampleService::SampleService(QString dataDirectory) : dataDirectory_(std::move(dataDirectory)) { Route(); }

void SampleService::Route() {
    server_.Get("/health", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"Status\":\"ok\"}", kJson);
    });

    server_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.status == 404) res.set_content(ErrorBody(404, "not found"), kJson);
    });

    // One line per request; never a header value, which may carry a key.
    server_.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
    });
}

int SampleService::Bind(int port) {
    if (port == 0) return server_.bind_to_any_port("127.0.0.1");
    return server_.bind_to_port("127.0.0.1", port) ? port : -1;
}

bool SampleService::Listen() { return server_.listen_after_bind(); }

void SampleService::Stop() { server_.stop(); }

}  // namespace brevinkart::sample
