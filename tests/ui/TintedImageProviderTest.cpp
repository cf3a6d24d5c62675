#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QUrl>

#include "toolkit/ui/TintedImageProvider.h"

namespace {

using toolkit::ui::TintedImageProvider;

// The part of a source after "image://tinted/", as the engine hands it to the provider.
QString IdOf(const QString& source) { return source.mid(QStringLiteral("image://tinted/").size()); }

// A line icon of the app drawn white: its shape stays (some pixels drawn, some clear), and
// every drawn pixel is white, whatever colour the file draws it in.
TEST(TintedImageProvider, DrawsAnIconInTheAskedColourKeepingItsShape) {
    TintedImageProvider provider;
    QSize size;
    const QImage image = provider.requestImage(
        IdOf(TintedImageProvider::Source(QUrl(QStringLiteral("qrc:/app/shell/icons/share.svg")), Qt::white)), &size,
        QSize(24, 24));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(size, QSize(24, 24));
    int drawn = 0, clear = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0) {
                ++clear;
                continue;
            }
            ++drawn;
            if (pixel.alpha() == 255) {
                EXPECT_EQ(pixel.rgb(), QColor(Qt::white).rgb()) << x << "," << y;
            }
        }
    EXPECT_GT(drawn, 20);
    EXPECT_GT(clear, 200);
}

// Only the app's own pictures are drawn: an address on the network, a file that is not there or
// a colour that is none give no picture (and fetch nothing).
TEST(TintedImageProvider, GivesNoPictureForWhatIsNotTheAppsOwn) {
    TintedImageProvider provider;
    const QString share = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("qrc:/app/shell/icons/share.svg")));
    const QString cases[] = {
        IdOf(TintedImageProvider::Source(QUrl(QStringLiteral("http://127.0.0.1:1/share.svg")), Qt::white)),
        IdOf(TintedImageProvider::Source(QUrl(QStringLiteral("qrc:/app/shell/icons/no-such-icon.svg")), Qt::white)),
        QStringLiteral("nocolour/") + share,
        share,
    };
    for (const QString& id : cases) {
        QSize size;
        EXPECT_TRUE(provider.requestImage(id, &size, QSize(24, 24)).isNull()) << id.toStdString();
    }
}

}  // namespace
