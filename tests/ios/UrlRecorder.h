#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "ios/SchemeHandlers.h"

namespace iostests {

// The platform's applications as a test has them: the schemes listed have one, no other has.
class SchemeTable final : public brevinkart::ios::SchemeHandlers {
public:
    explicit SchemeTable(QStringList present) : present_(std::move(present)) {}
    static std::shared_ptr<SchemeTable> With(QStringList present) {
        return std::make_shared<SchemeTable>(std::move(present));
    }
    bool HasHandler(const QString& scheme) const override { return present_.contains(scheme); }

private:
    QStringList present_;
};

// Takes the place of the applications the system starts for some schemes while it exists and
// records what they were asked to open. Schemes without a handler fail to open on the offscreen
// platform.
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
