#pragma once

#include <httplib.h>

#include <QByteArray>
#include <QString>
#include <map>
#include <mutex>
#include <string>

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

    explicit SampleService(QString dataDirectory, std::string apiKey = kDefaultApiKey);

    // Binds to 127.0.0.1. Port 0 picks a free port. Returns the bound port,
    // or -1 when the port cannot be bound.
    int Bind(int port);
    // Serves until Stop() is called (from any thread).
    bool Listen();
    void Stop();

    const QString& DataDirectory() const { return dataDirectory_; }
    const SampleCatalogue& Catalogue() const { return catalogue_; }

private:
    void Route();
    void LoadImages();

    QString dataDirectory_;
    std::string apiKey_;
    SampleCatalogue catalogue_;
    std::map<std::string, std::string> images_;  // path below images/ -> PNG bytes

    std::mutex mutex_;                           // guards what the calls change
    std::map<QString, QByteArray> sharedLists_;  // share id -> the list as posted
    int messageCount_ = 0;

    httplib::Server server_;
};

}  // namespace brevinkart::sample
