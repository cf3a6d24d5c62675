/*
 * Extends the multi-page base with a coloured tab bar by overriding its hooks for placing,
 * rearranging and laying out children. The bar itself is a QML item that reads the colours back
 * through the properties, so a new colour reaches it by signal.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>

#include "toolkit/ui/Accent.h"
#include "toolkit/ui/MultiPage.h"

namespace toolkit::ui {

// Child pages behind a tab bar at the bottom: one tab per child, with the
// child's icon and title; tapping a tab makes its page current.
class TabbedPage : public toolkit::ui::MultiPage {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor barBackgroundColor READ BarBackgroundColor WRITE SetBarBackgroundColor NOTIFY BarColorsChanged)
    Q_PROPERTY(QColor selectedTabColor READ SelectedTabColor WRITE SetSelectedTabColor NOTIFY BarColorsChanged)
    Q_PROPERTY(QColor unselectedTabColor READ UnselectedTabColor WRITE SetUnselectedTabColor NOTIFY BarColorsChanged)

public:
    explicit TabbedPage(QQuickItem* parent = nullptr);
    ~TabbedPage() override;

    QColor BarBackgroundColor() const { return barBackgroundColor_; }
    void SetBarBackgroundColor(const QColor& color);
    QColor SelectedTabColor() const { return selectedTabColor_; }
    void SetSelectedTabColor(const QColor& color);
    QColor UnselectedTabColor() const { return unselectedTabColor_; }
    void SetUnselectedTabColor(const QColor& color);

Q_SIGNALS:
    // Shared by the three colour properties: a change to one makes bindings on the others evaluate
    // again too.
    void BarColorsChanged();

protected:
    void OnEnteredWindow() override;
    void PlaceChild(Page* page) override;
    void ChildrenRearranged() override;
    void LayoutChildren(const QRectF& bounds) override;

private:
    QColor barBackgroundColor_{0xF9, 0xF9, 0xF9};
    QColor selectedTabColor_ = AccentColor();
    QColor unselectedTabColor_{0x8E, 0x8E, 0x93};
    // Created in the constructor and deleted first thing in the destructor.
    QQuickItem* chrome_ = nullptr;
    // Found among the descendants of chrome_, which owns it; it must not be used once chrome_ is
    // deleted.
    QQuickItem* tabArea_ = nullptr;
};

}  // namespace toolkit::ui
