#pragma once

#include <QList>
#include <QString>
#include <exception>

#include "app/shell/ShareService.h"

namespace testsupport {

// Records every shared link, in order, and shares nothing; fails with `Failure` (after recording)
// when set.
class RecordingShareService : public brevinkart::ShareService {
public:
    struct Share {
        QString Link;
        QString Message;
        QString Title;
    };

    QList<Share> Shares;
    std::exception_ptr Failure;

    QCoro::Task<void> ShareLinkAsync(QString link, QString message, QString title) override {
        Shares.append({link, message, title});
        if (Failure) std::rethrow_exception(Failure);
        co_return;
    }
};

}  // namespace testsupport
