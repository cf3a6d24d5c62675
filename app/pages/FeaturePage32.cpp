/*
 * Joins the form's view to its view model: the Cancel and Send buttons arrive as view signals, and
 * the toolbar item carries the same send command as the Send button. Cancel is the one action with
 * a check of its own here. A view model error goes to the base class first and then to a retry
 * alert, whose retry runs the send command again.
 */
#include "app/pages/FeaturePage32.h"

#include <QPointer>
#include <optional>

#include "app/pages/ViewSignals.h"
#include "app/shell/AnalyticsService.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

QString FeaturePage32::PageViewName() { return QStringLiteral("MessageForm"); }

FeaturePage32::FeaturePage32() {
    QQuickItem* tree = toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage32View.qml")));
    OnViewSignal(*tree, "cancelTapped", [this](const QVariant&) { Cancel(); });
    OnViewSignal(*tree, "sendTapped", [this](const QVariant&) { ViewModel()->SendCommand()->Execute(); });
    sendItem_ = new toolkit::ui::ToolbarItem(StringResources::MessageFormSendText(), QString(),
                                             ViewModel()->SendCommand(), this);
    AddToolbarItem(sendItem_);
}

void FeaturePage32::Cancel() {
    // A send that succeeds closes the form itself: closing it now as well
    // would take the page beneath off too.
    if (ViewModel()->IsBusy()) return;
    ViewModel()->CloseCommand()->Execute();
}

void FeaturePage32::OnAppearing() {
    FeaturePage32Base::OnAppearing();
    toolkit::FireAndForget(Analytics().TrackPage(PageViewName(), std::nullopt));
}

void FeaturePage32::OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
    FeaturePage32Base::OnViewModelError(sender, args);
    // The retry may be chosen after the page has gone, so the callback holds a guarded pointer and
    // does nothing once that is null.
    QPointer<FeaturePage32> self(this);
    PostRetryAlert(*this, args,
                   [self]() -> QCoro::Task<void> {
                       if (!self) co_return;
                       auto sending = self->ViewModel()->SendCommand()->ExecuteAsync();
                       // Awaited, so the retry routine ends only when the repeated send command
                       // has. The empty argument after it means that dismissing the alert runs
                       // nothing of this page's.
                       co_await std::move(sending);
                   },
                   {});
}

}  // namespace brevinkart
