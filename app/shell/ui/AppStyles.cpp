/*
 * Builds the application's resource dictionary: two converters, an implicit page style, styles
 * keyed by number, role names resolved from those keys, and a few product and card styles with
 * names of their own. BuildViewTree turns theme values and font texts into QFont and QColor
 * values, assembles each style through Builder, and only then starts filling the dictionary. The
 * numbered styles have to be added before the roles, because each role is looked up by its
 * numbered key. RoleKeys and BuildViewTree therefore depend on the same key format.
 */
#include "app/shell/ui/AppStyles.h"

#include <QColor>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "app/shell/ThemeColors.h"
#include "toolkit/ui/NamedValues.h"
#include "toolkit/ui/Platform.h"
#include "toolkit/ui/Style.h"

namespace brevinkart {

namespace {

using toolkit::ui::OnPlatform;
using toolkit::ui::Style;
using Targets = AppStyles::Targets;
using Texts = AppStyles::FontTexts;

// The toolkit's named colours the styles use: N1 black, N3 red, N4 the page background.
const QColor kNamedN1 = ThemeColors::ThemeColor16;
// The palette members are inline variables defined earlier in this translation unit through the
// header, so they are initialized before these copies are made.
const QColor kNamedN3 = ThemeColors::ThemeColor18;
const QColor kNamedN4 = ThemeColors::PageBackground;
const QColor kWhite = QColor(Qt::white);
const QColor kBlack = QColor(Qt::black);
const QColor kTransparent = QColor(0, 0, 0, 0);
// Spelled out here and not read from ThemeColors::AppBlue, so a change to that constant does not
// reach the styles below.
const QColor kBlue = QColor(QStringLiteral("#60AFDC"));
const QColor kDarkBlue = QColor(QStringLiteral("#004D95"));
const QColor kGrey8B = QColor(QStringLiteral("#8B8B8B"));
// Equal to the palette text HexD but independent of it: changing ThemeColor05 alters AppStyle12
// and AppStyle14, not AppStyle42.
const QColor kGrey4F = QColor(QStringLiteral("#4F4F4F"));

// The brace lists in the table follow this field order, so {0, 15, 10, 15} means nothing on the
// left, 15 on top, 10 on the right and 15 below.
struct Padding {
    double Left, Top, Right, Bottom;
};

// One style under construction; setters are added in the order of the table.
class Builder {
public:
    // Allocates the style at once and never deletes it. Take hands out the raw pointer without
    // clearing it, so a builder is meant for one Take, whose caller is then responsible for the
    // style.
    Builder(const char* target) : style_(new Style(QString::fromLatin1(target))) {}

    Builder& Background(const QColor& color) { return Set("backgroundColor", color); }
    // An empty value leaves backgroundColor out of the style altogether, which differs from
    // setting a transparent colour. AppStyle04 relies on this.
    Builder& Background(const std::optional<QColor>& color) { return color ? Background(*color) : *this; }
    Builder& TextColor(const QColor& color) { return Set("color", color); }
    // Buttons take their text colour through "textColor", labels through "color"; the setter has
    // to match the property of the target.
    Builder& ButtonTextColor(const QColor& color) { return Set("textColor", color); }
    Builder& BorderWidth(double width) { return Set("borderWidth", width); }
    Builder& Font(const QFont& font) { return Set("font", font); }
    Builder& Font(const ThemeFont& font) { return Font(AppStyles::ToFont(font)); }
    Builder& Color(const QColor& color) { return Set("color", color); }
    Builder& Pad(const Padding& padding) {
        Set("leftPadding", padding.Left);
        Set("topPadding", padding.Top);
        Set("rightPadding", padding.Right);
        return Set("bottomPadding", padding.Bottom);
    }
    Style* Take() { return style_; }

private:
    Builder& Set(const char* property, const QVariant& value) {
        style_->Set(QString::fromLatin1(property), value);
        return *this;
    }
    Style* style_;
};

Style* Label(const QColor& color, const QFont& font) {
    return Builder(Targets::TextLabel).TextColor(color).Font(font).Take();
}
Style* Label(const QColor& color, const ThemeFont& font) { return Label(color, AppStyles::ToFont(font)); }
// The styles whose table lists the font before the text colour.
Style* LabelFontFirst(const ThemeFont& font, const QColor& color) {
    return Builder(Targets::TextLabel).Font(font).TextColor(color).Take();
}
// All three fonts are built before OnPlatform picks one, so a malformed iOS text throws on the
// other platforms too.
QFont PerPlatform(const QString& iOS, const ThemeFont& android, const ThemeFont& winPhone) {
    return OnPlatform(AppStyles::FontFromText(iOS), AppStyles::ToFont(android), AppStyles::ToFont(winPhone));
}

}  // namespace

QFont AppStyles::ToFont(const ThemeFont& font) {
    QFont result;
    // A named size is looked up in the toolkit, while an explicit one is used as it is: Points(16,
    // Bold) becomes a bold font with a pixel size of 16.
    const double size =
        font.IsNamed() ? toolkit::ui::FontSize(toolkit::ui::NamedSizeFromName(font.NamedSize)) : font.PointSize;
    result.setPixelSize(qRound(size));
    result.setBold(font.Attributes == FontAttributes::Bold);
    result.setItalic(font.Attributes == FontAttributes::Italic);
    return result;
}

// Accepts either a named size such as "Large" or an attribute and a size such as "Bold,18", which
// gives a bold font of 18 pixels. Three or more parts are refused.
QFont AppStyles::FontFromText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    QFont result;
    bool ok = true;
    if (parts.size() == 1) {
        try {
            result.setPixelSize(qRound(toolkit::ui::FontSize(toolkit::ui::NamedSizeFromName(parts[0]))));
        } catch (const std::invalid_argument&) {
            // The lookup's exception is swallowed here so that the throw at the end can report the
            // complete text in one uniform message.
            ok = false;
        }
    } else if (parts.size() == 2) {
        const double size = parts[1].toDouble(&ok);
        const QString attributes = parts[0];
        ok = ok && size > 0;
        // The comparison is exact, including case: "bold,18" matches no branch and is refused.
        // "Regular" is accepted and changes nothing.
        if (attributes == QLatin1String("Bold"))
            result.setBold(true);
        else if (attributes == QLatin1String("Italic"))
            result.setItalic(true);
        else if (attributes == QLatin1String("Light"))
            result.setWeight(QFont::Light);
        else if (attributes != QLatin1String("Regular"))
            ok = false;
        // Set only for a valid size, since QFont warns about pixel sizes that are not positive.
        if (ok) result.setPixelSize(qRound(size));
    } else {
        ok = false;
    }
    if (!ok) throw std::invalid_argument("not a font text: '" + text.toStdString() + "'");
    return result;
}

void AppStyles::BuildViewTree(toolkit::ui::ResourceDictionary& resources, QObject* resource01, QObject* resource02) {
    // Tested before anything is allocated or added, so a missing converter leaves the dictionary
    // untouched.
    if (!resource01 || !resource02) throw std::invalid_argument("the application resources need both converters");
    using M = ThemeMetrics;
    using C = ThemeColors;

    // Every value first, fonts converted once here; the dictionary is filled afterwards.
    const QFont fontA = FontFromText(Texts::A);
    const QFont fontD = FontFromText(Texts::D);
    // Takes only the pixel size from text S; a weight or slant given there is dropped.
    QFont sizeS;
    sizeS.setPixelSize(FontFromText(Texts::S).pixelSize());

    // Collects the numbered styles until the table is complete. A font text in the table that
    // fails to parse therefore throws before the first Add.
    std::vector<std::pair<QString, Style*>> styles;
    // Pads the number to two digits, so 4 becomes "AppStyle04". RoleKeys formats its numbers the
    // same way, and the two must stay in step or the role lookups miss.
    auto keyed = [&](int number, Style* style) {
        styles.emplace_back(QStringLiteral("AppStyle%1").arg(number, 2, 10, QLatin1Char('0')), style);
    };
    Style* implicitPage = Builder(Targets::Page).Background(kWhite).Take();

    // The background is set on Windows Phone only. The template argument is spelled out because
    // std::nullopt and QColor would not deduce to one common type.
    keyed(4, Builder(Targets::StackLayout)
                 .Background(OnPlatform<std::optional<QColor>>(std::nullopt, std::nullopt, C::ThemeColor15))
                 .Pad({0, 15, 10, 15})
                 .Take());
    keyed(5, Builder(Targets::StackLayout).Background(C::ThemeColor15).Take());
    keyed(6, Builder(Targets::StackLayout)
                 .Background(C::ThemeColor15)
                 .Pad(OnPlatform(Padding{0, 20, 0, 0}, Padding{0, 0, 0, 0}, Padding{10, 0, 0, 0}))
                 .Take());
    keyed(7, Builder(Targets::StackLayout)
                 .Pad(OnPlatform(Padding{0, 5, 0, 5}, Padding{5, 5, 5, 5}, Padding{0, 5, 5, 5}))
                 .Take());
    keyed(8, Builder(Targets::StackLayout).Background(C::ThemeColor02).Take());
    keyed(9, Label(C::ThemeColor09, M::ThemeFont08));
    keyed(10, Label(C::ThemeColor09, M::ThemeFont04));
    keyed(11, Label(kNamedN1, M::ThemeFont04));
    keyed(12, Label(C::ThemeColor05, M::ThemeFont08));
    keyed(13, Label(kNamedN1, M::ThemeFont08));
    keyed(14, Label(C::ThemeColor05, M::ThemeFont03));
    // Fonts counts from zero, so Fonts[7] is the row behind ThemeFont08. Its Android and Windows
    // Phone values are kept, and text A replaces the iOS one.
    keyed(15, Label(C::ThemeColor16, OnPlatform(fontA, ToFont(M::Fonts[7].Android), ToFont(M::Fonts[7].WinPhone))));
    keyed(16, Label(C::ThemeColor16, M::ThemeFont04));
    keyed(17, Label(C::ThemeColor16, M::ThemeFont03));
    keyed(18, Label(C::ThemeColor17, M::ThemeFont08));
    keyed(19, Label(C::ThemeColor17, M::ThemeFont11));
    keyed(20, Label(C::ThemeColor01, M::ThemeFont03));
    keyed(21, Label(C::ThemeColor01, OnPlatform(fontA, ToFont(M::Fonts[7].Android), ToFont(M::Fonts[7].WinPhone))));
    keyed(
        22,
        Builder(Targets::TextLabel).TextColor(C::ThemeColor15).Font(M::ThemeFont04).Background(C::ThemeColor01).Take());
    keyed(
        23,
        Builder(Targets::TextLabel).TextColor(C::ThemeColor15).Font(M::ThemeFont04).Background(C::ThemeColor03).Take());
    keyed(24, Builder(Targets::GridLayout).Background(kBlue).Pad({20, 20, 20, 20}).Take());
    keyed(25, Builder(Targets::BusyIndicator).Color(kWhite).Take());
    keyed(26, Builder(Targets::Button).ButtonTextColor(kWhite).Background(kBlue).Take());
    keyed(27, Builder(Targets::Button).ButtonTextColor(kBlue).Background(kWhite).Take());
    // With no fill and no border only the text of the button shows; this style and the next differ
    // just in text colour.
    keyed(28, Builder(Targets::Button).Background(kTransparent).ButtonTextColor(kBlue).BorderWidth(0).Take());
    keyed(29, Builder(Targets::Button).Background(kTransparent).ButtonTextColor(kWhite).BorderWidth(0).Take());
    keyed(30, Builder(Targets::TextLabel).TextColor(kBlack).Font(sizeS).Take());
    keyed(31, Label(C::ThemeColor16, M::ThemeFont11));
    keyed(32,
          Label(C::ThemeColor16, OnPlatform(FontFromText(Texts::B), FontFromText(Texts::B), FontFromText(Texts::C))));
    keyed(33, Label(C::ThemeColor01, M::ThemeFont03));
    keyed(34, Label(kGrey8B, M::ThemeFont11));
    keyed(35, Label(C::ThemeColor01, M::ThemeFont02));
    // Mixes rows on purpose of size: Android gets bold Large from Fonts[1], Windows Phone the
    // smaller bold Medium from Fonts[3].
    keyed(36, Label(C::ThemeColor01, PerPlatform(Texts::D, M::Fonts[1].Android, M::Fonts[3].WinPhone)));
    keyed(37, Label(C::ThemeColor17, PerPlatform(Texts::E, M::Fonts[4].Android, M::Fonts[10].WinPhone)));
    keyed(38, Label(C::ThemeColor16, PerPlatform(Texts::F, M::Fonts[3].Android, M::Fonts[3].WinPhone)));
    // Uses text D on every platform, whereas AppStyle36 and AppStyle40 use it on iOS alone.
    keyed(39, Label(C::ThemeColor18, fontD));
    keyed(40, Label(C::ThemeColor16, PerPlatform(Texts::D, M::Fonts[1].Android, M::Fonts[3].WinPhone)));
    keyed(41, LabelFontFirst(M::ThemeFont22, kNamedN1));
    keyed(42, LabelFontFirst(M::ThemeFont08, kGrey4F));
    keyed(43, LabelFontFirst(M::ThemeFont25, C::ThemeColor16));
    keyed(44, LabelFontFirst(M::ThemeFont25, kNamedN3));
    keyed(45, LabelFontFirst(M::ThemeFont23, C::ThemeColor16));
    keyed(46, Builder(Targets::ListView).Background(kNamedN4).Take());
    keyed(47, LabelFontFirst(M::ThemeFont25, kBlue));
    keyed(48, LabelFontFirst(M::ThemeFont08, kNamedN1));
    keyed(49, LabelFontFirst(M::ThemeFont26, kNamedN1));
    keyed(50, LabelFontFirst(M::ThemeFont16, kNamedN1));
    keyed(51, LabelFontFirst(M::ThemeFont17, kNamedN1));
    keyed(52, LabelFontFirst(M::ThemeFont18, C::ThemeColor16));
    keyed(53, Builder(Targets::ScrollView).Background(kNamedN4).Take());

    resources.Add(QStringLiteral("AppResource01"), resource01);
    resources.Add(QStringLiteral("AppResource02"), resource02);
    resources.AddImplicitStyle(implicitPage);
    for (const auto& [key, style] : styles) resources.Add(key, style);
    // Each role receives what its numbered key holds, so editing AppStyle26 changes both
    // BlueButtonStyle and ActionButtonStyle. A role may only refer to a number built above.
    for (const auto& [role, key] : RoleKeys()) resources.Add(role, resources.Get(key));

    // The product pages: the busy indicator of a product that is loading, in the app's blue, and
    // the product overview, a white card.
    resources.Add(QStringLiteral("ProductBusyIndicatorStyle"), Builder(Targets::BusyIndicator).Color(kBlue).Take());
    resources.Add(QStringLiteral("ProductCardScrollStyle"), Builder(Targets::ScrollView).Background(kWhite).Take());

    // The loyalty card tiles: a customer's card light, a staff card dark, both with white texts.
    QFont large;
    // Only the size is copied from the parsed font; the weight is set separately on the fresh
    // QFont.
    large.setPixelSize(FontFromText(QStringLiteral("Large")).pixelSize());
    large.setBold(true);
    QFont small;
    small.setPixelSize(FontFromText(QStringLiteral("Small")).pixelSize());
    QFont smallBold = small;
    smallBold.setBold(true);
    resources.Add(QStringLiteral("CardTileStyle"),
                  Builder(Targets::StackLayout).Background(kBlue).Pad({10, 20, 10, 20}).Take());
    resources.Add(QStringLiteral("DarkCardTileStyle"),
                  Builder(Targets::StackLayout).Background(kDarkBlue).Pad({10, 20, 10, 20}).Take());
    resources.Add(QStringLiteral("CardTileTitleStyle"), Label(kWhite, large));
    resources.Add(QStringLiteral("CardTileCaptionStyle"), Label(kWhite, smallBold));
    resources.Add(QStringLiteral("CardTileValueStyle"), Label(kWhite, small));
}

// The list is built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const std::vector<std::pair<QString, QString>>& AppStyles::RoleKeys() {
    static const std::vector<std::pair<QString, QString>> roles = [] {
        // Role name (without its Style suffix) -> number of the entry it stands for.
        const std::vector<std::pair<const char*, int>> table{
            {"ContentBackground", 5},
            {"PanelLayout", 5},
            {"ReplyBox", 8},
            {"MessageText", 9},
            {"NoticeLabel", 9},
            {"DetailText", 12},
            {"FormLabel", 12},
            {"InfoHeading", 14},
            {"SwitchLabel", 14},
            {"ListText", 15},
            {"Name", 15},
            {"BodyText", 15},
            {"StoreTitleText", 17},
            {"EntryDate", 18},
            {"CaptionText", 18},
            {"ListValueText", 21},
            {"Value", 21},
            {"LinkText", 21},
            {"FirstBadgeText", 22},
            {"SecondBadgeText", 23},
            {"HeadingGrid", 24},
            {"BlueButton", 26},
            {"ActionButton", 26},
            {"WhiteButton", 27},
            {"FormButton", 28},
            {"FormHeading", 32},
            {"RowText", 36},
            {"SubtitleText", 37},
            {"CellSecondPriceText", 38},
            {"CellPriceText", 39},
            {"EntryTitle", 41},
            {"EntryBody", 42},
            {"SecondPriceText", 43},
            {"PriceText", 44},
            {"PriceNoteText", 45},
            {"StoreName", 47},
            {"StoreInfo", 48},
            {"StoreDistance", 49},
            {"GroupTitle", 10},
            {"SelectedRow", 11},
            {"Row", 13},
            {"GridCell", 31},
        };
        std::vector<std::pair<QString, QString>> result;
        // Turns {"BodyText", 15} into "BodyTextStyle" and "AppStyle15". Several roles may share a
        // number, but role names must differ because they become dictionary keys.
        for (const auto& [role, number] : table)
            result.emplace_back(QString::fromLatin1(role) + QStringLiteral("Style"),
                                QStringLiteral("AppStyle%1").arg(number, 2, 10, QLatin1Char('0')));
        return result;
    }();
    return roles;
}

}  // namespace brevinkart
