/*
 * Converts a web address to an image provider URL and an id back to its address; both directions
 * share one encoding.
 */
#include "app/shell/CachedImageAddress.h"

#include <QByteArray>

namespace brevinkart {

namespace {
constexpr auto kEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
}

QUrl CachedImageSource(const QUrl& address) {
    if (address.isEmpty() || !address.isValid()) return {};
    const QByteArray id = address.toString(QUrl::FullyEncoded).toUtf8().toBase64(kEncoding);
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(kCachedImageProviderId), QLatin1String(id)));
}

QUrl CachedImageAddressOf(const QString& id) {
    // Without the abort option Qt skips invalid characters, and a foreign id could decode to some
    // unrelated address.
    const auto decoded =
        QByteArray::fromBase64Encoding(id.toLatin1(), kEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) return QUrl();
    return QUrl(QString::fromUtf8(*decoded), QUrl::StrictMode);
}

}  // namespace brevinkart
