#pragma once

#include <functional>

#include "toolkit/device/IPermissionService.h"

namespace toolkit {

// Permissions on a desktop system, where nobody is asked: the camera is
// granted when the machine has one and refused (Denied) when it has none.
// Permissions other than the camera are Unknown.
class CameraPermissionService : public IPermissionService {
public:
    explicit CameraPermissionService(std::function<bool()> hasCamera = HasVideoInput);

    QCoro::Task<PermissionStatus> CheckPermissionStatusAsync(Permission permission) override;
    QCoro::Task<QMap<Permission, PermissionStatus>> RequestPermissionsAsync(QList<Permission> permissions) override;

    // Whether the multimedia backend lists a video input.
    static bool HasVideoInput();

private:
    PermissionStatus StatusOf(Permission permission) const;

    std::function<bool()> hasCamera_;
};

}  // namespace toolkit
