#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QUrl>
#include <memory>

namespace testsupport {

// Loads a QML file or an item into an offscreen window of a given size,
// waits for a frame and grabs it. Screenshots are written under
// <build>/screenshots/ so a reviewer can look at them.
class QmlHarness {
public:
    explicit QmlHarness(QSize size = QSize(375, 667));
    ~QmlHarness();

    QQmlEngine& Engine() { return *engine_; }
    QQuickWindow& Window() { return *window_; }

    // Creates the component at `url` (an Item) inside the window; throws
    // std::runtime_error with the QML errors when it cannot be created.
    QQuickItem* Load(const QUrl& url);
    // Puts an existing item into the window (the window's content item becomes its parent).
    void Show(QQuickItem* item);

    // Renders a frame and returns it.
    QImage Grab();
    // Renders, grabs and writes <build>/screenshots/<name>.png; returns the image.
    QImage GrabToPng(const QString& name);

    // True when every pixel has one colour.
    static bool IsBlank(const QImage& image);
    // Folder the screenshots are written to.
    static QString ScreenshotFolder();

private:
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QQuickItem> loaded_;
};

}  // namespace testsupport
