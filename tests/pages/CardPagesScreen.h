#pragma once

#include <QImage>
#include <QList>
#include <QQuickItem>
#include <QSize>
#include <QString>
#include <QUrl>
#include <memory>
#include <thread>

#include "toolkit/ui/Application.h"
#include "toolkit/ui/NavigationPage.h"

namespace brevinkart::sample {
class SampleService;
}

namespace cardpagestest {

// The application as the card, information and message pages meet it: the
// application object (its QML engine builds the pages' view trees) with the
// app's styles in its resources, and a navigation page on screen as its main
// page, standing on a root page titled "root". Make it after the test's
// ViewModelServices (the styles' price converter resolves its services).
// Alerts appear as the application's overlays unless a test installs a
// TestAlertPresenter.
//
// Owns the application and with it every page shown. UI thread.
class PageScreen {
public:
    explicit PageScreen(QSize size = toolkit::ui::Application::kPhoneWindowSize);
    ~PageScreen();
    PageScreen(const PageScreen&) = delete;
    PageScreen& operator=(const PageScreen&) = delete;

    toolkit::ui::Application& App() { return application_; }
    toolkit::ui::NavigationPage& Navigation() { return *navigation_; }
    // The titles of the pages on the navigation stack, root first.
    QStringList StackTitles() const;

    // Pushes `page` without animation and lets it draw.
    void Push(toolkit::ui::Page* page);

    // Gives `entry` the focus and types `text` into it key by key, as the
    // user would (ASCII; "\b" deletes).
    void Type(QQuickItem* entry, const QString& text);
    // Taps the middle of `item`.
    void Click(QQuickItem* item);

    // Renders the window and writes <build>/screenshots/card-pages-<name>.png.
    QImage Grab(const QString& name);

private:
    toolkit::ui::Application application_;
    toolkit::ui::NavigationPage* navigation_ = nullptr;
};

// The first visual descendant of `item` (itself included) named `name`, or null.
QQuickItem* FindItem(QQuickItem* item, const QString& name);
// Every visual descendant named `name` that is visible, in drawing order.
QList<QQuickItem*> FindVisibleItems(QQuickItem* item, const QString& name);

// The sample web service on a free loopback port, in this process, serving
// its own sample data; ApiSettings point at it while it runs. Stop() stops
// it early (the address then refuses connections).
class SampleServiceThread {
public:
    SampleServiceThread();
    ~SampleServiceThread();
    SampleServiceThread(const SampleServiceThread&) = delete;
    SampleServiceThread& operator=(const SampleServiceThread&) = delete;

    QUrl BaseUrl() const;
    void Stop();

private:
    std::unique_ptr<brevinkart::sample::SampleService> service_;
    std::thread thread_;
    int port_ = -1;
};

}  // namespace cardpagestest
