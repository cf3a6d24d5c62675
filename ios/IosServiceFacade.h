#pragma once

#include <QString>
#include <QUrl>
#include <memory>

#include "app/shell/UriOpener.h"
#include "core/services/PhoneDialer.h"
#include "ios/SchemeHandlers.h"

namespace brevinkart::ios {

// Telephone calls and mail through the system's handlers for tel: and mailto: addresses. Where
// `handlers` know no application for the scheme (or it does not take the address), the number or
// address is shown with a copy button. Numbers and addresses are never logged.
class IosServiceFacade final : public PhoneDialer {
public:
    explicit IosServiceFacade(std::shared_ptr<const SchemeHandlers> handlers = SchemeHandlers::Platform());

    // The tel: address of a number: only digits, '+', '*' and '#' are kept ('#' encoded), so no
    // input can add anything to the address. Empty when no such character is left.
    static QUrl DialAddress(const QString& number);
    // The mailto: address for one recipient and a subject, both percent-encoded.
    static QUrl MailAddress(const QString& recipient, const QString& subject);

    // Calls the number; an empty number (or one without a digit) does nothing.
    void Dial(const QString& number);
    // Opens a mail to `recipient` with `subject`; an empty recipient does nothing.
    void SendMail(const QString& recipient, const QString& subject);

    void DialNumber(const QString& number) override { Dial(number); }

private:
    std::shared_ptr<const SchemeHandlers> handlers_;
};

// Opens addresses with the system's handlers. A tel: or mailto: address that nothing opens is
// offered for copying, as the dialler and the mail composer do.
class IosUriOpener final : public UriOpener {
public:
    explicit IosUriOpener(std::shared_ptr<const SchemeHandlers> handlers = SchemeHandlers::Platform());

    void OpenUri(const QUrl& uri) override;

private:
    std::shared_ptr<const SchemeHandlers> handlers_;
};

}  // namespace brevinkart::ios
