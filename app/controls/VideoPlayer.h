#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QUrl>

#include "app/controls/DrawnView.h"

namespace brevinkart::controls {

// A video on a page, in a 16:9 box: a player with play/pause and a position bar for the address
// in VideoSource. A new address is loaded when it is not empty and differs from the one loaded
// last (ShouldLoad): the same address again does not restart the video, and an empty one keeps
// the video shown. Only http and https addresses are played.
//
// Where this machine cannot play video (no video output, as with the software renderer, or no
// decoder), or playing fails, or the address is not one the player takes, the box stays dark and
// shows UnavailableText instead: never a crash or a blank box.
//
// Drawn by VideoPlayerChrome.qml. UI thread.
class VideoPlayer : public brevinkart::controls::DrawnView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString videoSource READ VideoSource WRITE SetVideoSource NOTIFY VideoSourceChanged)
    Q_PROPERTY(QString currentVideoAddress READ CurrentVideoAddress NOTIFY CurrentVideoAddressChanged)
    Q_PROPERTY(QUrl playerSource READ PlayerSource NOTIFY CurrentVideoAddressChanged)
    Q_PROPERTY(bool playsHere READ PlaysHere NOTIFY PlaysHereChanged)
    Q_PROPERTY(bool showsUnavailableText READ ShowsUnavailableText NOTIFY PlaysHereChanged)
    Q_PROPERTY(QString unavailableText READ UnavailableTextValue CONSTANT)

public:
    // What the box shows where the video cannot be played.
    static const QString UnavailableText;

    explicit VideoPlayer(QQuickItem* parent = nullptr);
    ~VideoPlayer() override;

    // Whether `next` is to be loaded after `last`: it is not empty and not `last`.
    static bool ShouldLoad(const QString& last, const QString& next);
    // Whether the player takes the address: http or https with a host.
    static bool IsPlayableAddress(const QString& address);
    // Whether this machine can show video at all: a renderer with video output and at least one
    // video decoder. Worked out once.
    static bool CanPlayVideoHere();

    QString VideoSource() const { return videoSource_; }
    void SetVideoSource(const QString& source);
    // The address loaded last; empty before the first.
    QString CurrentVideoAddress() const { return currentVideoAddress_; }
    // What the player plays: the address loaded last when the player takes it, else nothing.
    QUrl PlayerSource() const;
    // The player is shown: video can be played here and playing has not failed.
    bool PlaysHere() const;
    bool ShowsUnavailableText() const;
    static QString UnavailableTextValue() { return UnavailableText; }

    // From the drawing: the player could not play the address loaded last.
    Q_INVOKABLE void reportPlaybackFailure();

Q_SIGNALS:
    void VideoSourceChanged();
    void CurrentVideoAddressChanged();
    void PlaysHereChanged();

private:
    QString videoSource_;
    QString currentVideoAddress_;
    bool playbackFailed_ = false;
};

}  // namespace brevinkart::controls
