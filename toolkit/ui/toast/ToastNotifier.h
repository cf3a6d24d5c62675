#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>

#include "toolkit/device/IToastNotifier.h"
#include "toolkit/ui/toast/Toast.h"

namespace toolkit::ui {

// The toasts on screen, newest first. A ToastOverlay in the window draws
// them and reports taps through Tap.
class ToastNotifier : public toolkit::IToastNotifier {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the notifier comes from the container")
    Q_PROPERTY(QList<QObject*> toasts READ ToastObjects NOTIFY ToastsChanged)

public:
    explicit ToastNotifier(QObject* parent = nullptr);
    // Toasts still on screen end as not tapped, so nobody waits forever.
    ~ToastNotifier() override;

    QCoro::Task<bool> Notify(ToastKind kind, QString title, QString text, double durationSeconds, QVariant context = {},
                             bool clickable = true) override;

    const QList<Toast*>& Toasts() const { return toasts_; }
    QList<QObject*> ToastObjects() const;

    // The user tapped `toast`: a clickable one closes and raises ToastClicked
    // with its context; any other tap changes nothing.
    void Tap(QObject* toast);
    Q_INVOKABLE void tap(QObject* toast) { Tap(toast); }

Q_SIGNALS:
    void ToastsChanged();

private:
    void Remove(Toast* toast);

    QList<Toast*> toasts_;
};

}  // namespace toolkit::ui
