#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <list>

#include "toolkit/ui/Alerts.h"
#include "toolkit/ui/Completion.h"

namespace toolkit::ui {

// The bridge between one open alert's QML and its waiting task.
class AlertResponder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("responders are made by the alert presenter")

public:
    AlertResponder(AlertRequest request, QObject* parent);
    QCoro::Task<AlertAnswer> Answered() const { return done_.Task(); }
    const AlertRequest& Request() const { return request_; }
    bool IsAnswered() const { return done_.IsDone(); }

    // Called by the overlay when a button is pressed.
    Q_INVOKABLE void answer(bool accepted, const QString& button, const QString& text);
    // Called by an action sheet when the button at `index` of Buttons is pressed.
    Q_INVOKABLE void choose(int index, const QString& button);
    // Answers as if the cancel button was pressed.
    void Dismiss();

Q_SIGNALS:
    void Done();

private:
    AlertRequest request_;
    Completion<AlertAnswer> done_;
};

// Draws alerts, action sheets and prompts as overlays in `layer` (over the
// whole window), newest on top; each overlay goes away when answered.
class OverlayAlertPresenter : public QObject, public IAlertPresenter {
    Q_OBJECT

public:
    explicit OverlayAlertPresenter(QQuickItem* layer);
    // Alerts still open are answered as dismissed, so nobody waits forever.
    ~OverlayAlertPresenter() override;

    QCoro::Task<AlertAnswer> Present(AlertRequest request) override;
    // The overlay items of the alerts now open, oldest first.
    QList<QQuickItem*> OpenOverlays() const;

private:
    QPointer<QQuickItem> layer_;
    std::list<QPointer<AlertResponder>> open_;
};

}  // namespace toolkit::ui
