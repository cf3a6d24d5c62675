#include "toolkit/ui/TintedImageProvider.h"

#include <QColor>
#include <QImageReader>
#include <QPainter>
#include <QUrl>

namespace toolkit::ui {

namespace {

// Only pictures the app carries: an address from elsewhere is never fetched through here.
QString LocalPath(const QUrl& address) {
    if (address.scheme() == QLatin1String("qrc")) return QLatin1Char(':') + address.path();
    if (address.isLocalFile()) return address.toLocalFile();
    return {};
}

}  // namespace

TintedImageProvider::TintedImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QString TintedImageProvider::Source(const QUrl& address, const QColor& colour) {
    return QStringLiteral("image://%1/%2/%3")
        .arg(Id, colour.name(QColor::HexRgb).mid(1),
             QString::fromLatin1(QUrl::toPercentEncoding(address.toString())));
}

QImage TintedImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    const QColor colour(QLatin1Char('#') + id.left(slash));
    const QString path = slash < 0 ? QString() : LocalPath(QUrl(QUrl::fromPercentEncoding(id.mid(slash + 1).toLatin1())));
    if (!colour.isValid() || path.isEmpty()) return {};

    QImageReader reader(path);
    if (requestedSize.isValid()) reader.setScaledSize(requestedSize);
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    // Every drawn pixel takes the colour; how much of it is drawn (its alpha) stays.
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    painter.end();
    if (size) *size = image.size();
    return image;
}

}  // namespace toolkit::ui
