#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSizeF>
#include <memory>

#include "app/shell/ui/ViewModelPage.h"
#include "tests/support/RunSync.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"

namespace testsupport {

// A view model as its page has it: made from the container by the page base
// (ViewModelPage<VM>: register VM in ViewModelServices first), bound to its
// page, with Navigation set. The page stands on a root page in a real
// navigation page that is on screen, so what the view model pushes, pops and
// closes happens for real. The page reports no page views (the page base has
// its own tests), so journals hold only what the view model does.
//
// Owns the navigation page and with it every page on it. UI thread.
template <class VM>
class PageHarness {
public:
    PageHarness() {
        auto* root = new toolkit::ui::ContentPage();
        root->SetTitle(QStringLiteral("root"));
        navigation_ = std::make_unique<toolkit::ui::NavigationPage>(root);
        navigation_->setSize(QSizeF(375, 667));
        navigation_->SendAppearing();
        auto* page = new brevinkart::ViewModelPage<VM>();
        page->SetTitle(QStringLiteral("page"));
        page->SetIsTrackingEnabled(false);
        page_ = page;
        RunSync(navigation_->PushAsync(page, false));
    }
    ~PageHarness() {
        navigation_.reset();
        // Pages popped meanwhile wait for the event loop to delete them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PageHarness(const PageHarness&) = delete;
    PageHarness& operator=(const PageHarness&) = delete;

    // The view model; lives as long as its page.
    VM& ViewModel() const { return *page_->ViewModel(); }
    // The view model's page; null once it is gone (popped pages go when the
    // event loop runs).
    brevinkart::ViewModelPage<VM>* Page() const { return page_.data(); }
    toolkit::ui::NavigationPage& Navigation() const { return *navigation_; }

private:
    std::unique_ptr<toolkit::ui::NavigationPage> navigation_;
    QPointer<brevinkart::ViewModelPage<VM>> page_;
};

}  // namespace testsupport
