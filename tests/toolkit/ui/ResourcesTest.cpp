/*
 * Checks the lookup side of the UI toolkit: resources by key, styles and their setters, sizes and
 * layout options by name, and values by platform. What cannot be found or does not fit throws
 * instead of falling back to a default, and where the message is read it has to name the key or
 * property at fault. Resources are looked up from the page outwards to its container, and a
 * dictionary owns the objects added to it.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "tests/toolkit/ui/RecordingPage.h"
#include "toolkit/ui/NamedValues.h"
#include "toolkit/ui/NavigationPage.h"
#include "toolkit/ui/Platform.h"
#include "toolkit/ui/ResourceDictionary.h"
#include "toolkit/ui/Style.h"

namespace {

using toolkit::ui::ResourceDictionary;

TEST(ResourceDictionary, ALookUpOfAMissingKeyFailsNamingTheKey) {
    ResourceDictionary dictionary;
    dictionary.Add("Accent", QColor("#60AFDC"));
    EXPECT_EQ(dictionary.Get("Accent").value<QColor>(), QColor("#60AFDC"));
    try {
        dictionary.Get("AppStyle99");
        FAIL() << "a missing key must fail";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("'AppStyle99'"), std::string::npos) << error.what();
    }
    // The key exists but holds a colour, so the error is invalid_argument; out_of_range is kept
    // for a key that is missing.
    EXPECT_THROW(dictionary.GetStyle("Accent"), std::invalid_argument) << "a colour is not a style";
}

TEST(ResourceDictionary, APageLooksInItsOwnResourcesBeforeItsContainers) {
    auto log = std::make_shared<QStringList>();
    auto* page = new uitest::RecordingPage("list", log);
    toolkit::ui::NavigationPage navigation(page);
    navigation.Resources().Add("Converter", QStringLiteral("from the navigation page"));
    navigation.Resources().Add("Shared", QStringLiteral("shared"));
    page->Resources().Add("Converter", QStringLiteral("from the page"));

    // "Converter" is in both dictionaries and the page's own entry wins. "Shared" is found one
    // level out, and a key that is in neither throws.
    EXPECT_EQ(page->FindResource("Converter").toString(), "from the page");
    EXPECT_EQ(page->FindResource("Shared").toString(), "shared");
    EXPECT_THROW(page->FindResource("Nowhere"), std::out_of_range);
}

TEST(ResourceDictionary, ObjectsBelongToTheDictionaryAndStylesAreFoundByType) {
    QPointer<QObject> converter = new QObject;
    {
        ResourceDictionary dictionary;
        // The dictionary takes ownership here: the object has no parent, and the end of the block
        // deletes it, which turns the QPointer null.
        dictionary.Add("Converter", converter.data());
        auto* style = new toolkit::ui::Style("QQuickText");
        style->Set("color", QColor(Qt::red));
        dictionary.Add("Red", style);
        // GetStyle returns the very object that was added and not a copy, so the reference is good
        // only while the dictionary lives.
        EXPECT_EQ(&dictionary.GetStyle("Red"), style);
        EXPECT_EQ(dictionary.GetObject<QObject>("Converter"), converter);
    }
    EXPECT_TRUE(converter.isNull());
}

TEST(Style, RefusesAPropertyTheElementDoesNotHave) {
    toolkit::ui::Style style("QObject");
    // QObject has an objectName but no textColor. Plain setProperty would not fail on that: it
    // would add a dynamic property and change nothing visible, so the style has to check by
    // itself.
    style.Set("objectName", QStringLiteral("styled")).Set("textColor", QColor(Qt::red));
    QObject element;
    try {
        style.applyTo(&element);
        FAIL() << "an unknown property must fail";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("'textColor'"), std::string::npos) << error.what();
    }
    // Setters run in the order they were added and are not rolled back, so an element can be left
    // partly styled after the exception.
    EXPECT_EQ(element.objectName(), "styled") << "setters before the bad one are applied";
}

TEST(NamedValues, MapsNamesToSizesAndLayoutOptions) {
    using toolkit::ui::LayoutAlignment;
    EXPECT_DOUBLE_EQ(toolkit::ui::FontSize(toolkit::ui::NamedSizeFromName("Large")), 22);
    EXPECT_DOUBLE_EQ(toolkit::ui::FontSize(toolkit::ui::NamedSizeFromName("Micro")), 12);

    struct Case {
        const char* name;
        LayoutAlignment alignment;
        bool expands;
    };
    // The ending "AndExpand" sets the flag and the rest gives the alignment: "CenterAndExpand"
    // becomes Center with Expands true, plain "Start" becomes Start with false.
    for (const Case& c :
         {Case{"Start", LayoutAlignment::Start, false}, Case{"CenterAndExpand", LayoutAlignment::Center, true},
          Case{"End", LayoutAlignment::End, false}, Case{"FillAndExpand", LayoutAlignment::Fill, true}}) {
        const auto options = toolkit::ui::LayoutOptionsFromName(c.name);
        EXPECT_EQ(options.Alignment, c.alignment) << c.name;
        EXPECT_EQ(options.Expands, c.expands) << c.name;
    }
    // Names must match exactly, case included: "center" is refused although "CenterAndExpand" is
    // known, and an empty name gets no default.
    for (const char* unknown : {"Huge", "center", ""})
        EXPECT_THROW(toolkit::ui::LayoutOptionsFromName(unknown), std::invalid_argument) << unknown;
    EXPECT_THROW(toolkit::ui::NamedSizeFromName("Huge"), std::invalid_argument);
}

TEST(Platform, RunsAsIosAndPicksTheIosValue) {
    EXPECT_EQ(toolkit::ui::RuntimePlatformCode(), 1);
    EXPECT_EQ(toolkit::ui::PlatformName(toolkit::ui::RuntimePlatform()), "iOS");
    // The first argument is the iOS value, so 20 is picked from 20, 0 and 10.
    EXPECT_EQ(toolkit::ui::OnPlatform(20, 0, 10), 20);
    // The iOS value is an explicit nullopt and is returned as such; the blue given for another
    // platform must not stand in for it.
    const std::optional<QColor> unset =
        toolkit::ui::OnPlatform<std::optional<QColor>>(std::nullopt, std::nullopt, QColor(Qt::blue));
    EXPECT_FALSE(unset.has_value()) << "a value left out for iOS stays unset";
}

}  // namespace
