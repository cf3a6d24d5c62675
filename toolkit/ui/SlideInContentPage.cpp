/*
 * Slides one panel over a page and lays a coloured layer behind it. ShowPanel and HidePanel run
 * actions that call the helper's Open or Close; the helper answers through its callbacks, first
 * with the frame (SetPanelFrame), then with the state (OnBackdropChanged). Appearing sets up the
 * helper and then attaches the panel, since attaching needs the helper. At most one slide runs at
 * a time, and whatever moves or removes the panel ends it through EndSlide first.
 */
#include "toolkit/ui/SlideInContentPage.h"

#include <QEasingCurve>
#include <QLoggingCategory>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <exception>

#include "toolkit/ui/Application.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/SlideAnimationHelper.h"
#include "toolkit/ui/UiEngine.h"

namespace toolkit::ui {

namespace {

Q_LOGGING_CATEGORY(lcSlideIn, "brevinkart.toolkit.ui.slidein")

// The panel is drawn in window coordinates at the scale of the window.
constexpr double kScale = 1.0;

// Sets the shared screen size from the application's window; false when
// there is no application to draw in.
bool TakeWindowSize() {
    auto* application = Application::Current();
    if (!application) return false;
    SlideAnimationHelper::ScreenWidth = application->Window().width();
    SlideAnimationHelper::ScreenHeight = application->Window().height();
    return true;
}

void Place(QQuickItem& item, const QRectF& frame) {
    item.setPosition(frame.topLeft());
    item.setSize(frame.size());
}

}  // namespace

SlideInContentPage::SlideInContentPage(QQuickItem* parent) : ContentPage(parent) {
    // Runs before the page's own OnAppearing/OnDisappearing, whatever a
    // derived page does with them.
    connect(this, &Page::IsAppearedChanged, this, [this] {
        if (IsAppeared()) {
            SetUpPanel();
            AttachPanelView();
        } else {
            DetachPanel();
        }
    });
}

SlideInContentPage::~SlideInContentPage() {
    EndSlide(false);
    delete backdrop_.data();
    ReleaseHelper();
    if (panel_) {
        // Cuts the destroyed handler off before the panel is deleted, so it does not run and emit
        // PanelChanged from a page that is being destroyed.
        disconnect(panel_, nullptr, this, nullptr);
        delete panel_.data();
    }
}

void SlideInContentPage::SetPanel(SlideInPanel* panel) {
    if (panel == panel_) return;
    if (SlideInPanel* old = panel_) {
        // panel_ must still be the old panel here: DetachPanel finishes its slide and takes it off
        // the overlay. Disconnecting afterwards matters too, because the old panel may be deleted
        // later, and its destroyed handler would then release the new panel's helper.
        DetachPanel();
        ReleaseHelper();
        disconnect(old, nullptr, this, nullptr);
        old->setParentItem(nullptr);
        old->setParent(nullptr);
    }
    panel_ = panel;
    if (panel) {
        // Drawn only in the overlay, and only while the page is on screen.
        panel->setParentItem(nullptr);
        panel->setParent(this);
        connect(panel, &QObject::destroyed, this, [this] {
            EndSlide(false);
            RemoveBackdrop();
            ReleaseHelper();
            Q_EMIT PanelChanged();
        });
        if (IsAppeared()) {
            SetUpPanel();
            AttachPanelView();
        }
    }
    Q_EMIT PanelChanged();
}

void SlideInContentPage::ShowPanel() {
    if (ShowPanelAction) ShowPanelAction();
}

void SlideInContentPage::HidePanel() {
    if (HidePanelAction) HidePanelAction();
}

void SlideInContentPage::backdropTapped() {
    if (BackdropTappedAction) BackdropTappedAction();
}

void SlideInContentPage::SetUpPanel() {
    // An existing helper is kept when the page appears again. That preserves the open or closed
    // state and avoids a second pair of window connections.
    if (!panel_ || helper_) return;
    if (!TakeWindowSize()) {
        qCWarning(lcSlideIn).noquote() << TypeName() << "cannot slide its panel in: there is no application window";
        return;
    }
    try {
        helper_ = panel_->CreateAnimationHelper(kScale);
    } catch (const std::exception& error) {
        qCWarning(lcSlideIn).noquote() << TypeName() << "cannot slide its panel in:" << error.what();
        return;
    }
    helper_->FrameCallback = [this](double left, double top, double right, double bottom, double) {
        SetPanelFrame(left, top, right, bottom);
    };
    helper_->StateCallback = [this](bool open, double opacity) { OnBackdropChanged(open, opacity); };
    ShowPanelAction = [this] {
        AnimatedRun([this] {
            if (helper_) helper_->Open();
        });
    };
    HidePanelAction = [this] {
        AnimatedRun([this] {
            if (helper_) helper_->Close();
        });
    };
    // GetClosedFrame reports nothing, so the panel is put at its waiting place without a slide and
    // without touching the layer.
    Place(*panel_, helper_->GetClosedFrame().Rect());

    QQuickWindow& window = Application::Current()->Window();
    windowWatch_.append(connect(&window, &QWindow::widthChanged, this, &SlideInContentPage::OnWindowResized));
    windowWatch_.append(connect(&window, &QWindow::heightChanged, this, &SlideInContentPage::OnWindowResized));
}

void SlideInContentPage::AttachPanelView() {
    if (!panel_ || !helper_) return;
    auto* application = Application::Current();
    if (!application || !application->OverlayLayer()) return;
    panel_->setParentItem(application->OverlayLayer());
    // A panel left open when the page went comes back open, and so with the
    // layer that takes a tap beside it.
    if (helper_->IsOpen()) ShowBackdrop(1.0);
}

void SlideInContentPage::DetachPanel() {
    // A slide cut short by the page leaving jumps to its end, so the panel's place agrees with the
    // helper's state when the page returns.
    EndSlide(true);
    if (panel_) panel_->setParentItem(nullptr);
    RemoveBackdrop();
}

void SlideInContentPage::ReleaseHelper() {
    for (const auto& connection : windowWatch_) disconnect(connection);
    windowWatch_.clear();
    if (helper_) {
        // The callbacks and both actions capture this page and rely on the helper. Emptying the
        // actions makes ShowPanel and HidePanel do nothing until SetUpPanel runs again.
        helper_->Release();
        helper_.reset();
    }
    ShowPanelAction = nullptr;
    HidePanelAction = nullptr;
}

void SlideInContentPage::AnimatedRun(const std::function<void()>& operation) {
    // The helper calls back before operation() returns, so SetPanelFrame sees the flag set. A
    // frame reported by calling the helper's Open or Close directly finds it false and is applied
    // at once.
    animatedRun_ = true;
    operation();
    animatedRun_ = false;
}

void SlideInContentPage::SetPanelFrame(double left, double top, double right, double bottom) {
    if (!panel_) return;
    const QRectF target(left, top, right - left, bottom - top);
    // A slide under way stops where it is; the next one starts from there.
    EndSlide(false);
    const int duration = panel_->AnimationDuration();
    // A panel without a visual parent is not on screen, so it goes straight to the target; so does
    // one with no duration.
    if (!animatedRun_ || duration <= 0 || !panel_->parentItem()) {
        Place(*panel_, target);
        return;
    }
    auto* group = new QParallelAnimationGroup(this);
    const std::pair<const char*, double> moves[] = {
        {"x", target.x()}, {"y", target.y()}, {"width", target.width()}, {"height", target.height()}};
    for (const auto& [property, end] : moves) {
        auto* animation = new QPropertyAnimation(panel_, property, group);
        // Starting from the current value lets a slide be reversed midway: a panel stopped at x =
        // -120 on its way to 0 and then closed leaves from -120, still taking the full duration.
        animation->setStartValue(panel_->property(property));
        animation->setEndValue(end);
        animation->setDuration(duration);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        group->addAnimation(animation);
    }
    slide_ = group;
    slideTarget_ = target;
    connect(group, &QAbstractAnimation::finished, this, [this] { EndSlide(true); });
    group->start();
}

void SlideInContentPage::EndSlide(bool atTarget) {
    if (!slide_) return;
    // slide_ is cleared and the signal disconnected before stop(), so stopping cannot lead back in
    // here through finished. The group is deleted later because this may be running from its own
    // finished signal.
    QParallelAnimationGroup* slide = slide_;
    slide_ = nullptr;
    slide->disconnect(this);
    slide->stop();
    slide->deleteLater();
    if (atTarget && panel_) Place(*panel_, slideTarget_);
}

void SlideInContentPage::OnBackdropChanged(bool visible, double factor) {
    // Close reports its state right after starting the slide, so the layer disappears at once
    // while the panel is still moving out.
    if (visible)
        ShowBackdrop(factor);
    else
        RemoveBackdrop();
}

void SlideInContentPage::ShowBackdrop(double factor) {
    if (!panel_) return;
    QColor color = panel_->OverlayColor();
    // The factor scales the colour's own alpha: an overlay of alpha 0.4 is drawn at 0.4 with
    // factor 1 and at 0.2 with factor 0.5.
    color.setAlphaF(static_cast<float>(color.alphaF() * factor));
    if (backdrop_) {
        backdrop_->setProperty("color", color);
        return;
    }
    QQuickItem* layer = panel_->parentItem();
    if (!layer) return;  // the page is not on screen
    backdrop_ = CreateItem(ToolkitQmlUrl(QStringLiteral("SlideInBackdrop.qml")), layer,
                           {{QStringLiteral("color"), color}, {QStringLiteral("page"), QVariant::fromValue(this)}});
    // The overlay is the layer's visual parent, while the page becomes its QObject owner.
    backdrop_->setParent(this);
    // Puts the layer just beneath the panel, so that it neither covers the panel nor takes its
    // taps. Both must be children of the same item for this to work.
    backdrop_->stackBefore(panel_);
}

void SlideInContentPage::RemoveBackdrop() {
    if (!backdrop_) return;
    // Deleted later: the tap that closed the panel may still be running in it.
    backdrop_->setVisible(false);
    backdrop_->setParentItem(nullptr);
    backdrop_->deleteLater();
    backdrop_ = nullptr;
}

void SlideInContentPage::OnWindowResized() {
    if (!helper_ || !panel_ || !TakeWindowSize()) return;
    try {
        helper_->ComputeFrames();
    } catch (const std::exception& error) {
        qCWarning(lcSlideIn).noquote() << TypeName() << "keeps its panel's frames:" << error.what();
        return;
    }
    // The slide's target belongs to the old window size, so it is dropped and not applied.
    EndSlide(false);
    // Asking for the frame that matches the current state leaves that state as it was. During a
    // slide the state is already that of its destination, so a resize puts the panel there at
    // once.
    const SlideFrame frame = helper_->IsOpen() ? helper_->GetOpenFrame() : helper_->GetClosedFrame();
    Place(*panel_, frame.Rect());
}

}  // namespace toolkit::ui
