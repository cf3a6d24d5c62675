#pragma once

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/viewmodels/ViewModelErrorEventArgs.h"

class QObject;

namespace toolkit::ui {
class Page;
}

namespace brevinkart {

class AnalyticsService;
class BaseViewModel;
class LogService;

// Where a page meets its view model: the work of the two page bases
// (ViewModelPage, ExtendedViewModelPage) that does not depend on the view
// model's type, in one class moc never has to see as a template.
//
// Owner and thread: a member of its page, which it never outlives; owns the
// page's view model. UI thread.
class ViewModelPageWiring {
public:
    using ErrorHandler = std::function<void(QObject* sender, const ViewModelErrorEventArgs& args)>;

    // Wires `page` to a new view model, in this order: applies the device
    // culture (so that the view model reads its texts in it); makes the view
    // model with `resolveViewModel`; connects its Error signal to
    // `onViewModelError` (on the page's thread, also when the view model
    // raises it on another); turns tracking on; resolves AnalyticsService,
    // then LogService; makes the view model the page's binding context; gives
    // the view model a NavigationWrapper around the page's navigation.
    // A view model the container cannot make fails the construction with the
    // container's error (toolkit::ResolutionError names the type).
    ViewModelPageWiring(toolkit::ui::Page& page,
                        const std::function<std::shared_ptr<BaseViewModel>()>& resolveViewModel,
                        ErrorHandler onViewModelError);
    ~ViewModelPageWiring();
    ViewModelPageWiring(const ViewModelPageWiring&) = delete;
    ViewModelPageWiring& operator=(const ViewModelPageWiring&) = delete;

    BaseViewModel* ViewModel() const { return viewModel_.get(); }

    // The page's name in analytics: the one set, or else the class name of
    // the page without namespace. The class is only known once the page is
    // constructed, so it is read then, not stored by the constructor.
    QString PageName() const;
    void SetPageName(const QString& name) { pageName_ = name; }
    bool IsTrackingEnabled() const { return isTrackingEnabled_; }
    void SetIsTrackingEnabled(bool enabled) { isTrackingEnabled_ = enabled; }

    AnalyticsService& Analytics() const { return *analytics_; }
    LogService& Log() const { return *log_; }

    // Reports the innermost failure of `args` (null stays null) with its
    // Details to ReportError. Shows nothing.
    void ReportViewModelError(const ViewModelErrorEventArgs& args) const;

    // With tracking on: awaits one page view (PageName, `properties`) and
    // then sends one screen hit. Failures of either reach the caller. Reads
    // nothing of the page once it waits, so the page may go meanwhile.
    QCoro::Task<void> TrackPageView(QMap<QString, QString> properties) const;

    // The page bases' appearing hook: runs `trackPageView` with a new, empty
    // dictionary, not awaited; a failure goes to the unhandled-error handler.
    static void TrackAppearance(std::function<QCoro::Task<void>(QMap<QString, QString>)> trackPageView);

private:
    toolkit::ui::Page& page_;
    std::shared_ptr<AnalyticsService> analytics_;
    std::shared_ptr<LogService> log_;
    std::optional<QString> pageName_;
    std::shared_ptr<BaseViewModel> viewModel_;
    bool isTrackingEnabled_ = false;
};

}  // namespace brevinkart
