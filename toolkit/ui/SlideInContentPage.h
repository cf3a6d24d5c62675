#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>

#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/SlideInPanel.h"

class QParallelAnimationGroup;

namespace toolkit::ui {

class SlideAnimationHelper;

// A content page that holds one panel sliding in over it from an edge of the
// window (SlideInPanel), with a layer in the panel's OverlayColor laid over
// everything else while the panel is open.
//
// Panel and layer are drawn in the application's overlay layer, in window
// coordinates, and only while the page is on screen: when the page appears it
// makes the panel's animation helper (once per panel, from the window size)
// and puts the panel there at its closed frame; when it disappears both leave
// the overlay. This happens before the page's own OnAppearing and
// OnDisappearing run, so those may call ShowPanel and HidePanel. A panel that
// was open when the page disappeared comes back open, with its layer. When the
// window changes size the frames are computed again and the panel stays open
// or closed.
//
// ShowPanel and HidePanel slide the panel over its AnimationDuration; a tap on
// the layer runs BackdropTappedAction (the layer closes nothing by itself).
// Until the page first appears, and when the helper cannot be made (no
// application, no window size, a panel without its size), both do nothing:
// the failure is logged, the panel is not drawn, and the page tries again
// the next time it appears. The panel's properties are read when its helper
// is made: set them before the panel goes to a page on screen.
//
// Owner: the page owns its panel. A panel it replaces is no longer its own
// (its parent becomes none) and is taken off the screen. UI thread only.
class SlideInContentPage : public toolkit::ui::ContentPage {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(toolkit::ui::SlideInPanel* panel READ Panel WRITE SetPanel NOTIFY PanelChanged)

public:
    explicit SlideInContentPage(QQuickItem* parent = nullptr);
    ~SlideInContentPage() override;

    SlideInPanel* Panel() const { return panel_; }
    void SetPanel(SlideInPanel* panel);

    // Slide the panel in and out; set by the page once the panel's helper
    // exists (empty before).
    std::function<void()> ShowPanelAction;
    std::function<void()> HidePanelAction;
    // Run on a tap of the layer beside the open panel.
    std::function<void()> BackdropTappedAction;

    // Run ShowPanelAction or HidePanelAction when set; otherwise nothing.
    void ShowPanel();
    void HidePanel();

    // The layer's tap.
    Q_INVOKABLE void backdropTapped();

    // The panel's helper; nullptr before the page first appears or when it
    // could not be made.
    SlideAnimationHelper* AnimationHelper() const { return helper_.get(); }

Q_SIGNALS:
    void PanelChanged();

private:
    // One step each, in the order the page runs them.
    void SetUpPanel();
    void AttachPanelView();
    void DetachPanel();
    void ReleaseHelper();
    // A slide: frames reported while `operation` runs move the panel over the
    // panel's AnimationDuration instead of at once.
    void AnimatedRun(const std::function<void()>& operation);
    void SetPanelFrame(double left, double top, double right, double bottom);
    void OnBackdropChanged(bool visible, double factor);
    void ShowBackdrop(double factor);
    void RemoveBackdrop();
    void OnWindowResized();
    // Stops a running slide, leaving the panel where it is or at the slide's end.
    void EndSlide(bool atTarget);

    QPointer<SlideInPanel> panel_;
    std::unique_ptr<SlideAnimationHelper> helper_;
    QPointer<QQuickItem> backdrop_;
    QPointer<QParallelAnimationGroup> slide_;
    QRectF slideTarget_;
    bool animatedRun_ = false;
    QList<QMetaObject::Connection> windowWatch_;
};

}  // namespace toolkit::ui
