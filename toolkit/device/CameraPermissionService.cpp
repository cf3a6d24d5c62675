/*
 * Answers permission queries from a camera probe, without prompting anyone. Both public coroutines
 * go through StatusOf and finish without awaiting anything.
 */
#include "toolkit/device/CameraPermissionService.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <utility>

namespace toolkit {

CameraPermissionService::CameraPermissionService(std::function<bool()> hasCamera) : hasCamera_(std::move(hasCamera)) {}

bool CameraPermissionService::HasVideoInput() { return !QMediaDevices::videoInputs().isEmpty(); }

PermissionStatus CameraPermissionService::StatusOf(Permission permission) const {
    if (permission != Permission::Camera) return PermissionStatus::Unknown;
    // The probe runs on every query, so a camera plugged in later is noticed; an empty probe
    // function counts as no camera.
    return hasCamera_ && hasCamera_() ? PermissionStatus::Granted : PermissionStatus::Denied;
}

QCoro::Task<PermissionStatus> CameraPermissionService::CheckPermissionStatusAsync(Permission permission) {
    co_return StatusOf(permission);
}

QCoro::Task<QMap<Permission, PermissionStatus>> CameraPermissionService::RequestPermissionsAsync(
    QList<Permission> permissions) {
    QMap<Permission, PermissionStatus> answers;
    // The map is keyed by permission, so a duplicate in the list is queried again but leaves one
    // entry.
    for (Permission permission : permissions) answers.insert(permission, StatusOf(permission));
    co_return answers;
}

}  // namespace toolkit
