/*
 * Ties the engine, window, overlay layer and main page to one object, published through Current().
 * Construction goes from engine to window to alert presenter, and destruction runs the other way,
 * since each step builds on the one before. In between, SetMainPage swaps the window's content,
 * and application state changes drive the paired sleep and resume hooks.
 */
#include "toolkit/ui/Application.h"

#include <QGuiApplication>
#include <stdexcept>

#include "toolkit/ui/OverlayAlertPresenter.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace toolkit::ui {

namespace {
Application* current = nullptr;
}

Application::Application(QSize windowSize, QObject* parent) : QObject(parent) {
    if (current) throw std::logic_error("an application object already exists");
    resources_ = new ResourceDictionary(this);
    engine_ = std::make_unique<QQmlEngine>();
    PrepareQmlEngine(*engine_);
    current = this;
    SetUiEngine(engine_.get());

    window_ = std::make_unique<QQuickWindow>();
    window_->resize(windowSize);
    window_->setColor(Qt::white);
    window_->setTitle(QGuiApplication::applicationDisplayName());
    root_ = CreateItem(ToolkitQmlUrl(QStringLiteral("ApplicationRoot.qml")), window_->contentItem());
    mainHost_ = root_->findChild<QQuickItem*>(QStringLiteral("mainHost"));
    overlayLayer_ = root_->findChild<QQuickItem*>(QStringLiteral("overlayLayer"));
    alerts_ = std::make_unique<OverlayAlertPresenter>(overlayLayer_);

    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // Inactive is ignored, so a brief loss of focus sends nothing; Hidden followed by
            // Suspended sends one sleep, because sleeping_ swallows the second.
            if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) SendSleep();
            if (state == Qt::ApplicationActive) SendResume();
        });
    }
}

Application::~Application() {
    alerts_.reset();
    if (mainPage_) {
        mainPage_->SendDisappearing();
        // The page is a QObject child of this, but ~QObject would delete it only after the engine
        // is gone.
        delete mainPage_.data();
    }
    // Pages let go of earlier still wait for the event loop; they go while
    // the engine their view trees were built with is still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window_.reset();
    SetUiEngine(nullptr);
    engine_.reset();
    // Cleared last, so that page handlers and destructors run above still find the application
    // through Current().
    current = nullptr;
}

Application* Application::Current() { return current; }

void Application::Show() { window_->show(); }

void Application::SetMainPage(Page* page) {
    if (page == mainPage_) return;
    if (page && page->ParentPage())
        throw std::invalid_argument(page->TypeName().toStdString() + " already belongs to " +
                                    page->ParentPage()->TypeName().toStdString());
    Page* old = mainPage_;
    mainPage_ = page;
    if (page) {
        page->setParent(this);
        page->PlaceIn(mainHost_);
        page->setVisible(true);
    }
    if (old) {
        // mainPage_ already holds the new page, so a handler of the old one that asks MainPage()
        // sees its successor, or nullptr when the content was cleared.
        old->SendDisappearing();
        Page::Release(old);
    }
    Q_EMIT MainPageChanged();
    if (page) page->SendAppearing();
}

IAlertPresenter& Application::AlertPresenter() { return *alerts_; }

void Application::SendSleep() {
    if (sleeping_) return;
    // Flipped before the hook, so a nested call from OnSleep returns at once.
    sleeping_ = true;
    OnSleep();
    Q_EMIT Sleeping();
}

void Application::SendResume() {
    if (!sleeping_) return;
    sleeping_ = false;
    OnResume();
    Q_EMIT Resuming();
}

}  // namespace toolkit::ui
