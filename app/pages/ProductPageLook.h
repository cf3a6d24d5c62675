#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QObject>
#include <QUrl>
#include <QVariant>

namespace brevinkart {

// The plain colours and pictures the product pages' view trees draw with (the page grey, lines,
// cards, badge backgrounds, arrows), so that no QML file holds a colour or file name of the
// theme: `ProductPageLook.cardColor`. What styles a control (the busy indicator, the overview's
// scroll view) is an application style instead.
class ProductPageLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The page behind the cards, and the 10-point bars between them.
    Q_PROPERTY(QColor pageGrey READ PageGrey CONSTANT)
    // The 1-point lines between sections.
    Q_PROPERTY(QColor lineGrey READ LineGrey CONSTANT)
    // The cards' background, and the overview's page colour.
    Q_PROPERTY(QColor cardColor READ CardColor CONSTANT)
    Q_PROPERTY(QColor firstBadgeColor READ FirstBadgeColor CONSTANT)
    Q_PROPERTY(QColor secondBadgeColor READ SecondBadgeColor CONSTANT)
    // The arrow of the description's header row while the description is collapsed.
    Q_PROPERTY(QUrl collapsedArrow READ CollapsedArrow CONSTANT)
    // The same arrow while the description is expanded.
    Q_PROPERTY(QUrl expandedArrow READ ExpandedArrow CONSTANT)
    // The chevron of the section link rows.
    Q_PROPERTY(QUrl chevron READ Chevron CONSTANT)

    // What the product page's texts and controls take from the application's named styles
    // (BodyTextStyle, LinkTextStyle, PriceTextStyle, SecondPriceTextStyle, PriceNoteTextStyle,
    // FirstBadgeTextStyle, SecondBadgeTextStyle, ActionButtonStyle, ProductBusyIndicatorStyle):
    // the values applying the style would leave, read from the running application's style when
    // an element is made. Bound while the element is made, a text is laid out once in its style,
    // not first plainly and then again after a script has styled it. The bold fonts are the
    // style's font made bold. A style or value that is not there is a QML error naming it.
    Q_PROPERTY(QColor bodyTextColor READ BodyTextColor CONSTANT)
    Q_PROPERTY(QFont bodyTextFont READ BodyTextFont CONSTANT)
    Q_PROPERTY(QFont boldBodyTextFont READ BoldBodyTextFont CONSTANT)
    Q_PROPERTY(QColor linkTextColor READ LinkTextColor CONSTANT)
    Q_PROPERTY(QFont linkTextFont READ LinkTextFont CONSTANT)
    Q_PROPERTY(QFont boldLinkTextFont READ BoldLinkTextFont CONSTANT)
    Q_PROPERTY(QColor priceTextColor READ PriceTextColor CONSTANT)
    Q_PROPERTY(QFont priceTextFont READ PriceTextFont CONSTANT)
    Q_PROPERTY(QColor secondPriceTextColor READ SecondPriceTextColor CONSTANT)
    Q_PROPERTY(QFont secondPriceTextFont READ SecondPriceTextFont CONSTANT)
    Q_PROPERTY(QColor priceNoteTextColor READ PriceNoteTextColor CONSTANT)
    Q_PROPERTY(QFont priceNoteTextFont READ PriceNoteTextFont CONSTANT)
    Q_PROPERTY(QColor firstBadgeTextColor READ FirstBadgeTextColor CONSTANT)
    Q_PROPERTY(QFont firstBadgeTextFont READ FirstBadgeTextFont CONSTANT)
    Q_PROPERTY(QColor firstBadgeTextBackground READ FirstBadgeTextBackground CONSTANT)
    Q_PROPERTY(QColor secondBadgeTextColor READ SecondBadgeTextColor CONSTANT)
    Q_PROPERTY(QFont secondBadgeTextFont READ SecondBadgeTextFont CONSTANT)
    Q_PROPERTY(QColor secondBadgeTextBackground READ SecondBadgeTextBackground CONSTANT)
    Q_PROPERTY(QColor actionButtonTextColor READ ActionButtonTextColor CONSTANT)
    Q_PROPERTY(QColor actionButtonBackground READ ActionButtonBackground CONSTANT)
    Q_PROPERTY(QColor busyIndicatorColor READ BusyIndicatorColor CONSTANT)

public:
    using QObject::QObject;

    static QColor PageGrey();
    static QColor LineGrey();
    static QColor CardColor();
    static QColor FirstBadgeColor();
    static QColor SecondBadgeColor();
    static QUrl CollapsedArrow();
    static QUrl ExpandedArrow();
    static QUrl Chevron();

    QColor BodyTextColor() const { return Color("BodyTextStyle", "color"); }
    QFont BodyTextFont() const { return Font("BodyTextStyle"); }
    QFont BoldBodyTextFont() const { return Bold(BodyTextFont()); }
    QColor LinkTextColor() const { return Color("LinkTextStyle", "color"); }
    QFont LinkTextFont() const { return Font("LinkTextStyle"); }
    QFont BoldLinkTextFont() const { return Bold(LinkTextFont()); }
    QColor PriceTextColor() const { return Color("PriceTextStyle", "color"); }
    QFont PriceTextFont() const { return Font("PriceTextStyle"); }
    QColor SecondPriceTextColor() const { return Color("SecondPriceTextStyle", "color"); }
    QFont SecondPriceTextFont() const { return Font("SecondPriceTextStyle"); }
    QColor PriceNoteTextColor() const { return Color("PriceNoteTextStyle", "color"); }
    QFont PriceNoteTextFont() const { return Font("PriceNoteTextStyle"); }
    QColor FirstBadgeTextColor() const { return Color("FirstBadgeTextStyle", "color"); }
    QFont FirstBadgeTextFont() const { return Font("FirstBadgeTextStyle"); }
    QColor FirstBadgeTextBackground() const { return Color("FirstBadgeTextStyle", "backgroundColor"); }
    QColor SecondBadgeTextColor() const { return Color("SecondBadgeTextStyle", "color"); }
    QFont SecondBadgeTextFont() const { return Font("SecondBadgeTextStyle"); }
    QColor SecondBadgeTextBackground() const { return Color("SecondBadgeTextStyle", "backgroundColor"); }
    QColor ActionButtonTextColor() const { return Color("ActionButtonStyle", "textColor"); }
    QColor ActionButtonBackground() const { return Color("ActionButtonStyle", "backgroundColor"); }
    QColor BusyIndicatorColor() const { return Color("ProductBusyIndicatorStyle", "color"); }

    // The value the named style of the running application writes last into `property`.
    // Throws naming the style (and the property) when there is no such style or setter.
    static QVariant StyleValue(const QString& styleKey, const char* property);

private:
    QVariant ValueOrError(const char* styleKey, const char* property) const;
    QColor Color(const char* styleKey, const char* property) const {
        return ValueOrError(styleKey, property).value<QColor>();
    }
    QFont Font(const char* styleKey) const { return ValueOrError(styleKey, "font").value<QFont>(); }
    static QFont Bold(QFont font) {
        font.setBold(true);
        return font;
    }
};

}  // namespace brevinkart
