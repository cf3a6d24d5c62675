#include "toolkit/ui/toast/ToastNotifier.h"

#include <QCoroSignal>
#include <cmath>
#include <stdexcept>

namespace toolkit::ui {

ToastNotifier::ToastNotifier(QObject* parent) : IToastNotifier(parent) {}

ToastNotifier::~ToastNotifier() {
    // The waiting Notify calls resume through a queued call on their toast,
    // so the toasts must outlive this notifier; each Notify deletes its own.
    const QList<Toast*> open = toasts_;
    toasts_.clear();
    for (Toast* toast : open) {
        toast->setParent(nullptr);
        toast->Finish(false);
    }
}

QCoro::Task<bool> ToastNotifier::Notify(ToastKind kind, QString title, QString text, double durationSeconds,
                                        QVariant context, bool clickable) {
    if (!std::isfinite(durationSeconds) || durationSeconds <= 0.0)
        throw std::invalid_argument("ToastNotifier::Notify: the duration must be a positive number of seconds");

    auto* toast =
        new Toast(kind, std::move(title), std::move(text), durationSeconds, std::move(context), clickable, this);
    connect(toast, &Toast::Finished, this, [this, toast](bool tapped) {
        if (tapped) Q_EMIT ToastClicked(toast->Context());
        Remove(toast);
    });
    toasts_.prepend(toast);
    Q_EMIT ToastsChanged();
    toast->Start();

    // qCoro resumes through a queued call on the toast: the toast has to live
    // until then, so it is deleted here and not when it leaves the screen.
    const bool tapped = co_await qCoro(toast, &Toast::Finished);
    toast->deleteLater();
    co_return tapped;
}

QList<QObject*> ToastNotifier::ToastObjects() const {
    QList<QObject*> objects;
    objects.reserve(toasts_.size());
    for (Toast* toast : toasts_) objects.append(toast);
    return objects;
}

void ToastNotifier::Tap(QObject* object) {
    auto* toast = qobject_cast<Toast*>(object);
    if (!toast || !toasts_.contains(toast) || !toast->IsClickable()) return;
    toast->Finish(true);
}

void ToastNotifier::Remove(Toast* toast) {
    if (toasts_.removeOne(toast)) Q_EMIT ToastsChanged();
}

}  // namespace toolkit::ui
