/*
 * Keeps toasts in call order and replays taps on demand; the index given to `Tap` is the position
 * in `Toasts`.
 */
#include "tests/support/RecordingToastNotifier.h"

#include <stdexcept>

namespace testsupport {

QCoro::Task<bool> RecordingToastNotifier::Notify(toolkit::ToastKind kind, QString title, QString text,
                                                 double durationSeconds, QVariant context, bool clickable) {
    Toasts.append({kind, std::move(title), std::move(text), durationSeconds, std::move(context), clickable});
    co_return TapResult;
}

void RecordingToastNotifier::Tap(int index) {
    if (index < 0 || index >= Toasts.size()) throw std::out_of_range("RecordingToastNotifier::Tap: no such toast");
    // A toast recorded as not clickable ignores the tap silently, whereas an unknown index throws.
    if (Toasts[index].Clickable) Q_EMIT ToastClicked(Toasts[index].Context);
}

}  // namespace testsupport
