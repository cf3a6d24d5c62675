/*
 * Runs the life of one toast: Start arms a single-shot timer, and expiry, a tap or an outside
 * close all end in Finish, where the first to arrive decides the result that Finished carries.
 */
#include "toolkit/ui/toast/Toast.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace toolkit::ui {

Toast::Toast(ToastKind kind, QString title, QString text, double durationSeconds, QVariant context, bool clickable,
             QObject* parent)
    : QObject(parent),
      kind_(kind),
      title_(std::move(title)),
      text_(std::move(text)),
      durationSeconds_(durationSeconds),
      context_(std::move(context)),
      clickable_(clickable) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { Finish(false); });
}

QColor Toast::AccentColor() const {
    switch (kind_) {
        case ToastKind::Success:
            return {0x2B, 0x8A, 0x3E};
        case ToastKind::Warning:
            return {0xE8, 0x8B, 0x00};
        case ToastKind::Information:
            break;
    }
    // Information lands here, as would a kind without its own case; leaving out a default label
    // lets compilers warn about such a kind.
    return {0x1C, 0x6D, 0xD0};
}

QString Toast::Symbol() const {
    switch (kind_) {
        case ToastKind::Success:
            return QStringLiteral("\u2713");
        case ToastKind::Warning:
            return QStringLiteral("!");
        case ToastKind::Information:
            break;
    }
    return QStringLiteral("i");
}

void Toast::Start() {
    // QTimer counts in int milliseconds: a toast of more than 24 days stays until tapped or closed.
    const double ms = std::min(durationSeconds_ * 1000.0, static_cast<double>(std::numeric_limits<int>::max()));
    // Rounds to whole milliseconds: 4.5 s gives 4500, while 0.0004 s gives 0 and expires on the
    // next event loop pass.
    timer_.start(static_cast<int>(std::lround(ms)));
}

void Toast::Finish(bool tapped) {
    if (finished_) return;
    // Set before the signal, so a slot that calls Finish again stops at the guard.
    finished_ = true;
    timer_.stop();
    Q_EMIT Finished(tapped);
}

}  // namespace toolkit::ui
