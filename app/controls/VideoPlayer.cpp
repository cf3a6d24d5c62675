/*
 * Decides which address the video player gets and whether the player or the replacement text is
 * shown. SetVideoSource records each new source but passes on only those that ShouldLoad accepts;
 * the drawing reads the result through the properties and reports back through
 * reportPlaybackFailure. That failure flag holds until another address is loaded.
 */
#include "app/controls/VideoPlayer.h"

#include <QLoggingCategory>
#include <QMediaFormat>
#include <QQuickWindow>

#include "toolkit/data/PropertySetter.h"

namespace brevinkart::controls {

namespace {

Q_LOGGING_CATEGORY(lcVideo, "brevinkart.controls.video")

}  // namespace

const QString VideoPlayer::UnavailableText = QStringLiteral("video cannot be played here");

VideoPlayer::VideoPlayer(QQuickItem* parent) : DrawnView(QStringLiteral("VideoPlayerChrome.qml"), parent) {}

VideoPlayer::~VideoPlayer() { DeleteChrome(); }

bool VideoPlayer::ShouldLoad(const QString& last, const QString& next) { return !next.isEmpty() && next != last; }

bool VideoPlayer::IsPlayableAddress(const QString& address) {
    // Strict parsing makes malformed addresses invalid instead of repairing them.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool VideoPlayer::CanPlayVideoHere() {
    // The first call settles the answer for the whole process, so the graphics API must be chosen
    // before it.
    static const bool canPlay = [] {
        // The software renderer draws no video frames; the multimedia back end is not even asked.
        if (QQuickWindow::graphicsApi() == QSGRendererInterface::Software) return false;
        return !QMediaFormat().supportedVideoCodecs(QMediaFormat::Decode).isEmpty();
    }();
    return canPlay;
}

void VideoPlayer::SetVideoSource(const QString& source) {
    if (!toolkit::SetProperty(this, videoSource_, source, &VideoPlayer::VideoSourceChanged)) return;
    // Setting "a", then an empty text, then "a" again changes the source three times but loads
    // once. For the same reason, an address that failed is not tried again by setting it anew.
    if (!ShouldLoad(currentVideoAddress_, source)) return;
    currentVideoAddress_ = source;
    // A new address gets its own try.
    playbackFailed_ = false;
    Q_EMIT CurrentVideoAddressChanged();
    // Needed even if playbackFailed_ was already false, because showsUnavailableText depends on
    // the address and is notified by this signal.
    Q_EMIT PlaysHereChanged();
}

QUrl VideoPlayer::PlayerSource() const {
    return IsPlayableAddress(currentVideoAddress_) ? QUrl(currentVideoAddress_) : QUrl();
}

bool VideoPlayer::PlaysHere() const { return CanPlayVideoHere() && !playbackFailed_; }

bool VideoPlayer::ShowsUnavailableText() const {
    return !PlaysHere() || (!currentVideoAddress_.isEmpty() && PlayerSource().isEmpty());
}

void VideoPlayer::reportPlaybackFailure() {
    if (playbackFailed_) return;
    qCInfo(lcVideo) << "a video could not be played";
    playbackFailed_ = true;
    Q_EMIT PlaysHereChanged();
}

}  // namespace brevinkart::controls
