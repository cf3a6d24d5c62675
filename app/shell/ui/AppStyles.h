#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <utility>
#include <vector>

#include "app/shell/ThemeMetrics.h"
#include "toolkit/ui/ResourceDictionary.h"

namespace brevinkart {

// The application-wide styles and the two converters that the pages, views and cells look up by
// key in the application's resources.
//
// A style names the element type it is written for by its C++ class (StyleTargets) and sets
// properties of the controls library's elements: its text label (a Label with a
// `backgroundColor`), its stack and grid panels (a Pane and a Frame, with `backgroundColor` and
// the four paddings), its button (`textColor`, `backgroundColor`, `borderWidth`), its busy
// indicator (`color`), list view and scroll view (`backgroundColor`). Applying a style to an
// element without one of its properties fails naming the property.
class AppStyles {
public:
    AppStyles() = delete;

    // The element types of the styles.
    struct Targets {
        static constexpr const char* TextLabel = "QQuickLabel";
        static constexpr const char* StackLayout = "QQuickPane";
        static constexpr const char* GridLayout = "QQuickFrame";
        static constexpr const char* Button = "QQuickButton";
        static constexpr const char* Page = "toolkit::ui::ContentPage";
        static constexpr const char* BusyIndicator = "QQuickBusyIndicator";
        static constexpr const char* ListView = "QQuickListView";
        static constexpr const char* ScrollView = "QQuickScrollView";
    };

    // Fills `resources` with the 53 entries in order: `resource01` (the not-empty-to-flag
    // converter) under AppResource01, `resource02` (the price converter) under AppResource02,
    // the implicit page style, then AppStyle04 to AppStyle53. After them come the role keys,
    // each the same style object as its numbered entry, and last the named styles of the product
    // pages (ProductBusyIndicatorStyle, ProductCardScrollStyle) and of the loyalty card tiles
    // (CardTileStyle, DarkCardTileStyle, CardTileTitleStyle, CardTileCaptionStyle,
    // CardTileValueStyle). The dictionary owns the converters from then on. Null converters are
    // refused with std::invalid_argument.
    static void BuildViewTree(toolkit::ui::ResourceDictionary& resources, QObject* resource01, QObject* resource02);

    // The role keys pages use and the numbered entry each stands for ("ListTextStyle" ->
    // "AppStyle15"), in the order they are added.
    static const std::vector<std::pair<QString, QString>>& RoleKeys();

    // A font of the theme as a QFont (named sizes through the toolkit's size table).
    static QFont ToFont(const ThemeFont& font);
    // A font text ("Bold,16": attributes and size in points; "Small": a named size) as a QFont.
    // Anything else throws std::invalid_argument naming the text.
    static QFont FontFromText(const QString& text);

    // The literal font texts A to F and the size text S of the styles.
    struct FontTexts {
        static inline const QString A = QStringLiteral("Light,15");
        static inline const QString B = QStringLiteral("Bold,22");
        static inline const QString C = QStringLiteral("Bold,30");
        static inline const QString D = QStringLiteral("Bold,17");
        static inline const QString E = QStringLiteral("Italic,13");
        static inline const QString F = QStringLiteral("Light,13");
        static inline const QString S = QStringLiteral("Micro");
    };
};

}  // namespace brevinkart
