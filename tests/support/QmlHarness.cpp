/*
 * Renders QML in a real window and reads the pixels back. The constructor prepares the engine
 * before anything is created on it and returns once the window is exposed. Load builds an item and
 * hands it to Show, and the grab methods read whatever the window then holds. Only an item made by
 * Load is owned here.
 */
#include "tests/support/QmlHarness.h"

#include <QDir>
#include <QQmlComponent>
#include <QTest>
#include <stdexcept>

#include "toolkit/ui/RegisterQmlTypes.h"

namespace testsupport {

QmlHarness::QmlHarness(QSize size)
    : engine_(std::make_unique<QQmlEngine>()), window_(std::make_unique<QQuickWindow>()) {
    toolkit::ui::PrepareQmlEngine(*engine_);
    window_->resize(size);
    window_->setColor(Qt::white);
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get()))
        throw std::runtime_error("QmlHarness: the window was not exposed");
}

// The item goes first, while its window and the engine its bindings run in still exist.
QmlHarness::~QmlHarness() {
    loaded_.reset();
    window_.reset();
    engine_.reset();
}

QQuickItem* QmlHarness::Load(const QUrl& url) {
    QQmlComponent component(engine_.get(), url);
    QObject* object = component.create();
    if (!object)
        throw std::runtime_error("QmlHarness: cannot create " + url.toString().toStdString() + ": " +
                                 component.errorString().toStdString());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        delete object;
        throw std::runtime_error("QmlHarness: not an Item: " + url.toString().toStdString());
    }
    // Deletes the item of an earlier Load, so a pointer returned by that call dangles from here
    // on.
    loaded_.reset(item);
    Show(item);
    return item;
}

void QmlHarness::Show(QQuickItem* item) {
    item->setParentItem(window_->contentItem());
    // Only a missing size is filled in: in a 375 by 667 window, an item 200 wide without a height
    // becomes 200 by 667.
    if (item->width() <= 0) item->setWidth(window_->width());
    if (item->height() <= 0) item->setHeight(window_->height());
}

QImage QmlHarness::Grab() {
    // Runs the event loop briefly, so that pending events are handled before the grab.
    QTest::qWait(1);
    return window_->grabWindow();
}

QImage QmlHarness::GrabToPng(const QString& name) {
    const QImage image = Grab();
    QDir().mkpath(ScreenshotFolder());
    image.save(QDir(ScreenshotFolder()).filePath(name + QStringLiteral(".png")));
    return image;
}

bool QmlHarness::IsBlank(const QImage& image) {
    if (image.isNull()) return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return false;
    return true;
}

QString QmlHarness::ScreenshotFolder() { return QStringLiteral(BREVINKART_BINARY_DIR "/screenshots"); }

}  // namespace testsupport
