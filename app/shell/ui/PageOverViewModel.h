#pragma once

#include <QCoroTask>
#include <QMap>
#include <QQuickItem>
#include <QString>
#include <memory>
#include <type_traits>

#include "app/shell/ui/ViewModelPageWiring.h"
#include "app/viewmodels/BaseViewModel.h"
#include "core/services/ServiceResolver.h"

namespace brevinkart {

// A page over a view model of type TViewModel, on the page base TPage
// (BasePage or ExtendedBasePage); pages use it as ViewModelPage<TViewModel> or
// ExtendedViewModelPage<TViewModel>. The page takes a new view model from the
// container, owns it, binds to it, hands it its navigation, reports its
// failures and reports each appearance to analytics (ViewModelPageWiring has
// the order and the rules).
//
// A thin template: moc does not see it, so it declares no signals, slots or
// properties. Every concrete page declares Q_OBJECT, so that PageName is the
// concrete page's own class name.
template <class TPage, class TViewModel>
class PageOverViewModel : public TPage {
    static_assert(std::is_base_of_v<BaseViewModel, TViewModel>, "a page's view model derives from BaseViewModel");

public:
    explicit PageOverViewModel(QQuickItem* parent = nullptr)
        : TPage(parent),
          wiring_(
              *this, [] { return std::shared_ptr<BaseViewModel>(ServiceResolver::Resolve<TViewModel>()); },
              [this](QObject* sender, const ViewModelErrorEventArgs& args) { OnViewModelError(sender, args); }) {}

    // The view tree goes now, while its view model is still there: SetContent
    // alone would only schedule its deletion, and its bindings would run once
    // more against a view model already gone.
    ~PageOverViewModel() override {
        QQuickItem* content = this->Content();
        this->SetContent(nullptr);
        delete content;
    }

    TViewModel* ViewModel() const { return static_cast<TViewModel*>(wiring_.ViewModel()); }

    QString PageName() const { return wiring_.PageName(); }
    void SetPageName(const QString& name) { wiring_.SetPageName(name); }
    bool IsTrackingEnabled() const { return wiring_.IsTrackingEnabled(); }
    void SetIsTrackingEnabled(bool enabled) { wiring_.SetIsTrackingEnabled(enabled); }

    // The view model's Error signal, on the UI thread. Reports the failure;
    // pages that show it override this, call it, and post their alert
    // (PostRetryAlert).
    virtual void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
        Q_UNUSED(sender);
        wiring_.ReportViewModelError(args);
    }

    // One page view with `properties`, then one screen hit, while tracking is
    // on. Pages that report a property override this, add it and return the
    // base call.
    virtual QCoro::Task<void> TrackPageView(QMap<QString, QString> properties) {
        return wiring_.TrackPageView(std::move(properties));
    }

protected:
    // Each appearance reports a page view, not awaited. Pages that override
    // this call it first.
    void OnAppearing() override {
        ViewModelPageWiring::TrackAppearance(
            [this](QMap<QString, QString> properties) { return TrackPageView(std::move(properties)); });
    }

    AnalyticsService& Analytics() const { return wiring_.Analytics(); }
    LogService& Log() const { return wiring_.Log(); }

private:
    ViewModelPageWiring wiring_;
};

}  // namespace brevinkart
