#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>
#include <exception>
#include <memory>

#include "app/shell/UriOpener.h"

namespace testsupport {

// Records every address, in order, and opens nothing; fails with `Failure` (after recording)
// when set. `Journal` gets "OpenUri <address>" per call; point several fakes at one journal to see
// the order across them.
class RecordingUriOpener : public brevinkart::UriOpener {
public:
    QList<QUrl> Uris;
    std::exception_ptr Failure;
    std::shared_ptr<QStringList> Journal = std::make_shared<QStringList>();

    void OpenUri(const QUrl& uri) override {
        Uris.append(uri);
        Journal->append(QStringLiteral("OpenUri ") + uri.toString());
        if (Failure) std::rethrow_exception(Failure);
    }
};

}  // namespace testsupport
