#pragma once

#include <QString>
#include <array>

#include "app/shell/PlatformTriple.h"

namespace brevinkart {

enum class FontAttributes { None, Bold, Italic };

// One font of the theme: the system font, either at a size in points or at a named size
// ("Default", "Micro", "Small", "Medium", "Large") that the platform maps to points. ForLabel
// asks for the size the platform gives that named size on text labels.
struct ThemeFont {
    double PointSize = 0;  // > 0: the size in points; 0: NamedSize applies
    QString NamedSize;
    bool ForLabel = false;
    FontAttributes Attributes = FontAttributes::None;

    static ThemeFont Points(double size, FontAttributes attributes = FontAttributes::None) {
        return {size, QString(), false, attributes};
    }
    static ThemeFont Named(const char* size, FontAttributes attributes = FontAttributes::None) {
        return {0, QString::fromLatin1(size), false, attributes};
    }
    static ThemeFont LabelSize(const char* size, FontAttributes attributes = FontAttributes::None) {
        return {0, QString::fromLatin1(size), true, attributes};
    }
    bool IsNamed() const { return PointSize <= 0; }

    friend bool operator==(const ThemeFont&, const ThemeFont&) = default;
};

// The theme's fonts, with sizes that differ by platform. Fonts table holds every per-platform
// triple in declared order; the ThemeFontNN fields are the values of the running platform. The
// comments give the role names the pages use for a font where it is certain.
class ThemeMetrics {
public:
    ThemeMetrics() = delete;

    using B = FontAttributes;
    static inline const std::array<PlatformTriple<ThemeFont>, 26> Fonts{{
        {ThemeFont::Points(30), ThemeFont::Points(30), ThemeFont::Points(50)},
        {ThemeFont::Named("Large", B::Bold), ThemeFont::Named("Large", B::Bold), ThemeFont::Named("Large", B::Bold)},
        {ThemeFont::Named("Large"), ThemeFont::Named("Large"), ThemeFont::Named("Large")},
        {ThemeFont::Named("Medium", B::Bold), ThemeFont::Named("Medium", B::Bold), ThemeFont::Named("Medium", B::Bold)},
        {ThemeFont::Named("Medium"), ThemeFont::Named("Medium"), ThemeFont::Named("Medium")},
        {ThemeFont::Points(16, B::Bold), ThemeFont::Points(16, B::Bold), ThemeFont::Points(26, B::Bold)},
        {ThemeFont::Points(14), ThemeFont::Points(14), ThemeFont::Points(24)},
        {ThemeFont::Named("Small"), ThemeFont::Named("Default"), ThemeFont::Named("Default")},
        {ThemeFont::Named("Small", B::Bold), ThemeFont::Named("Default", B::Bold),
         ThemeFont::Named("Default", B::Bold)},
        {ThemeFont::Named("Default", B::Italic), ThemeFont::Named("Default", B::Italic),
         ThemeFont::Named("Default", B::Italic)},
        {ThemeFont::Named("Small"), ThemeFont::Named("Small"), ThemeFont::Named("Small")},
        {ThemeFont::Named("Small", B::Italic), ThemeFont::Named("Small", B::Italic),
         ThemeFont::Named("Small", B::Italic)},
        {ThemeFont::Named("Micro"), ThemeFont::Named("Micro"), ThemeFont::Named("Micro")},
        {ThemeFont::Named("Micro", B::Italic), ThemeFont::Named("Micro", B::Italic),
         ThemeFont::Named("Micro", B::Italic)},
        {ThemeFont::Points(16), ThemeFont::Points(16), ThemeFont::Points(16)},
        {ThemeFont::Points(18), ThemeFont::Points(18), ThemeFont::Points(26)},
        {ThemeFont::Points(18), ThemeFont::Points(18), ThemeFont::Points(42)},
        {ThemeFont::Points(18), ThemeFont::Points(18), ThemeFont::Points(18)},
        {ThemeFont::Points(14, B::Bold), ThemeFont::Points(16, B::Bold), ThemeFont::Points(26, B::Bold)},
        {ThemeFont::Points(12), ThemeFont::Points(14), ThemeFont::Points(24)},
        {ThemeFont::Points(12), ThemeFont::Points(14), ThemeFont::Points(24)},
        {ThemeFont::LabelSize("Small", B::Bold), ThemeFont::LabelSize("Small", B::Bold),
         ThemeFont::Points(18, B::Bold)},
        {ThemeFont::Points(12), ThemeFont::Points(12), ThemeFont::Points(12)},
        {ThemeFont::Points(18), ThemeFont::Points(18), ThemeFont::Points(26)},
        {ThemeFont::LabelSize("Small"), ThemeFont::LabelSize("Medium"), ThemeFont::Points(24)},
        {ThemeFont::Named("Small", B::Bold), ThemeFont::Named("Medium", B::Bold), ThemeFont::Named("Medium", B::Bold)},
    }};

    static inline const ThemeFont ThemeFont01 = Fonts[0].Current();
    static inline const ThemeFont ThemeFont02 = Fonts[1].Current();
    // Role LargeFont: the large named size.
    static inline const ThemeFont ThemeFont03 = Fonts[2].Current();
    static inline const ThemeFont ThemeFont04 = Fonts[3].Current();
    static inline const ThemeFont ThemeFont05 = Fonts[4].Current();
    // Role BoldHeadingFont: bold 16 points (26 on Windows Phone); headings of store and
    // information pages.
    static inline const ThemeFont ThemeFont06 = Fonts[5].Current();
    static inline const ThemeFont ThemeFont07 = Fonts[6].Current();
    // Role BodyFont: the small named size on iOS; body texts.
    static inline const ThemeFont ThemeFont08 = Fonts[7].Current();
    static inline const ThemeFont ThemeFont09 = Fonts[8].Current();
    // Role ItalicFont: the default named size, italic.
    static inline const ThemeFont ThemeFont10 = Fonts[9].Current();
    static inline const ThemeFont ThemeFont11 = Fonts[10].Current();
    static inline const ThemeFont ThemeFont12 = Fonts[11].Current();
    static inline const ThemeFont ThemeFont13 = Fonts[12].Current();
    static inline const ThemeFont ThemeFont14 = Fonts[13].Current();
    static inline const ThemeFont ThemeFont15 = Fonts[14].Current();
    static inline const ThemeFont ThemeFont16 = Fonts[15].Current();
    static inline const ThemeFont ThemeFont17 = Fonts[16].Current();
    static inline const ThemeFont ThemeFont18 = Fonts[17].Current();
    static inline const ThemeFont ThemeFont19 = Fonts[18].Current();
    static inline const ThemeFont ThemeFont20 = Fonts[19].Current();
    static inline const ThemeFont ThemeFont21 = Fonts[20].Current();
    static inline const ThemeFont ThemeFont22 = Fonts[21].Current();
    static inline const ThemeFont ThemeFont23 = Fonts[22].Current();
    static inline const ThemeFont ThemeFont24 = Fonts[23].Current();
    static inline const ThemeFont ThemeFont25 = Fonts[24].Current();
    static inline const ThemeFont ThemeFont26 = Fonts[25].Current();
};

}  // namespace brevinkart
