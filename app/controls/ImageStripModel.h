#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QObject>
#include <QQuickItem>
#include <QStringList>

namespace toolkit::ui {
class Page;
}

namespace brevinkart::controls {

// What ImageStripView.qml shows: a row of pictures, each text (a picture name or address) once,
// in the order first added. Pictures are only ever added. UI thread.
class ImageStripModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList images READ Images NOTIFY ImagesChanged)

public:
    using QObject::QObject;

    QStringList Images() const { return images_; }

    // Appends each text of `images`, in order, that the row does not show yet.
    Q_INVOKABLE void addImages(const QStringList& images);

Q_SIGNALS:
    void ImagesChanged();

private:
    QStringList images_;
};

// What ImageGalleryView.qml shows: a large picture over a row of up to four thumbnails, made
// from the first four texts of the last list shown (a new list replaces the one before). The
// large picture is the last of those four. Tapping it opens the full-screen carousel of the
// whole list on its first picture, pushed onto the navigation of the page the gallery is on; a
// tap while that carousel is still being pushed opens no second one. UI thread.
class ImageGalleryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList images READ Images NOTIFY ImagesChanged)
    Q_PROPERTY(QStringList thumbnails READ Thumbnails NOTIFY ImagesChanged)
    Q_PROPERTY(QString largeImage READ LargeImage NOTIFY ImagesChanged)

public:
    // Pictures the gallery itself shows; the carousel gets them all.
    static constexpr int ShownCount = 4;

    using QObject::QObject;

    QStringList Images() const { return images_; }
    QStringList Thumbnails() const { return images_.mid(0, ShownCount); }
    QString LargeImage() const;

    Q_INVOKABLE void showImages(const QStringList& images);
    // The large picture was tapped in `view`: pushes the carousel page onto the navigation of the
    // page that holds `view`. Nothing without pictures; nothing (and a warning) when `view` is
    // on no page in a navigation.
    Q_INVOKABLE void openCarousel(QQuickItem* view);

Q_SIGNALS:
    void ImagesChanged();

private:
    QCoro::Task<void> PushCarouselAsync(toolkit::ui::Page& page, toolkit::ui::Page* carousel);

    QStringList images_;
    bool opening_ = false;
};

}  // namespace brevinkart::controls
