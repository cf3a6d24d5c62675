#pragma once

#include <QCoroTask>
#include <QList>
#include <QMap>

#include "toolkit/device/Permission.h"

namespace toolkit {

// Asks for and reports the device permissions.
class IPermissionService {
public:
    virtual ~IPermissionService() = default;

    virtual QCoro::Task<PermissionStatus> CheckPermissionStatusAsync(Permission permission) = 0;
    // Asks for each permission; answers with the status of every one asked.
    virtual QCoro::Task<QMap<Permission, PermissionStatus>> RequestPermissionsAsync(QList<Permission> permissions) = 0;
};

}  // namespace toolkit
