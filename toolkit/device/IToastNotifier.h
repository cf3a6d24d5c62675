#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>

#include "toolkit/device/ToastKind.h"

namespace toolkit {

// Shows short notices over the current screen.
class IToastNotifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~IToastNotifier() override = default;

    // Shows one toast for `durationSeconds`. Completes with true when the user
    // tapped it (only a clickable toast can be tapped), false when it went
    // away by itself. Fails with std::invalid_argument for a duration that is
    // not a positive number of seconds.
    virtual QCoro::Task<bool> Notify(ToastKind kind, QString title, QString text, double durationSeconds,
                                     QVariant context = {}, bool clickable = true) = 0;

Q_SIGNALS:
    // A clickable toast was tapped; carries the context it was shown with.
    void ToastClicked(const QVariant& context);
};

}  // namespace toolkit
