/*
 * Checks the shell's font, colour and icon tables through their public constants and, for the
 * icons, through the files behind them. The font and colour tests compare single entries with
 * literal values and pin which colour texts FromHex takes. The icon test walks IconFiles::Files
 * once, and each name has to be new, exist, load as SVG and leave ink on a transparent image. The
 * same loop draws the icons into one sheet, which is saved at the end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include "app/shell/IconFiles.h"
#include "app/shell/ThemeColors.h"
#include "app/shell/ThemeMetrics.h"
#include "tests/support/QmlHarness.h"

using namespace brevinkart;

TEST(ThemeMetrics, FontsTakeTheiOSValueOfTheirTriple) {
    EXPECT_EQ(ThemeMetrics::ThemeFont01.PointSize, 30);
    EXPECT_EQ(ThemeMetrics::ThemeFont17.PointSize, 18);
    EXPECT_EQ(ThemeMetrics::ThemeFont19.PointSize, 14);
    // The array counts from 0 and the names from 01, so Fonts[18] is the triple behind
    // ThemeFont19: 16 for Android, 14 in the current entry.
    EXPECT_EQ(ThemeMetrics::Fonts[18].Android.PointSize, 16);
    EXPECT_EQ(ThemeMetrics::ThemeFont19.Attributes, FontAttributes::Bold);
    EXPECT_TRUE(ThemeMetrics::ThemeFont08.IsNamed());
    EXPECT_EQ(ThemeMetrics::ThemeFont08.NamedSize, QStringLiteral("Small"));
    EXPECT_EQ(ThemeMetrics::Fonts[7].Android.NamedSize, QStringLiteral("Default"));
    EXPECT_TRUE(ThemeMetrics::ThemeFont22.ForLabel);
    EXPECT_EQ(ThemeMetrics::ThemeFont10.Attributes, FontAttributes::Italic);
}

TEST(ThemeColors, EntriesOfOneColourTextAreEqual) {
    EXPECT_EQ(ThemeColors::ThemeColor07, ThemeColors::ThemeColor15);
    EXPECT_EQ(ThemeColors::ThemeColor15, ThemeColors::ThemeColor24);
    EXPECT_EQ(ThemeColors::ThemeColor01, ThemeColors::ThemeColor23);
    EXPECT_EQ(ThemeColors::ThemeColor16, QColor(Qt::black));
    // 0x66 is 102 of 255, so this entry is black at 40 percent opacity.
    EXPECT_EQ(ThemeColors::ThemeColor25.alpha(), 0x66);
    EXPECT_EQ(ThemeColors::ThemeColor25.red(), 0);
}

TEST(ThemeColors, TheAppBlueIsThePalettesBlue) { EXPECT_EQ(ThemeColors::AppBlue, QColor(0x60, 0xAF, 0xDC)); }

TEST(ThemeColors, FromHexAcceptsTheThreeFormsOnly) {
    EXPECT_EQ(ThemeColors::FromHex(QStringLiteral("#1E5AA8")), QColor(0x1E, 0x5A, 0xA8));
    EXPECT_EQ(ThemeColors::FromHex(QStringLiteral("#fff")), QColor(Qt::white));
    // With eight digits the alpha comes first: 80 gives alpha 128 and FF0000 gives pure red.
    EXPECT_EQ(ThemeColors::FromHex(QStringLiteral("#80FF0000")), QColor(255, 0, 0, 128));
    for (const char* bad : {"", "1E5AA8", "#1E5AA", "#GGGGGG", "#1E5AA8FF00", "red"}) {
        EXPECT_THROW(ThemeColors::FromHex(QString::fromLatin1(bad)), std::invalid_argument) << bad;
    }
}

// Every icon name must resolve to a drawable file; the contact sheet of all of them lands in the
// screenshots folder for review.
TEST(IconFiles, EveryNameIsADistinctDrawableImage) {
    QSet<QString> names;
    const int columns = 12;
    const int cell = 48;
    // Rows are rounded up: 50 icons give (50 + 11) / 12 = 5 rows, where plain division would give
    // 4 and cut off the last two.
    QImage sheet(columns * cell, int((IconFiles::Files.size() + columns - 1) / columns) * cell, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int index = 0;
    for (const auto& triple : IconFiles::Files) {
        const QString name = triple.Current();
        EXPECT_FALSE(names.contains(name)) << name.toStdString() << " is used twice";
        names.insert(name);
        ASSERT_TRUE(QFile::exists(IconFiles::Path(name))) << name.toStdString();
        QSvgRenderer renderer(IconFiles::Path(name));
        ASSERT_TRUE(renderer.isValid()) << name.toStdString();

        QImage icon(cell - 8, cell - 8, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter iconPainter(&icon);
        renderer.render(&iconPainter);
        iconPainter.end();
        // Of 40 x 40 = 1600 pixels more than 20 must be non-transparent, since a valid SVG can
        // still draw nothing.
        int inked = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) inked += qAlpha(icon.pixel(x, y)) > 0;
        EXPECT_GT(inked, 20) << name.toStdString() << " draws nothing";
        // Icon 13 goes to column 1, row 1, thus to (52, 52); the offset of 4 centres 40 pixels in
        // a cell of 48.
        painter.drawImage((index % columns) * cell + 4, (index / columns) * cell + 4, icon);
        ++index;
    }
    painter.end();
    EXPECT_EQ(IconFiles::MenuIcon, IconFiles::Files[5].Current());
    EXPECT_EQ(IconFiles::StatusInStockIcon, IconFiles::Files[49].Current());
    EXPECT_EQ(IconFiles::Url(IconFiles::InfoIcon).toString(), QStringLiteral("qrc:/app/shell/icons/info.svg"));
    QDir().mkpath(testsupport::QmlHarness::ScreenshotFolder());
    sheet.save(testsupport::QmlHarness::ScreenshotFolder() + QStringLiteral("/icon-files.png"));
}
