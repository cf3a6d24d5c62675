#pragma once

#include <memory>

#include "app/shell/ShareService.h"
#include "toolkit/device/IToastNotifier.h"

namespace brevinkart::ios {

// Shares a link the way this host can: there is no share sheet, so the link goes on the system
// clipboard and an information toast (the share's title and message) tells the user it is there.
// UI thread only; the toast is not awaited.
class ClipboardShareService final : public ShareService {
public:
    static constexpr double ToastSeconds = 3.0;

    // A null notifier is refused with std::invalid_argument.
    explicit ClipboardShareService(std::shared_ptr<toolkit::IToastNotifier> toasts);

    // Fails with std::logic_error when the application has no clipboard (no GUI application).
    QCoro::Task<void> ShareLinkAsync(QString link, QString message, QString title) override;

private:
    std::shared_ptr<toolkit::IToastNotifier> toasts_;
};

}  // namespace brevinkart::ios
