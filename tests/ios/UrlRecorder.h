#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace iostests {

// Takes the place of the system's handlers for some schemes while it exists and records what
// they were asked to open. Schemes without a handler fail to open on the offscreen platform.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    explicit UrlRecorder(QStringList schemes) : schemes_(std::move(schemes)) {
        for (const QString& scheme : schemes_) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override {
        for (const QString& scheme : schemes_) QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> Opened;

    Q_INVOKABLE void open(const QUrl& url) { Opened.append(url); }

private:
    QStringList schemes_;
};

}  // namespace iostests
