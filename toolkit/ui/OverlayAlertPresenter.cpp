/*
 * Shows each alert request as a QML overlay in the layer and turns the button press into the
 * result of an awaitable task. Present makes one AlertResponder per request and passes it to the
 * overlay; the overlay's answer completes the task, and the Done signal then removes overlay and
 * responder. The list of open responders lets the destructor dismiss whatever is still unanswered.
 */
#include "toolkit/ui/OverlayAlertPresenter.h"

#include <stdexcept>

#include "toolkit/ui/Accent.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace toolkit::ui {

AlertResponder::AlertResponder(AlertRequest request, QObject* parent) : QObject(parent), request_(std::move(request)) {}

void AlertResponder::answer(bool accepted, const QString& button, const QString& text) {
    // Only the first answer counts: a second press, or a Dismiss after a press, changes nothing
    // and emits no second Done.
    if (done_.IsDone()) return;
    done_.SetResult(AlertAnswer{accepted, button, text});
    Q_EMIT Done();
}

void AlertResponder::choose(int index, const QString& button) {
    if (done_.IsDone()) return;
    done_.SetResult(AlertAnswer{true, button, {}, index});
    Q_EMIT Done();
}

void AlertResponder::Dismiss() { answer(false, request_.Cancel, {}); }

OverlayAlertPresenter::OverlayAlertPresenter(QQuickItem* layer) : layer_(layer) {}

OverlayAlertPresenter::~OverlayAlertPresenter() {
    // The list is emptied first and each responder disconnected before it is dismissed, so the
    // Done handler in Present does not run against a presenter being destroyed.
    const auto open = std::move(open_);
    for (const auto& responder : open) {
        if (!responder) continue;
        responder->disconnect(this);
        responder->Dismiss();
    }
}

QCoro::Task<AlertAnswer> OverlayAlertPresenter::Present(AlertRequest request) {
    if (!layer_) throw std::logic_error("the window to show alerts on is gone");
    auto* responder = new AlertResponder(request, this);
    const QVariantMap properties{
        {QStringLiteral("responder"), QVariant::fromValue(responder)},
        {QStringLiteral("kind"), static_cast<int>(request.Kind)},
        {QStringLiteral("title"), request.Title},
        {QStringLiteral("message"), request.Message},
        {QStringLiteral("acceptText"), request.Accept},
        {QStringLiteral("cancelText"), request.Cancel},
        {QStringLiteral("destructionText"), request.Destruction},
        {QStringLiteral("buttons"), request.Buttons},
        {QStringLiteral("placeholder"), request.Placeholder},
        {QStringLiteral("initialText"), request.InitialText},
        {QStringLiteral("tint"), AccentColor()},
    };
    QQuickItem* overlay = nullptr;
    try {
        // A failed load destroys the responder at once; as a child of the presenter it would
        // otherwise stay until the presenter goes.
        overlay = CreateItem(ToolkitQmlUrl(QStringLiteral("AlertOverlay.qml")), layer_, properties);
    } catch (...) {
        delete responder;
        throw;
    }
    overlay->setObjectName(QStringLiteral("alertOverlay"));
    overlay->setZ(static_cast<qreal>(open_.size()));
    open_.push_back(responder);
    QPointer<QQuickItem> overlayGuard = overlay;
    connect(responder, &AlertResponder::Done, this, [this, responder, overlayGuard] {
        open_.remove(responder);
        if (overlayGuard) {
            // Hidden right away because deleteLater leaves the item among the layer's children
            // until the event loop runs; OpenOverlays skips it by its visibility.
            overlayGuard->setVisible(false);
            overlayGuard->deleteLater();
        }
        // The responder is still emitting Done here, so it cannot be deleted directly.
        responder->deleteLater();
    });
    return responder->Answered();
}

QList<QQuickItem*> OverlayAlertPresenter::OpenOverlays() const {
    QList<QQuickItem*> overlays;
    if (!layer_) return overlays;
    for (QQuickItem* child : layer_->childItems())
        if (child->objectName() == QLatin1String("alertOverlay") && child->isVisible()) overlays.append(child);
    return overlays;
}

}  // namespace toolkit::ui
