/*
 * Hands an address to the system, or starts an alert that offers a text for copying.
 */
#include "ios/CopyOffer.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

#include "ios/PlatformTexts.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/Alerts.h"

namespace brevinkart::ios {

namespace {

// Takes its strings by value because the coroutine can go on after OfferCopy has returned and the
// references given to it are gone.
QCoro::Task<void> OfferCopyAsync(QString title, QString text) {
    toolkit::ui::AlertRequest request;
    request.Kind = toolkit::ui::AlertKind::Confirm;
    request.Title = std::move(title);
    // Copied, not moved: the text is needed again once the alert is answered.
    request.Message = text;
    request.Accept = CurrentPlatformTexts().Copy;
    request.Cancel = CurrentPlatformTexts().Close;
    const toolkit::ui::AlertAnswer answer = co_await toolkit::ui::CurrentAlertPresenter().Present(std::move(request));
    if (answer.Accepted) QGuiApplication::clipboard()->setText(text);
}

}  // namespace

bool OpenWithSystem(const QUrl& address) { return QDesktopServices::openUrl(address); }

void OfferCopy(const QString& title, const QString& text) { toolkit::FireAndForget(OfferCopyAsync(title, text)); }

}  // namespace brevinkart::ios
