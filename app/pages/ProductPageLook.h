#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QUrl>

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
};

}  // namespace brevinkart
