#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>
#include <memory>

#include "toolkit/ui/Alerts.h"
#include "toolkit/ui/Page.h"
#include "toolkit/ui/ResourceDictionary.h"

namespace toolkit::ui {

class OverlayAlertPresenter;

// The running application: the QML engine pages are built with, the window
// (phone-sized unless told otherwise), the main page, the application-wide
// resources and the sleep/resume life cycle. One exists at a time.
class Application : public QObject {
    Q_OBJECT
    Q_PROPERTY(toolkit::ui::Page* mainPage READ MainPage NOTIFY MainPageChanged)

public:
    // Points of a 4.7-inch phone.
    static constexpr QSize kPhoneWindowSize{375, 667};

    explicit Application(QSize windowSize = kPhoneWindowSize, QObject* parent = nullptr);
    ~Application() override;

    // The application object, or nullptr when none exists.
    static Application* Current();

    QQmlEngine& Engine() { return *engine_; }
    QQuickWindow& Window() { return *window_; }
    void Show();

    Page* MainPage() const { return mainPage_; }
    // Shows `page` as the whole window's content. The previous main page
    // leaves the screen and is deleted with everything it holds once control
    // is back in the event loop, so this may be called from the old page's
    // own handlers.
    void SetMainPage(Page* page);

    ResourceDictionary& Resources() { return *resources_; }
    // Draws alerts over the window.
    IAlertPresenter& AlertPresenter();
    // The layer over the main page that alerts and other overlays go into.
    QQuickItem* OverlayLayer() const { return overlayLayer_; }

    bool IsSleeping() const { return sleeping_; }
    // The application went to the background / came back. Called from the
    // application state; tests may call them too. Each runs once per change.
    void SendSleep();
    void SendResume();

Q_SIGNALS:
    void MainPageChanged();
    void Sleeping();
    void Resuming();

protected:
    virtual void OnSleep() {}
    virtual void OnResume() {}

private:
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* root_ = nullptr;
    QQuickItem* mainHost_ = nullptr;
    QQuickItem* overlayLayer_ = nullptr;
    QPointer<Page> mainPage_;
    ResourceDictionary* resources_ = nullptr;
    std::unique_ptr<OverlayAlertPresenter> alerts_;
    bool sleeping_ = false;
};

}  // namespace toolkit::ui
