#pragma once

#include <QList>
#include <QMap>

#include "toolkit/device/IPermissionService.h"

namespace testsupport {

// Permissions a test decides: `Statuses` answers status queries (Unknown
// when absent); a request answers from `RequestAnswers` when it has the
// permission, else from `Statuses`, and records what was asked.
class FakePermissionService : public toolkit::IPermissionService {
public:
    QMap<toolkit::Permission, toolkit::PermissionStatus> Statuses;
    QMap<toolkit::Permission, toolkit::PermissionStatus> RequestAnswers;
    QList<QList<toolkit::Permission>> Requests;

    QCoro::Task<toolkit::PermissionStatus> CheckPermissionStatusAsync(toolkit::Permission permission) override {
        co_return Statuses.value(permission, toolkit::PermissionStatus::Unknown);
    }

    QCoro::Task<QMap<toolkit::Permission, toolkit::PermissionStatus>> RequestPermissionsAsync(
        QList<toolkit::Permission> permissions) override {
        Requests.append(permissions);
        QMap<toolkit::Permission, toolkit::PermissionStatus> answers;
        for (auto permission : permissions)
            answers.insert(permission, RequestAnswers.value(
                                           permission, Statuses.value(permission, toolkit::PermissionStatus::Unknown)));
        co_return answers;
    }
};

}  // namespace testsupport
