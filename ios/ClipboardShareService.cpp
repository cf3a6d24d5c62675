/*
 * Puts a link on the clipboard, then starts a toast without waiting for it.
 */
#include "ios/ClipboardShareService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <stdexcept>

#include "toolkit/async/FireAndForget.h"

namespace brevinkart::ios {

ClipboardShareService::ClipboardShareService(std::shared_ptr<toolkit::IToastNotifier> toasts)
    : toasts_(std::move(toasts)) {
    if (!toasts_) throw std::invalid_argument("ClipboardShareService needs a toast notifier");
}

QCoro::Task<void> ClipboardShareService::ShareLinkAsync(QString link, QString message, QString title) {
    // QGuiApplication::clipboard() needs a GUI application, so the instance's type is checked
    // first; otherwise the pointer stays null and the task fails below.
    QClipboard* clipboard =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard) throw std::logic_error("ClipboardShareService: there is no clipboard to put the link on");
    clipboard->setText(link);
    // The toast stays for its seconds; sharing is done once the link is on the clipboard.
    toolkit::FireAndForget(toasts_->Notify(toolkit::ToastKind::Information, title, message, ToastSeconds));
    // Makes the function a coroutine, so the exception above reaches whoever awaits the task.
    co_return;
}

}  // namespace brevinkart::ios
