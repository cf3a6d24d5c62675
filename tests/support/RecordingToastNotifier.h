#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "toolkit/device/IToastNotifier.h"

namespace testsupport {

// A toast notifier that shows nothing and records every toast, for tests of
// code that reports through toasts. Notify completes at once with
// `TapResult` (false: the toast went away untapped); `Tap` plays a tap on a
// recorded toast.
class RecordingToastNotifier : public toolkit::IToastNotifier {
    Q_OBJECT

public:
    struct Record {
        toolkit::ToastKind Kind;
        QString Title;
        QString Text;
        double DurationSeconds;
        QVariant Context;
        bool Clickable;
    };

    using IToastNotifier::IToastNotifier;

    QCoro::Task<bool> Notify(toolkit::ToastKind kind, QString title, QString text, double durationSeconds,
                             QVariant context = {}, bool clickable = true) override;

    QList<Record> Toasts;
    bool TapResult = false;

    // Raises ToastClicked with the context of toast `index`, as a tap would.
    void Tap(int index);
};

}  // namespace testsupport
