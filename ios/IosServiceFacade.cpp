/*
 * Builds tel: and mailto: addresses and gives them to the shared scheme handlers, with a copy
 * offer as the way out when Open answers false. Dial and SendMail make the address from raw input
 * first, while OpenUri takes a finished one and picks the offer's title by its scheme. Both
 * constructors refuse a null handler pointer, so the methods use it unchecked.
 */
#include "ios/IosServiceFacade.h"

#include <QLoggingCategory>
#include <stdexcept>

#include "ios/CopyOffer.h"
#include "ios/PlatformTexts.h"

namespace brevinkart::ios {

namespace {
Q_LOGGING_CATEGORY(lcOutbound, "brevinkart.ios.outbound")

// The number or address an address stands for, decoded, as the customer would type it.
QString ShownText(const QUrl& address) { return address.path(QUrl::FullyDecoded); }

}  // namespace

IosServiceFacade::IosServiceFacade(std::shared_ptr<const SchemeHandlers> handlers) : handlers_(std::move(handlers)) {
    if (!handlers_) throw std::invalid_argument("IosServiceFacade needs the scheme handlers");
}

QUrl IosServiceFacade::DialAddress(const QString& number) {
    QString kept;
    // Compares with '0' to '9' rather than asking for any Unicode digit, so digits of other
    // scripts are dropped. "08-123 45#" keeps "0812345#" and becomes "tel:0812345%23"; a bare '#'
    // would start a fragment and be cut from the number.
    for (const QChar c : number)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('*') ||
            c == QLatin1Char('#'))
            kept.append(c);
    if (kept.isEmpty()) return {};
    return QUrl::fromEncoded("tel:" + QUrl::toPercentEncoding(kept, "+*"), QUrl::StrictMode);
}

QUrl IosServiceFacade::MailAddress(const QString& recipient, const QString& subject) {
    // '@' and '+' belong to addresses; everything else that could end the address or start a
    // parameter ('?', '&', '#', ',') is encoded.
    QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(recipient.trimmed(), "@+");
    // An empty subject adds no parameter at all. "Order 7 & 8" becomes
    // "?subject=Order%207%20%26%208", so its '&' cannot begin a second parameter.
    if (!subject.isEmpty()) encoded += "?subject=" + QUrl::toPercentEncoding(subject);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

void IosServiceFacade::Dial(const QString& number) {
    const QUrl address = DialAddress(number);
    if (address.isEmpty()) return;
    // Shows the filtered number, not the raw input, with "%23" turned back into '#'.
    if (!handlers_->Open(address)) OfferCopy(CurrentPlatformTexts().Telephone, ShownText(address));
}

void IosServiceFacade::SendMail(const QString& recipient, const QString& subject) {
    if (recipient.trimmed().isEmpty()) return;
    if (!handlers_->Open(MailAddress(recipient, subject))) OfferCopy(CurrentPlatformTexts().Mail, recipient.trimmed());
}

IosUriOpener::IosUriOpener(std::shared_ptr<const SchemeHandlers> handlers) : handlers_(std::move(handlers)) {
    if (!handlers_) throw std::invalid_argument("IosUriOpener needs the scheme handlers");
}

void IosUriOpener::OpenUri(const QUrl& uri) {
    if (handlers_->Open(uri)) return;
    // The path of a mailto: address ends before '?', so the copy offer shows the recipient without
    // the subject. For other schemes the warning names the scheme and leaves the address out of
    // the log.
    const QString scheme = uri.scheme().toLower();
    if (scheme == QLatin1String("tel"))
        OfferCopy(CurrentPlatformTexts().Telephone, ShownText(uri));
    else if (scheme == QLatin1String("mailto"))
        OfferCopy(CurrentPlatformTexts().Mail, ShownText(uri));
    else
        qCWarning(lcOutbound) << "No application opens addresses of the scheme" << scheme;
}

}  // namespace brevinkart::ios
