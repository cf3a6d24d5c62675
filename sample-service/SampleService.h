#pragma once

#include <httplib.h>

#include <QString>

namespace brevinkart::sample {

// The stand-in web service: routes every call of docs/web-service.md onto
// the sample data found in one folder.
class SampleService {
public:
    explicit SampleService(QString dataDirectory);

    // Binds to 127.0.0.1. Port 0 picks a free port. Returns the bound port,
    // or -1 when the port cannot be bound.
    int Bind(int port);
    // Serves until Stop() is called (from any thread).
    bool Listen();
    void Stop();

    const QString& DataDirectory() const { return dataDirectory_; }

private:
    void Route();

    QString dataDirectory_;
    httplib::Server server_;
};

}  // namespace brevinkart::sample
