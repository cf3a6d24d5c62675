/*
 * Joins a page to its view model in the constructor and afterwards sends the page's analytics.
 * TrackAppearance starts whatever tracking function the page hands in, without waiting for it;
 * TrackPageView does the actual sending, first the page view and then the screen hit. Both use the
 * services resolved at construction.
 */
#include "app/shell/ui/ViewModelPageWiring.h"

#include <QObject>
#include <optional>

#include "app/shell/AnalyticsService.h"
#include "app/shell/LocalizationService.h"
#include "app/shell/LogService.h"
#include "app/shell/ui/NavigationWrapper.h"
#include "app/viewmodels/BaseViewModel.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/Page.h"

namespace brevinkart {

namespace {

// Takes the function by value so that the coroutine owns it: what it captured lives until the
// tracking has finished.
QCoro::Task<void> RunTracking(std::function<QCoro::Task<void>(QMap<QString, QString>)> trackPageView) {
    auto tracking = trackPageView(QMap<QString, QString>());
    co_await std::move(tracking);
}

}  // namespace

ViewModelPageWiring::ViewModelPageWiring(toolkit::ui::Page& page,
                                         const std::function<std::shared_ptr<BaseViewModel>()>& resolveViewModel,
                                         ErrorHandler onViewModelError)
    : page_(page) {
    ServiceResolver::Resolve<LocalizationService>()->ApplyDeviceCulture();
    viewModel_ = resolveViewModel();
    // With the page as context object, the connection ends when the page is destroyed.
    QObject::connect(viewModel_.get(), &BaseViewModel::Error, &page,
                     [handler = std::move(onViewModelError)](QObject* sender, const ViewModelErrorEventArgs& args) {
                         handler(sender, args);
                     });
    isTrackingEnabled_ = true;
    analytics_ = ServiceResolver::Resolve<AnalyticsService>();
    log_ = ServiceResolver::Resolve<LogService>();
    page.SetBindingContext(viewModel_.get());
    viewModel_->SetNavigation(std::make_shared<NavigationWrapper>(page.Navigation()));
}

ViewModelPageWiring::~ViewModelPageWiring() = default;

// A name that was set to an empty string still counts as set.
QString ViewModelPageWiring::PageName() const { return pageName_.value_or(page_.TypeName()); }

void ViewModelPageWiring::ReportViewModelError(const ViewModelErrorEventArgs& args) const {
    analytics_->ReportError(args.Innermost(), args.Details);
}

QCoro::Task<void> ViewModelPageWiring::TrackPageView(QMap<QString, QString> properties) const {
    if (!isTrackingEnabled_) co_return;
    const QString name = PageName();
    // Local copies keep both services alive during the wait; after it, no member is read, because
    // the page and this object may be gone.
    const auto analytics = analytics_;
    const auto log = log_;
    std::optional<QMap<QString, QString>> reported(std::move(properties));
    auto pageView = analytics->TrackPage(name, std::move(reported));
    co_await std::move(pageView);
    // Reached only when the page view succeeded; a failure there leaves the screen hit out.
    log->TrackScreen(name);
}

void ViewModelPageWiring::TrackAppearance(std::function<QCoro::Task<void>(QMap<QString, QString>)> trackPageView) {
    toolkit::FireAndForget(RunTracking(std::move(trackPageView)));
}

}  // namespace brevinkart
