#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>
#include <QString>
#include <memory>

#include "app/controls/ApplicationResources.h"
#include "tests/support/PageScreen.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/TestAlertPresenter.h"
#include "tests/support/WarningLog.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"

namespace pagestesting {

// A phone window showing a navigation page whose root is a plain page titled "root", with the
// application's resources and an alert presenter that tests answer. Pages pushed on it are
// real: they appear, disappear, are popped and deleted. Every warning logged while it lives is
// kept (Warnings); a view tree that binds a missing member shows up there.
//
// Owns the navigation page and every page on it. UI thread.
class PageWindow {
public:
    PageWindow() {
        brevinkart::controls::FillApplicationResources(application.Resources());
        auto* root = new toolkit::ui::ContentPage();
        root->SetTitle(QStringLiteral("root"));
        navigation = std::make_unique<toolkit::ui::NavigationPage>(root);
        harness.Show(navigation.get());
        navigation->SendAppearing();
    }
    ~PageWindow() {
        navigation.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    // Pushes `page` (not animated) and draws a frame, so its lists make their rows.
    template <class P>
    P* Push(P* page) {
        testsupport::RunSync(navigation->PushAsync(page, false));
        harness.Grab();
        return page;
    }
    // Pushes a plain page over the top one and pops it again: the top page disappears and
    // appears once more.
    void LeaveAndComeBack() {
        testsupport::RunSync(navigation->PushAsync(new toolkit::ui::ContentPage(), false));
        testsupport::RunSync(navigation->PopAsync(false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int Depth() const { return navigation->Depth(); }
    QString TopTitle() const { return navigation->CurrentPage() ? navigation->CurrentPage()->Title() : QString(); }
    QString Warnings() const { return log.Text(); }

    testsupport::WarningLog log;
    toolkit::ui::Application application;
    testsupport::TestAlertPresenter alerts;
    testsupport::QmlHarness harness;
    std::unique_ptr<toolkit::ui::NavigationPage> navigation;
};

using testsupport::FindItem;
using testsupport::FindItems;

}  // namespace pagestesting
