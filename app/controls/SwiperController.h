#pragma once

#include <QtQml/qqmlregistration.h>

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QMutex>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "toolkit/data/Command.h"

class QNetworkAccessManager;

namespace brevinkart::controls {

// The state and loading of the image swiper (ImageSwiper.qml): a list of picture addresses, the
// one in view with its two neighbours, and what a drag, a slide and a tap do.
//
// The pictures: the shown one and its neighbours are loaded whenever the list, the selected
// index or the current image changes; SelectedIndex and CurrentImage then follow the picture in
// view. Web addresses (http, https) are downloaded through the application's shared network
// manager, each at most once: the bytes stay in a cache for as long as the swiper lives, and
// the four pictures after the next one are fetched ahead into it. Other names are pictures of
// the application's own resources. A picture that fails to load clears the three views and
// forgets the position; a picture fetched ahead that fails is only not cached. When the picture
// in view is no longer in a new list, the first picture of the new list is shown.
//
// A swipe that shows one of the last NearEndThreshold pictures runs NearEndCommand (when it can
// execute), so that the owner can add more. The first load and a selection from outside do not
// run it: only the customer moving towards the end asks for more.
//
// A drag pages to a neighbour when it went more than PageDistance points towards it; otherwise
// the pictures slide back. A selected index of 0 set from outside is not acted on (the first load
// starts at the first picture by itself).
//
// UI thread. Owner: the drawing that declares it.
class SwiperController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList imageSources READ ImageSources WRITE SetImageSources NOTIFY ImageSourcesChanged)
    // Commands (toolkit::Command); QML hands them over as plain objects.
    Q_PROPERTY(
        QObject* nearEndCommand READ NearEndCommandObject WRITE SetNearEndCommandObject NOTIFY NearEndCommandChanged)
    Q_PROPERTY(QObject* tapCommand READ TapCommandObject WRITE SetTapCommandObject NOTIFY TapCommandChanged)
    Q_PROPERTY(int selectedIndex READ SelectedIndex WRITE SetSelectedIndex NOTIFY SelectedIndexChanged)
    Q_PROPERTY(QString currentImage READ CurrentImage WRITE SetCurrentImage NOTIFY CurrentImageChanged)
    Q_PROPERTY(int nearEndThreshold READ NearEndThreshold WRITE SetNearEndThreshold NOTIFY NearEndThresholdChanged)
    Q_PROPERTY(QString loadingText READ LoadingText WRITE SetLoadingText NOTIFY LoadingTextChanged)
    // What the three views show: an image source each (empty: nothing) and whether each waits
    // for a download.
    Q_PROPERTY(QUrl previousSource READ PreviousSource NOTIFY PicturesChanged)
    Q_PROPERTY(QUrl centerSource READ CenterSource NOTIFY PicturesChanged)
    Q_PROPERTY(QUrl nextSource READ NextSource NOTIFY PicturesChanged)
    Q_PROPERTY(bool previousLoading READ PreviousLoading NOTIFY PicturesChanged)
    Q_PROPERTY(bool centerLoading READ CenterLoading NOTIFY PicturesChanged)
    Q_PROPERTY(bool nextLoading READ NextLoading NOTIFY PicturesChanged)

public:
    // A drag longer than this (in points) pages; one of exactly this length slides back.
    static constexpr double PageDistance = 30;
    // How long a slide takes.
    static constexpr int SlideMilliseconds = 200;
    // How many pictures after the next one are fetched ahead.
    static constexpr int FetchAheadCount = 4;

    explicit SwiperController(QObject* parent = nullptr);
    ~SwiperController() override;

    QStringList ImageSources() const { return sources_; }
    void SetImageSources(const QStringList& sources);
    toolkit::Command* NearEndCommand() const { return nearEndCommand_; }
    void SetNearEndCommand(toolkit::Command* command);
    toolkit::Command* TapCommand() const { return tapCommand_; }
    void SetTapCommand(toolkit::Command* command);
    QObject* NearEndCommandObject() const { return nearEndCommand_; }
    // Anything but a command counts as none.
    void SetNearEndCommandObject(QObject* command) { SetNearEndCommand(qobject_cast<toolkit::Command*>(command)); }
    QObject* TapCommandObject() const { return tapCommand_; }
    void SetTapCommandObject(QObject* command) { SetTapCommand(qobject_cast<toolkit::Command*>(command)); }
    // -1 until the first picture is shown.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    QString CurrentImage() const { return currentImage_; }
    void SetCurrentImage(const QString& address);
    // 3 at first. A negative value: std::invalid_argument, and the value before stays.
    int NearEndThreshold() const { return nearEndThreshold_; }
    void SetNearEndThreshold(int threshold);
    QString LoadingText() const { return loadingText_; }
    void SetLoadingText(const QString& text);

    QUrl PreviousSource() const { return previous_.Source; }
    QUrl CenterSource() const { return center_.Source; }
    QUrl NextSource() const { return next_.Source; }
    bool PreviousLoading() const { return previous_.Loading; }
    bool CenterLoading() const { return center_.Loading; }
    bool NextLoading() const { return next_.Loading; }

    // The address of the picture in view; none before the first load and after a failed one.
    std::optional<QString> CurrentAddress() const { return current_; }
    bool IsCached(const QString& address) const;

    // The network manager downloads go through; the container's shared one when none is set.
    void SetNetwork(QNetworkAccessManager* network);

    // Whether `address` is downloaded (http or https, in any case) rather than taken from
    // the application's resources.
    static bool IsWebAddress(const QString& address);

    // Loads the picture in view and its neighbours, runs the near-end command after a swipe where
    // it applies and fetches ahead. A later load supersedes one still running.
    QCoro::Task<void> LoadImagesAsync();

    // The end of a drag that went `dx` points (positive: to the right): 1 when the drawing is to
    // slide to the next picture, -1 to the previous one, 0 to slide back.
    Q_INVOKABLE int endDrag(double dx) const;
    // The slide of endDrag's answer is over: the neighbour becomes the picture in view.
    Q_INVOKABLE void completeSlide(int direction);
    // The picture in view was tapped: runs TapCommand when it can execute.
    Q_INVOKABLE void tap();

Q_SIGNALS:
    void ImageSourcesChanged();
    void NearEndCommandChanged();
    void TapCommandChanged();
    void SelectedIndexChanged();
    void CurrentImageChanged();
    void NearEndThresholdChanged();
    void LoadingTextChanged();
    void PicturesChanged();

private:
    struct Picture {
        QUrl Source;
        bool Loading = false;
    };

    void StartLoading();
    void ShowSelection(int index, const QString& address);
    void ClearPictures();
    void SetPicture(Picture& picture, QUrl source, bool loading);
    QCoro::Task<void> ShowPictureAsync(Picture& picture, QString address, quint64 generation);
    QCoro::Task<QUrl> PictureSourceAsync(QString address);
    QCoro::Task<QByteArray> FetchAsync(QString address);
    QCoro::Task<void> FetchAheadAsync(QStringList sources, int from, quint64 generation);
    QNetworkAccessManager* Network();

    QStringList sources_;
    QPointer<toolkit::Command> nearEndCommand_;
    QPointer<toolkit::Command> tapCommand_;
    int selectedIndex_ = -1;
    QString currentImage_;
    int nearEndThreshold_ = 3;
    QString loadingText_;
    Picture previous_;
    Picture center_;
    Picture next_;
    std::optional<QString> current_;
    quint64 generation_ = 0;
    // The next load follows a swipe.
    bool swiped_ = false;

    mutable QMutex cacheMutex_;
    QHash<QString, QByteArray> cache_;
    // Downloads under way, by address.
    QHash<QString, QPointer<QNetworkReply>> downloads_;
    QPointer<QNetworkAccessManager> network_;
    QNetworkAccessManager* ownNetwork_ = nullptr;
};

}  // namespace brevinkart::controls
