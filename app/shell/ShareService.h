#pragma once

#include <QCoroTask>
#include <QString>

namespace brevinkart {

// Hands a link to the platform's share facility, so the user can pass it on.
class ShareService {
public:
    virtual ~ShareService() = default;

    // Offers `link` with `message` and `title`. Completes once the link is handed over; a link
    // that cannot be handed over fails the task.
    virtual QCoro::Task<void> ShareLinkAsync(QString link, QString message, QString title) = 0;
};

}  // namespace brevinkart
