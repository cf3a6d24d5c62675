#pragma once

#include <httplib.h>

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "sample-service/GuardedHttpServer.h"
#include "sample-service/SampleCatalogue.h"

namespace brevinkart::sample {

// The stand-in web service: routes every call of docs/web-service.md onto
// the sample catalogue and the images found in one data folder.
class SampleService {
public:
    // The key every call must carry in its key header, unless given otherwise
    // (--api-key, BREVINKART_API_KEY). The app's built-in default is the same.
    static constexpr const char* kDefaultApiKey = "brevinkart-sample-key";
    static constexpr const char* kKeyHeader = "X-Brevinkart-Key";

    // What the service keeps of shared lists, at most; a list past either
    // bound is refused (507) until the service restarts.
    static constexpr size_t kMaxSharedLists = 10000;
    static constexpr qsizetype kMaxSharedListBytes = 64 * 1024 * 1024;
    // A list shared before the service started, so a shared-list link can be
    // opened without sharing one first: three products, quantities 2, 1 and 5.
    static constexpr const char* kSampleShareId = "5e1f0a2c-7b3d-4c8e-9f10-2a4b6c8d0e1f";

    // The lowest app version that may start without updating, unless given
    // otherwise (--min-version): the app's own version, so the app as built
    // here always passes the start-up check.
    static constexpr const char* kDefaultMinimumVersion = BREVINKART_APP_VERSION;
    // Analytics hits kept for reading back, at most; a batch past the bound is
    // refused (507) until the service restarts.
    static constexpr qsizetype kMaxAnalyticsHits = 100000;
    static constexpr qsizetype kMaxAnalyticsBatchHits = 1000;

    explicit SampleService(QString dataDirectory, std::string apiKey = kDefaultApiKey);

    // A version as `major.minor[.patch]`; false (and nothing changes) for any
    // other text. Call before Listen().
    bool SetMinimumVersion(const QString& version);

    // Binds to 127.0.0.1. Port 0 picks a free port. Returns the bound port,
    // or -1 when the port cannot be bound.
    int Bind(int port);
    // Serves until Stop() is called (from any thread).
    bool Listen();
    void Stop();

    const QString& DataDirectory() const { return dataDirectory_; }
    const SampleCatalogue& Catalogue() const { return catalogue_; }

private:
    using Version = std::tuple<int, int, qint64>;
    static std::optional<Version> ParseVersion(const QString& text);

    // A route's pattern and, for each of its groups, the name the log writes
    // instead of the path's text (null keeps the text: a fixed word).
    struct LoggedRoute {
        std::regex Pattern;
        std::vector<const char*> Names;
    };

    void Route();
    void LoadImages();
    void SeedSharedList();
    void Get(const std::string& pattern, std::vector<const char*> names, httplib::Server::Handler handler);
    void Post(const std::string& pattern, std::vector<const char*> names, httplib::Server::Handler handler);
    // The path as the log writes it: its route with every value replaced by its name.
    std::string RouteOf(const std::string& path) const;

    QString dataDirectory_;
    std::string apiKey_;
    Version minimumVersion_;
    SampleCatalogue catalogue_;
    std::map<std::string, std::string> images_;  // path below images/ -> PNG bytes

    std::vector<LoggedRoute> routes_;

    std::mutex mutex_;                           // guards what the calls change
    std::map<QString, QByteArray> sharedLists_;  // share id -> the list as posted
    qsizetype sharedListBytes_ = 0;
    qint64 messageCount_ = 0;
    QJsonArray analyticsHits_;  // every hit received, in the order received
    qint64 analyticsDropped_ = 0;

    GuardedHttpServer server_;
};

}  // namespace brevinkart::sample
