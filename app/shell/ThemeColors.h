#pragma once

#include <QColor>
#include <QString>

#include "app/shell/PlatformTriple.h"
#include "core/services/ColorHelper.h"

namespace brevinkart {

// The colour palette. Nineteen entries are made from thirteen hexadecimal colour texts (entries
// sharing a text are equal), four copy named colours and two are chosen per platform. The
// comments give the role names the pages use for an entry where it is certain.
class ThemeColors {
public:
    ThemeColors() = delete;

    // The colour texts, "#RRGGBB" or "#AARRGGBB".
    static inline const QString HexA = QStringLiteral("#1E5AA8");    // brand blue
    static inline const QString HexB = QStringLiteral("#E8F1FB");    // pale blue
    static inline const QString HexC = QStringLiteral("#E4572E");    // signal orange
    static inline const QString HexD = QStringLiteral("#4F4F4F");    // dark grey text
    static inline const QString HexE = QStringLiteral("#FFFFFF");    // white
    static inline const QString HexF = QStringLiteral("#333333");    // near-black text
    static inline const QString HexG = QStringLiteral("#F2F2F2");    // light grey surface
    static inline const QString HexH = QStringLiteral("#D6D6D6");    // separator grey
    static inline const QString HexI = QStringLiteral("#8A8A8A");    // secondary grey
    static inline const QString HexJ = QStringLiteral("#2E8540");    // green
    static inline const QString HexK = QStringLiteral("#F0A30A");    // amber
    static inline const QString HexL = QStringLiteral("#C62828");    // red
    static inline const QString HexM = QStringLiteral("#66000000");  // 40 % black, for shading

    // Parses a colour text: "#RGB", "#RRGGBB" or "#AARRGGBB" (alpha first). Anything else throws
    // std::invalid_argument: these texts are constants, so a bad one is a programming error.
    static QColor FromHex(const QString& text);

    // The toolkit's page colour: the background every page base gives its page, and the third
    // platform's value of ThemeColor21 and ThemeColor22. Not a colour text of the palette:
    // ThemeColor15 (ContentBackground) is white too, but only because text E is.
    static inline const QColor PageBackground = QColor(Qt::white);

    // Role HeaderBand, RegionHeaderBackground: start page header band, first badge, region page header.
    static inline const QColor ThemeColor01 = FromHex(HexA);
    // Role ReplyBackground: background of reply boxes.
    static inline const QColor ThemeColor02 = FromHex(HexB);
    // Role SecondBadge: background of the second badge.
    static inline const QColor ThemeColor03 = FromHex(HexC);
    static inline const QColor ThemeColor04 = QColor(Qt::transparent);
    // Role DetailText: detail and information texts.
    static inline const QColor ThemeColor05 = FromHex(HexD);
    static inline const QColor ThemeColor06 = FromHex(HexE);
    // Role Color07: background of the menu part; a list cell.
    static inline const QColor ThemeColor07 = FromHex(HexE);
    static inline const QColor ThemeColor08 = FromHex(HexA);
    // Role MessageText: message texts.
    static inline const QColor ThemeColor09 = FromHex(HexF);
    static inline const QColor ThemeColor10 = FromHex(HexA);
    static inline const QColor ThemeColor11 = FromHex(HexG);
    static inline const QColor ThemeColor12 = FromHex(HexH);
    static inline const QColor ThemeColor13 = FromHex(HexI);
    static inline const QColor ThemeColor14 = FromHex(HexJ);
    // Role ContentBackground: content and page backgrounds, badge texts.
    static inline const QColor ThemeColor15 = FromHex(HexE);
    // Role StoreTitleText: black; also the entry text colour of the message form.
    static inline const QColor ThemeColor16 = QColor(Qt::black);
    // Text colour of the entry date style.
    static inline const QColor ThemeColor17 = QColor(Qt::gray);
    static inline const QColor ThemeColor18 = QColor(Qt::red);
    static inline const QColor ThemeColor19 = FromHex(HexK);
    static inline const QColor ThemeColor20 = FromHex(HexL);
    static inline const PlatformTriple<QColor> ThemeColor21Values{QColor(Qt::black), QColor(Qt::black), PageBackground};
    static inline const QColor ThemeColor21 = ThemeColor21Values.Current();
    static inline const PlatformTriple<QColor> ThemeColor22Values{QColor(Qt::gray), QColor(Qt::gray), PageBackground};
    static inline const QColor ThemeColor22 = ThemeColor22Values.Current();
    // Root page: background of the navigation bar.
    static inline const QColor ThemeColor23 = FromHex(HexA);
    // Root page: text colour of the navigation bar.
    static inline const QColor ThemeColor24 = FromHex(HexE);
    static inline const QColor ThemeColor25 = FromHex(HexM);

    // The application's blue #60AFDC (the palette's Blue): blue buttons, store names, the menu,
    // and the accent the application gives the toolkit's chrome.
    static inline const QColor AppBlue = ColorHelper::ToColor(ColorHelper::Blue);
};

}  // namespace brevinkart
