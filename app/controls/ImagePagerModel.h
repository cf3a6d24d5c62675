#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "app/controls/PageDots.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart::controls {

// What ToggleSectionView.qml draws: one large picture of a list, the arrows to step to the
// previous and next picture (each shown only where there is one), a row of dots marking the
// current picture, and a tap on the large picture reported as imageTapped.
//
// The pictures are an observable collection of their names or addresses; every change to it, and
// every new list, shows the first picture again (the index goes back to 0) and redraws the dots.
// A list that is replaced is no longer followed. An index without a picture is ignored.
//
// UI thread.
class ImagePagerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentIndex READ CurrentIndex WRITE SetCurrentIndex NOTIFY CurrentIndexChanged)
    // The pictures as QML sets them: writing one replaces the collection with a new one.
    Q_PROPERTY(QStringList images READ ImageList WRITE SetImageList NOTIFY ImagesChanged)
    Q_PROPERTY(QString mainImage READ MainImage NOTIFY MainImageChanged)
    Q_PROPERTY(bool previousVisible READ PreviousVisible NOTIFY ArrowsChanged)
    Q_PROPERTY(bool nextVisible READ NextVisible NOTIFY ArrowsChanged)
    Q_PROPERTY(brevinkart::controls::PageDots* dots READ Dots CONSTANT)
    Q_PROPERTY(QUrl previousArrow READ PreviousArrow CONSTANT)
    Q_PROPERTY(QUrl nextArrow READ NextArrow CONSTANT)

public:
    using Images = toolkit::ObservableCollection<QString>;

    explicit ImagePagerModel(QObject* parent = nullptr);
    ~ImagePagerModel() override;

    int CurrentIndex() const { return currentIndex_; }
    // Shows the picture at `index`; nothing when there is none there.
    void SetCurrentIndex(int index);

    const std::shared_ptr<Images>& ImageCollection() const { return images_; }
    // Follows `images` (null: a new empty list) instead of the list before, and shows its
    // first picture.
    void SetImages(std::shared_ptr<Images> images);
    QStringList ImageList() const;
    void SetImageList(const QStringList& images);

    // The name or address of the picture shown; empty while there is none.
    QString MainImage() const { return mainImage_; }
    bool PreviousVisible() const { return currentIndex_ > 0; }
    bool NextVisible() const { return currentIndex_ < Count() - 1; }
    PageDots* Dots() { return &dots_; }
    static QUrl PreviousArrow();
    static QUrl NextArrow();

    // One picture on, or back; nothing at the end of the list. The arrows follow.
    Q_INVOKABLE void showNext();
    Q_INVOKABLE void showPrevious();
    // The drawing's tap on the large picture.
    Q_INVOKABLE void raiseImageTapped() { Q_EMIT imageTapped(); }

Q_SIGNALS:
    void CurrentIndexChanged();
    void ImagesChanged();
    void MainImageChanged();
    void ArrowsChanged();
    void imageTapped();

private:
    int Count() const { return images_ ? images_->Count() : 0; }
    void Refresh();
    void ShowFirstImage();
    void Show(int index);

    std::shared_ptr<Images> images_;
    toolkit::Event<const toolkit::CollectionChange&>::Handle imagesHandle_ = 0;
    int currentIndex_ = 0;
    QString mainImage_;
    PageDots dots_;
};

}  // namespace brevinkart::controls
