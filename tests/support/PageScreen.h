#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <stdexcept>

#include "app/controls/ApplicationResources.h"
#include "tests/support/FindItems.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"
#include "toolkit/ui/Page.h"

namespace testsupport {

// A page as the application shows it, for a page test: the application object (its QML engine
// builds the view trees, its overlays draw alerts unless the test installs a TestAlertPresenter)
// with the app's styles in its resources, and a navigation page on screen as its main page,
// standing on a plain root page titled "root" (or, after Show, on the test's own root page).
// Pages pushed on it are real: they appear, disappear, are popped and deleted. Make it after the
// test's ViewModelServices (the styles' price converter resolves its services).
//
// Header only: the styles come from the controls library, which the page test programs link and
// the support library does not. Owns the application and with it every page shown. UI thread.
class PageScreen {
public:
    explicit PageScreen(QSize size = toolkit::ui::Application::kPhoneWindowSize) : application_(size) {
        brevinkart::controls::FillApplicationResources(application_.Resources());
        auto* root = new toolkit::ui::ContentPage();
        root->SetTitle(QStringLiteral("root"));
        Show(root);
        application_.Show();
        if (!QTest::qWaitForWindowExposed(&application_.Window()))
            throw std::runtime_error("PageScreen: the window was not exposed");
        // Typed keys reach the entry with the focus only in the active window.
        application_.Window().requestActivate();
        (void)QTest::qWaitForWindowActive(&application_.Window());
        SpinEventLoop();
    }
    ~PageScreen() {
        application_.SetMainPage(nullptr);
        // Pages popped meanwhile wait for the event loop to delete them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PageScreen(const PageScreen&) = delete;
    PageScreen& operator=(const PageScreen&) = delete;

    toolkit::ui::Application& App() { return application_; }
    // The navigation page on screen; a test that sets a main page of its own has none.
    toolkit::ui::NavigationPage& Navigation() {
        if (!navigation_) throw std::logic_error("PageScreen: the main page is no navigation page of the screen");
        return *navigation_;
    }

    // Makes `root` the first page of a new navigation page, the application's main page in place
    // of the one before (which goes with its pages); returns it.
    toolkit::ui::NavigationPage& Show(toolkit::ui::Page* root) {
        navigation_ = new toolkit::ui::NavigationPage(root);
        application_.SetMainPage(navigation_);
        SpinEventLoop();
        return *navigation_;
    }

    // The titles of the pages on the navigation stack, root first.
    QStringList StackTitles() const {
        QStringList titles;
        for (const auto* page : navigation_->NavigationStack()) titles.append(page->Title());
        return titles;
    }
    int Depth() const { return navigation_->Depth(); }
    QString TopTitle() const { return navigation_->CurrentPage() ? navigation_->CurrentPage()->Title() : QString(); }

    // Pushes `page` without animation and draws a frame, so that its lists make their rows.
    template <class P>
    P* Push(P* page) {
        RunSync(navigation_->PushAsync(page, false));
        SpinEventLoop();
        (void)application_.Window().grabWindow();
        return page;
    }
    // Pops the top page without animation; it is deleted at once.
    void Pop() {
        RunSync(navigation_->PopAsync(false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Pushes a plain page over the top one and pops it again: the top page disappears and
    // appears once more.
    void LeaveAndComeBack() {
        RunSync(navigation_->PushAsync(new toolkit::ui::ContentPage(), false));
        Pop();
    }
    // Waits for a push or pop that a page starts itself to leave `depth` pages on the stack.
    bool WaitForDepth(int depth) {
        return WaitUntil([&] { return navigation_->Depth() == depth; });
    }

    // Gives `entry` the focus and types `text` into it key by key, as the user would (ASCII;
    // "\b" deletes).
    void Type(QQuickItem* entry, const QString& text) {
        if (!entry) throw std::invalid_argument("PageScreen::Type: no entry");
        entry->forceActiveFocus();
        for (const QChar c : text) QTest::keyClick(&application_.Window(), c.toLatin1());
    }
    // Taps the middle of `item`.
    void Click(QQuickItem* item) {
        if (!item) throw std::invalid_argument("PageScreen::Click: nothing to tap");
        QTest::mouseClick(&application_.Window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    // Lets queued work run and draws the window: lists make the rows that came into view.
    QImage Draw() {
        SpinEventLoop();
        return application_.Window().grabWindow();
    }
    // Draws the window and writes <build>/screenshots/<name>.png; returns the picture.
    QImage Grab(const QString& name) {
        const QImage image = Draw();
        const QString folder = QmlHarness::ScreenshotFolder();
        QDir().mkpath(folder);
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
        return image;
    }

private:
    toolkit::ui::Application application_;
    // Gone when a test sets a main page of its own.
    QPointer<toolkit::ui::NavigationPage> navigation_;
};

}  // namespace testsupport
