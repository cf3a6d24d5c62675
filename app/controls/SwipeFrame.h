#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

namespace brevinkart::controls {

// A framed container (a border, no shadow) that reports swipes made on it in four directions
// through swipeLeft, swipeRight, swipeUp and swipeDown. The swipes are only watched: presses
// still reach what the frame holds. Its detector is attached once, when the frame is first drawn, so
// every swipe is reported once. Drawn by SwipeFrameChrome.qml.
class SwipeFrame : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SwipeFrame(QQuickItem* parent = nullptr);
    ~SwipeFrame() override;

    void OnSwipeLeft() { Q_EMIT swipeLeft(); }
    void OnSwipeRight() { Q_EMIT swipeRight(); }
    void OnSwipeUp() { Q_EMIT swipeUp(); }
    void OnSwipeDown() { Q_EMIT swipeDown(); }

    // From the drawing: a swipe with a SwipeGestures code (1 left, 2 right, 3 up, 4 down).
    Q_INVOKABLE void raiseSwipe(int direction);

Q_SIGNALS:
    void swipeLeft();
    void swipeRight();
    void swipeUp();
    void swipeDown();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void CreateChrome();
    QQuickItem* chrome_ = nullptr;
};

}  // namespace brevinkart::controls
