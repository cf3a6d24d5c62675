#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>
#include <QString>
#include <memory>

#include "app/controls/ApplicationResources.h"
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

// The item named `name` under `root` (visual children included, as a Repeater's or a list's
// are not QObject children); null when none.
inline QQuickItem* FindItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = FindItem(child, name)) return found;
    return nullptr;
}

// Every item named `name` under `root`, in tree order.
inline QList<QQuickItem*> FindItems(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> found;
    if (!root) return found;
    if (root->objectName() == name) found.append(root);
    for (QQuickItem* child : root->childItems()) found.append(FindItems(child, name));
    return found;
}

}  // namespace pagestesting
