/*
 * Checks the style dictionary that AppStyles::BuildViewTree fills against tables written out by
 * hand. One table gives the target and setters of the numbered entries, a second maps role keys to
 * those numbers, and ExpectStyle compares a dictionary entry with its expected row. The fixture
 * builds the dictionary before the test body runs. Tests outside the fixture cover refused
 * converters and the conversion of fonts.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QStringList>
#include <map>
#include <stdexcept>
#include <vector>

#include "app/shell/ThemeColors.h"
#include "app/shell/ThemeMetrics.h"
#include "app/shell/ui/AppStyles.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/ResourceDictionary.h"
#include "toolkit/ui/Style.h"

using namespace brevinkart;
using toolkit::ui::ResourceDictionary;
using toolkit::ui::Style;

namespace {

using Setter = std::pair<QString, QVariant>;
using Setters = std::vector<Setter>;
using C = ThemeColors;
using M = ThemeMetrics;
using T = AppStyles::Targets;

const QColor kWhite("#FFFFFF");
const QColor kBlack("#000000");
const QColor kTransparent(0, 0, 0, 0);
const QColor kBlue("#60AFDC");
// The same colour as ThemeColor16, so some entries have equal setters: 11 and 16 both expect this
// colour with ThemeFont04.
const QColor kN1 = C::ThemeColor16;
const QColor kN3 = C::ThemeColor18;
const QColor kN4 = C::PageBackground;

// Expected fonts go through the conversions AppStyles itself offers, so the tables check which
// font an entry uses. FontTextsAndThemeFonts checks the conversions against plain numbers.
QFont F(const ThemeFont& font) { return AppStyles::ToFont(font); }
QFont Text(const QString& fontText) { return AppStyles::FontFromText(fontText); }

// The text colour of labels and the colour of busy indicators. Buttons name theirs `textColor`,
// see ButtonText.
Setter Color(const QColor& c) { return {QStringLiteral("color"), c}; }
Setter Font(const QFont& f) { return {QStringLiteral("font"), f}; }
Setter Back(const QColor& c) { return {QStringLiteral("backgroundColor"), c}; }
Setter ButtonText(const QColor& c) { return {QStringLiteral("textColor"), c}; }
// Takes a double, so Border(0) expects a stored 0.0: a border explicitly set to nothing, not a
// missing setter.
Setter Border(double w) { return {QStringLiteral("borderWidth"), w}; }
// The order is left, top, right, bottom: Pad(0, 15, 10, 15) of entry 4 means nothing on the left,
// 10 on the right and 15 above and below. Zero sides still yield a setter, so a padding counts as
// four setters.
Setters Pad(double l, double t, double r, double b) {
    return {{QStringLiteral("leftPadding"), l},
            {QStringLiteral("topPadding"), t},
            {QStringLiteral("rightPadding"), r},
            {QStringLiteral("bottomPadding"), b}};
}
// `a` is a copy, so the caller's list stays as it was. The order is kept because ExpectStyle
// compares by position: entry 6 expects the background first and then its four paddings, five
// setters in all.
Setters Join(Setters a, const Setters& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One row of the tables: the type name a style applies to and its setters in the order the style
// must hold them. `target` is a bare pointer, so the text it points to has to outlive the row.
struct Expected {
    const char* target;
    Setters setters;
};

// The styles as the running platform (iOS) sees them, by entry number.
std::map<int, Expected> ExpectedStyles() {
    // Fonts shared by several rows are built once: `a` serves entries 15 and 21, `d` serves 36, 39
    // and 40.
    const QFont a = Text(AppStyles::FontTexts::A);
    const QFont d = Text(AppStyles::FontTexts::D);
    QFont s;
    // Copies just the pixel size, so entry 30 expects an otherwise default font, whatever weight
    // or slant the font text itself would give.
    s.setPixelSize(Text(AppStyles::FontTexts::S).pixelSize());
    return {
        {4, {T::StackLayout, Pad(0, 15, 10, 15)}},
        {5, {T::StackLayout, {Back(C::ThemeColor15)}}},
        {6, {T::StackLayout, Join({Back(C::ThemeColor15)}, Pad(0, 20, 0, 0))}},
        {7, {T::StackLayout, Pad(0, 5, 0, 5)}},
        {8, {T::StackLayout, {Back(C::ThemeColor02)}}},
        {9, {T::TextLabel, {Color(C::ThemeColor09), Font(F(M::ThemeFont08))}}},
        {10, {T::TextLabel, {Color(C::ThemeColor09), Font(F(M::ThemeFont04))}}},
        {11, {T::TextLabel, {Color(kN1), Font(F(M::ThemeFont04))}}},
        {12, {T::TextLabel, {Color(C::ThemeColor05), Font(F(M::ThemeFont08))}}},
        {13, {T::TextLabel, {Color(kN1), Font(F(M::ThemeFont08))}}},
        {14, {T::TextLabel, {Color(C::ThemeColor05), Font(F(M::ThemeFont03))}}},
        {15, {T::TextLabel, {Color(C::ThemeColor16), Font(a)}}},
        {16, {T::TextLabel, {Color(C::ThemeColor16), Font(F(M::ThemeFont04))}}},
        {17, {T::TextLabel, {Color(C::ThemeColor16), Font(F(M::ThemeFont03))}}},
        {18, {T::TextLabel, {Color(C::ThemeColor17), Font(F(M::ThemeFont08))}}},
        {19, {T::TextLabel, {Color(C::ThemeColor17), Font(F(M::ThemeFont11))}}},
        {20, {T::TextLabel, {Color(C::ThemeColor01), Font(F(M::ThemeFont03))}}},
        {21, {T::TextLabel, {Color(C::ThemeColor01), Font(a)}}},
        {22, {T::TextLabel, {Color(C::ThemeColor15), Font(F(M::ThemeFont04)), Back(C::ThemeColor01)}}},
        {23, {T::TextLabel, {Color(C::ThemeColor15), Font(F(M::ThemeFont04)), Back(C::ThemeColor03)}}},
        {24, {T::GridLayout, Join({Back(kBlue)}, Pad(20, 20, 20, 20))}},
        {25, {T::BusyIndicator, {Color(kWhite)}}},
        {26, {T::Button, {ButtonText(kWhite), Back(kBlue)}}},
        {27, {T::Button, {ButtonText(kBlue), Back(kWhite)}}},
        {28, {T::Button, {Back(kTransparent), ButtonText(kBlue), Border(0)}}},
        {29, {T::Button, {Back(kTransparent), ButtonText(kWhite), Border(0)}}},
        {30, {T::TextLabel, {Color(kBlack), Font(s)}}},
        {31, {T::TextLabel, {Color(C::ThemeColor16), Font(F(M::ThemeFont11))}}},
        {32, {T::TextLabel, {Color(C::ThemeColor16), Font(Text(AppStyles::FontTexts::B))}}},
        {33, {T::TextLabel, {Color(C::ThemeColor01), Font(F(M::ThemeFont03))}}},
        {34, {T::TextLabel, {Color(QColor("#8B8B8B")), Font(F(M::ThemeFont11))}}},
        {35, {T::TextLabel, {Color(C::ThemeColor01), Font(F(M::ThemeFont02))}}},
        {36, {T::TextLabel, {Color(C::ThemeColor01), Font(d)}}},
        {37, {T::TextLabel, {Color(C::ThemeColor17), Font(Text(AppStyles::FontTexts::E))}}},
        {38, {T::TextLabel, {Color(C::ThemeColor16), Font(Text(AppStyles::FontTexts::F))}}},
        {39, {T::TextLabel, {Color(C::ThemeColor18), Font(d)}}},
        {40, {T::TextLabel, {Color(C::ThemeColor16), Font(d)}}},
        {41, {T::TextLabel, {Font(F(M::ThemeFont22)), Color(kN1)}}},
        {42, {T::TextLabel, {Font(F(M::ThemeFont08)), Color(QColor("#4F4F4F"))}}},
        {43, {T::TextLabel, {Font(F(M::ThemeFont25)), Color(C::ThemeColor16)}}},
        {44, {T::TextLabel, {Font(F(M::ThemeFont25)), Color(kN3)}}},
        {45, {T::TextLabel, {Font(F(M::ThemeFont23)), Color(C::ThemeColor16)}}},
        {46, {T::ListView, {Back(kN4)}}},
        {47, {T::TextLabel, {Font(F(M::ThemeFont25)), Color(kBlue)}}},
        {48, {T::TextLabel, {Font(F(M::ThemeFont08)), Color(kN1)}}},
        {49, {T::TextLabel, {Font(F(M::ThemeFont26)), Color(kN1)}}},
        {50, {T::TextLabel, {Font(F(M::ThemeFont16)), Color(kN1)}}},
        {51, {T::TextLabel, {Font(F(M::ThemeFont17)), Color(kN1)}}},
        {52, {T::TextLabel, {Font(F(M::ThemeFont18)), Color(C::ThemeColor16)}}},
        {53, {T::ScrollView, {Back(kN4)}}},
    };
}

// The role keys the pages use and the entry each stands for.
const std::vector<std::pair<const char*, int>> kRoleKeys{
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

// Pads to two decimal digits, so 4 gives AppStyle04 and 53 gives AppStyle53.
QString Numbered(int number) { return QStringLiteral("AppStyle%1").arg(number, 2, 10, QLatin1Char('0')); }

// Googletest creates a new fixture object for each test, so a test gets a freshly built dictionary
// and converters and cannot see what another one changed.
class AppStylesTest : public ::testing::Test {
protected:
    // The members declared further down are initialised before this body runs, so the dictionary
    // and both converters exist when they are passed on.
    AppStylesTest() { AppStyles::BuildViewTree(resources, converter1, converter2); }

    // Compares one dictionary entry with its row: target, number of setters, then name and value
    // by position. A style with the right setters in another order therefore fails.
    void ExpectStyle(const QString& key, const Expected& expected) {
        // Adds the key to failure messages, since the loops below call this from one line for many
        // keys.
        SCOPED_TRACE(key.toStdString());
        const Style& style = resources.GetStyle(key);
        EXPECT_EQ(style.TargetType(), QString::fromLatin1(expected.target));
        // Must be fatal: the loop indexes the style's setters up to the expected count. It leaves
        // this method only, so a calling loop goes on to its next key.
        ASSERT_EQ(style.Setters().size(), static_cast<qsizetype>(expected.setters.size()));
        for (size_t i = 0; i < expected.setters.size(); ++i) {
            EXPECT_EQ(style.Setters()[i].first, expected.setters[i].first) << "setter " << i;
            EXPECT_EQ(style.Setters()[i].second, expected.setters[i].second)
                << "setter " << i << " (" << expected.setters[i].first.toStdString() << ")";
        }
    }

    ResourceDictionary resources;
    // Not deleted here, because the dictionary becomes their parent and deletes them as its
    // children. EntriesComeInTableOrderWithTheConvertersFirst checks this for the first one.
    QObject* converter1 = new QObject;
    QObject* converter2 = new QObject;
};

TEST_F(AppStylesTest, EveryNumberedStyleHasItsTargetAndSetters) {
    for (const auto& [number, expected] : ExpectedStyles()) ExpectStyle(Numbered(number), expected);
}

TEST_F(AppStylesTest, EveryRoleKeyIsTheSameStyleAsItsEntry) {
    const auto expected = ExpectedStyles();
    for (const auto& [role, number] : kRoleKeys) {
        // The table holds bare role names, so "Name" becomes the key NameStyle.
        const QString key = QString::fromLatin1(role) + QStringLiteral("Style");
        // Compares addresses, not contents. Entries 20 and 33 have equal setters, for instance, so
        // a content check alone could not tell an alias to the wrong one from the right one.
        EXPECT_EQ(&resources.GetStyle(key), &resources.GetStyle(Numbered(number))) << role;
        ExpectStyle(key, expected.at(number));
    }
    // An alias added to AppStyles without a row in kRoleKeys makes the counts differ, so the table
    // has to grow with it.
    EXPECT_EQ(AppStyles::RoleKeys().size(), kRoleKeys.size());
}

TEST_F(AppStylesTest, EntriesComeInTableOrderWithTheConvertersFirst) {
    QStringList expected{QStringLiteral("AppResource01"), QStringLiteral("AppResource02")};
    // Numbering starts at 4. With the two converters in front, the 50 styles make a list of 52
    // keys.
    for (int number = 4; number <= 53; ++number) expected.append(Numbered(number));
    // Looks at the leading keys alone, so role keys and named styles may follow without breaking
    // this test.
    EXPECT_EQ(resources.Keys().mid(0, expected.size()), expected);
    EXPECT_EQ(resources.Get(QStringLiteral("AppResource01")).value<QObject*>(), converter1);
    EXPECT_EQ(resources.Get(QStringLiteral("AppResource02")).value<QObject*>(), converter2);
    EXPECT_EQ(converter1->parent(), &resources) << "the dictionary owns its converters";
}

TEST_F(AppStylesTest, TheProductPagesAndCardTilesHaveNamedStylesAfterTheRoleKeys) {
    QFont large;
    large.setPixelSize(22);
    large.setBold(true);
    QFont small;
    small.setPixelSize(14);
    // Copied before the bold flag is set, so `small` stays regular for the tile's value while the
    // caption uses the bold copy.
    QFont smallBold = small;
    smallBold.setBold(true);
    const Setters tilePadding = Pad(10, 20, 10, 20);
    const std::vector<std::pair<const char*, Expected>> styles{
        {"ProductBusyIndicatorStyle", {T::BusyIndicator, {Color(kBlue)}}},
        {"ProductCardScrollStyle", {T::ScrollView, {Back(kWhite)}}},
        {"CardTileStyle", {T::StackLayout, Join({Back(kBlue)}, tilePadding)}},
        {"DarkCardTileStyle", {T::StackLayout, Join({Back(QColor("#004D95"))}, tilePadding)}},
        {"CardTileTitleStyle", {T::TextLabel, {Color(kWhite), Font(large)}}},
        {"CardTileCaptionStyle", {T::TextLabel, {Color(kWhite), Font(smallBold)}}},
        {"CardTileValueStyle", {T::TextLabel, {Color(kWhite), Font(small)}}},
    };
    QStringList keys;
    for (const auto& [key, expected] : styles) {
        ExpectStyle(QString::fromLatin1(key), expected);
        keys.append(QString::fromLatin1(key));
    }
    // Compares the tail of the key list, here its last seven keys. A style added behind these
    // fails the test until it gets a row in `styles`, in the same order.
    EXPECT_EQ(resources.Keys().mid(resources.Keys().size() - keys.size()), keys);
}

TEST_F(AppStylesTest, TheImplicitStyleGivesContentPagesAWhiteBackground) {
    toolkit::ui::ContentPage page;
    // The lookup goes by the type of the object handed in, without a key. The null check that
    // follows is fatal because the style is dereferenced next.
    Style* style = resources.ImplicitStyleFor(page);
    ASSERT_NE(style, nullptr);
    style->applyTo(&page);
    EXPECT_EQ(page.BackgroundColor(), kWhite);
    QObject other;
    // A plain QObject is no content page, so the lookup must give null rather than some fallback
    // style.
    EXPECT_EQ(resources.ImplicitStyleFor(other), nullptr);
}

TEST_F(AppStylesTest, AMissingKeyIsAnErrorNamingIt) {
    // Two pages mean different entries by this name, so it has no alias.
    try {
        // A try block instead of EXPECT_THROW, because the message is checked too: it has to
        // contain the key that was asked for.
        resources.Get(QStringLiteral("PageHeadingStyle"));
        FAIL() << "an unknown key resolved";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("PageHeadingStyle"), std::string::npos);
    }
}

// Stands outside the fixture, whose constructor would already have filled a dictionary with valid
// converters.
TEST(AppStylesInput, NullConvertersAreRefused) {
    ResourceDictionary resources;
    QObject converter;
    EXPECT_THROW(AppStyles::BuildViewTree(resources, nullptr, &converter), std::invalid_argument);
    // The refusal must come before the first entry is added, so a failed call leaves no half-built
    // dictionary behind.
    EXPECT_TRUE(resources.Keys().isEmpty());
}

TEST(AppStylesFonts, FontTextsAndThemeFonts) {
    const QFont bold = AppStyles::FontFromText(QStringLiteral("Bold,17"));
    EXPECT_TRUE(bold.bold());
    EXPECT_EQ(bold.pixelSize(), 17);
    EXPECT_EQ(AppStyles::FontFromText(QStringLiteral("Light,15")).weight(), QFont::Light);
    EXPECT_TRUE(AppStyles::FontFromText(QStringLiteral("Italic,13")).italic());
    // A size name may stand alone and gives its own pixel size, whereas a style word such as Bold
    // needs a number after the comma.
    EXPECT_EQ(AppStyles::FontFromText(QStringLiteral("Micro")).pixelSize(), 12);
    // The refused forms include a style without a size, an unknown style word, a size that is no
    // number, a negative size and a third part.
    for (const char* bad : {"", "Bold", "Heavy,12", "Bold,x", "Bold,-3", "Bold,1,2"})
        EXPECT_THROW(AppStyles::FontFromText(QString::fromLatin1(bad)), std::invalid_argument) << bad;

    const QFont named = AppStyles::ToFont(ThemeFont::Named("Large", FontAttributes::Bold));
    EXPECT_EQ(named.pixelSize(), 22);
    EXPECT_TRUE(named.bold());
    // Points carry over to pixels one to one, with no scaling by screen density.
    EXPECT_EQ(AppStyles::ToFont(ThemeFont::Points(18)).pixelSize(), 18);
}

}  // namespace
