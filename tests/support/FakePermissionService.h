#pragma once

#include <QCoroFuture>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QPromise>
#include <optional>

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

    // The next status query, or the next request, waits (after being
    // recorded) until Release: a test can act while the caller awaits it.
    bool HoldNextCheck = false;
    bool HoldNextRequest = false;

    void Release() {
        if (gate_) gate_->finish();
    }
    bool IsHolding() const { return gate_.has_value() && !gate_->future().isFinished(); }

    QCoro::Task<toolkit::PermissionStatus> CheckPermissionStatusAsync(toolkit::Permission permission) override {
        if (HoldNextCheck) {
            HoldNextCheck = false;
            QFuture<void> released = Hold();
            co_await released;
        }
        co_return Statuses.value(permission, toolkit::PermissionStatus::Unknown);
    }

    QCoro::Task<QMap<toolkit::Permission, toolkit::PermissionStatus>> RequestPermissionsAsync(
        QList<toolkit::Permission> permissions) override {
        Requests.append(permissions);
        if (HoldNextRequest) {
            HoldNextRequest = false;
            QFuture<void> released = Hold();
            co_await released;
        }
        QMap<toolkit::Permission, toolkit::PermissionStatus> answers;
        for (auto permission : permissions)
            answers.insert(permission, RequestAnswers.value(
                                           permission, Statuses.value(permission, toolkit::PermissionStatus::Unknown)));
        co_return answers;
    }

private:
    QFuture<void> Hold() {
        gate_.emplace();
        gate_->start();
        return gate_->future();
    }

    std::optional<QPromise<void>> gate_;
};

}  // namespace testsupport
