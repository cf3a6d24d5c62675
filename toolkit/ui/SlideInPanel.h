#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QQuickItem>
#include <functional>
#include <memory>

namespace toolkit::ui {

class SlideAnimationHelper;

// A view that slides in over a page from one edge of the window and out
// again (a filter, a side menu). It only describes the movement: where it
// comes from, how long it is along that edge, the colour laid over the page
// while it is open and how long the slide takes; the page that holds it
// (SlideInContentPage) draws and moves it.
//
// The size the panel asks for is its implicit size: a left or right panel
// needs a positive implicitWidth, a top or bottom panel a positive
// implicitHeight. The other extent comes from FullLength or the offsets.
//
// UI thread only.
class SlideInPanel : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Edge side READ Side WRITE SetSide NOTIFY SideChanged)
    Q_PROPERTY(bool fullLength READ FullLength WRITE SetFullLength NOTIFY FullLengthChanged)
    Q_PROPERTY(QColor overlayColor READ OverlayColor WRITE SetOverlayColor NOTIFY OverlayColorChanged)
    Q_PROPERTY(int animationDuration READ AnimationDuration WRITE SetAnimationDuration NOTIFY AnimationDurationChanged)
    Q_PROPERTY(double offsetX READ OffsetX WRITE SetOffsetX NOTIFY OffsetXChanged)
    Q_PROPERTY(double offsetY READ OffsetY WRITE SetOffsetY NOTIFY OffsetYChanged)
    Q_PROPERTY(QColor backgroundColor READ BackgroundColor WRITE SetBackgroundColor NOTIFY BackgroundColorChanged)

public:
    // The edge the panel comes from. Any other value slides like Top.
    enum class Edge { Top = 0, Bottom = 1, Left = 2, Right = 3 };
    Q_ENUM(Edge)

    explicit SlideInPanel(QQuickItem* parent = nullptr);
    ~SlideInPanel() override;

    Edge Side() const { return side_; }
    void SetSide(Edge side);
    // Left or right: from 65 points below the top of the window to its
    // bottom; top or bottom: the whole width. Otherwise the panel starts at
    // OffsetY (left, right) or OffsetX (top, bottom) and is as long as its
    // implicit size.
    bool FullLength() const { return fullLength_; }
    void SetFullLength(bool fullLength);
    // Laid over the page while the panel is open; its alpha is the full dimming.
    QColor OverlayColor() const { return overlayColor_; }
    void SetOverlayColor(const QColor& color);
    // Milliseconds.
    int AnimationDuration() const { return animationDuration_; }
    void SetAnimationDuration(int milliseconds);
    double OffsetX() const { return offsetX_; }
    void SetOffsetX(double offset);
    double OffsetY() const { return offsetY_; }
    void SetOffsetY(double offset);
    QColor BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const QColor& color);

    // Set by the animation helper made for this panel (the last one made).
    std::function<void()> PanelAction;
    std::function<bool()> IsOpenQuery;

    void InvokePanelAction();
    // Whether the panel is open; false while no helper was made for it.
    bool IsOpen() const;

    // A helper for this panel's edge (horizontal for Left and Right, vertical
    // otherwise), with every coordinate multiplied by `scale`. Throws when
    // the screen size is not set or the panel asks for no size along its
    // edge (see SlideAnimationHelper).
    std::unique_ptr<SlideAnimationHelper> CreateAnimationHelper(double scale);

Q_SIGNALS:
    void SideChanged();
    void FullLengthChanged();
    void OverlayColorChanged();
    void AnimationDurationChanged();
    void OffsetXChanged();
    void OffsetYChanged();
    void BackgroundColorChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    // The panel is opaque to input too: what its content leaves unhandled
    // stops here instead of reaching the layer or the page below.
    void mousePressEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;

private:
    Edge side_ = Edge::Right;
    bool fullLength_ = false;
    QColor overlayColor_{Qt::transparent};
    int animationDuration_ = 250;
    double offsetX_ = 0;
    double offsetY_ = 0;
    QColor backgroundColor_{Qt::white};
    QQuickItem* background_ = nullptr;
};

}  // namespace toolkit::ui
