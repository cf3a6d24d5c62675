/*
 * Keeps three picture slots filled around the current picture of a list: the one before it, itself
 * and the one after. A setter or a finished slide changes the list or current_ and starts
 * LoadImagesAsync, which settles the index, fills the slots and then downloads pictures further
 * ahead into the cache. Loads can overlap, so each takes a new generation number, and an older one
 * gives up when it resumes and finds the number changed. Code that resumes from a wait also checks
 * a QPointer to the controller before it touches a member.
 */
#include "app/controls/SwiperController.h"

#include <QCoroNetworkReply>
#include <QImage>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/shell/IconFiles.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/data/PropertySetter.h"

namespace brevinkart::controls {

namespace {

Q_LOGGING_CATEGORY(lcSwiper, "brevinkart.controls.swiper")

constexpr int DownloadTimeoutMilliseconds = 20000;

// The bytes of a picture as an image source that needs no provider of its own.
QUrl DataUrl(const QByteArray& bytes) {
    const QString mime = QMimeDatabase().mimeTypeForData(bytes).name();
    return QUrl(QStringLiteral("data:") + mime + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64()));
}

}  // namespace

SwiperController::SwiperController(QObject* parent) : QObject(parent) {}

SwiperController::~SwiperController() = default;

bool SwiperController::IsWebAddress(const QString& address) {
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

void SwiperController::SetImageSources(const QStringList& sources) {
    if (toolkit::SetProperty(this, sources_, sources, &SwiperController::ImageSourcesChanged)) StartLoading();
}

void SwiperController::SetNearEndCommand(toolkit::Command* command) {
    if (command == nearEndCommand_) return;
    nearEndCommand_ = command;
    Q_EMIT NearEndCommandChanged();
}

void SwiperController::SetTapCommand(toolkit::Command* command) {
    if (command == tapCommand_) return;
    tapCommand_ = command;
    Q_EMIT TapCommandChanged();
}

void SwiperController::SetSelectedIndex(int index) {
    // An index past the pictures would show nothing that exists.
    if (index >= sources_.size()) return;
    if (!toolkit::SetProperty(this, selectedIndex_, index, &SwiperController::SelectedIndexChanged)) return;
    // Index 0 is where every list starts by itself.
    if (index <= 0 || sources_[index] == current_) return;
    current_ = sources_[index];
    StartLoading();
}

void SwiperController::SetCurrentImage(const QString& address) {
    if (!toolkit::SetProperty(this, currentImage_, address, &SwiperController::CurrentImageChanged)) return;
    if (address.isEmpty() || address == current_) return;
    current_ = address;
    StartLoading();
}

void SwiperController::SetNearEndThreshold(int threshold) {
    if (threshold < 0) throw std::invalid_argument("The near-end threshold cannot be negative");
    toolkit::SetProperty(this, nearEndThreshold_, threshold, &SwiperController::NearEndThresholdChanged);
}

void SwiperController::SetLoadingText(const QString& text) {
    toolkit::SetProperty(this, loadingText_, text, &SwiperController::LoadingTextChanged);
}

bool SwiperController::IsCached(const QString& address) const {
    QMutexLocker lock(&cacheMutex_);
    return cache_.contains(address);
}

void SwiperController::SetNetwork(QNetworkAccessManager* network) { network_ = network; }

QNetworkAccessManager* SwiperController::Network() {
    if (network_) return network_;
    try {
        if (auto shared = ServiceResolver::TryResolve<QNetworkAccessManager>()) network_ = shared.get();
    } catch (const std::exception& error) {
        qCInfo(lcSwiper) << "no shared network manager:" << error.what();
    }
    if (!network_) {
        if (!ownNetwork_) ownNetwork_ = new QNetworkAccessManager(this);
        network_ = ownNetwork_;
    }
    return network_;
}

int SwiperController::endDrag(double dx) const {
    // Only decides; completeSlide makes the move. A drag to the right (positive dx) gives -1 for
    // the previous picture, one to the left gives 1. A drag of exactly PageDistance, or one past
    // either end of the list, gives 0.
    if (!current_ || qAbs(dx) <= PageDistance) return 0;
    const int index = sources_.indexOf(*current_);
    if (index < 0) return 0;
    if (dx > 0 && index >= 1) return -1;
    if (dx < 0 && index < sources_.size() - 1) return 1;
    return 0;
}

void SwiperController::completeSlide(int direction) {
    if (direction == 0 || !current_) return;
    const int target = sources_.indexOf(*current_) + (direction > 0 ? 1 : -1);
    if (target < 0 || target >= sources_.size()) return;
    current_ = sources_[target];
    // Set before StartLoading, because the load reads and clears the flag as it starts. It lets a
    // swipe, but not a newly set index, run the near-end command.
    swiped_ = true;
    StartLoading();
}

void SwiperController::tap() {
    if (tapCommand_ && tapCommand_->CanExecute()) tapCommand_->Execute();
}

void SwiperController::StartLoading() { toolkit::FireAndForget(LoadImagesAsync()); }

void SwiperController::ShowSelection(int index, const QString& address) {
    // Set directly and not through SetSelectedIndex and SetCurrentImage, which could start another
    // load from inside the running one.
    toolkit::SetProperty(this, selectedIndex_, index, &SwiperController::SelectedIndexChanged);
    toolkit::SetProperty(this, currentImage_, address, &SwiperController::CurrentImageChanged);
}

void SwiperController::SetPicture(Picture& picture, QUrl source, bool loading) {
    if (picture.Source == source && picture.Loading == loading) return;
    picture.Source = std::move(source);
    picture.Loading = loading;
    Q_EMIT PicturesChanged();
}

void SwiperController::ClearPictures() {
    SetPicture(previous_, {}, false);
    SetPicture(center_, {}, false);
    SetPicture(next_, {}, false);
}

QCoro::Task<void> SwiperController::LoadImagesAsync() {
    const quint64 generation = ++generation_;
    const bool afterSwipe = std::exchange(swiped_, false);
    QPointer<SwiperController> self(this);
    // A copy, because the list can be replaced during a wait; index and its neighbours stay valid
    // for this one.
    const QStringList sources = sources_;
    if (sources.isEmpty()) {
        ClearPictures();
        current_.reset();
        co_return;
    }
    // A list that no longer holds the picture in view starts again at its first picture.
    if (!current_ || !sources.contains(*current_)) current_ = sources.first();
    const QString current = *current_;
    const int index = sources.indexOf(current);
    ShowSelection(index, current);

    // With 10 pictures and a threshold of 2 the index must be above 7, so a swipe to 8 or 9 runs
    // the command. A threshold of 0 turns it off, as no index lies beyond the last picture.
    if (afterSwipe && index > (sources.size() - 1) - nearEndThreshold_ && nearEndCommand_ &&
        nearEndCommand_->CanExecute()) {
        nearEndCommand_->Execute();
        // The command may have given a new list, whose own load has taken over.
        if (!self || generation != generation_) co_return;
    }

    try {
        // The slots are filled one after another, centre first, so the picture in view does not
        // wait for its neighbours.
        auto centre = ShowPictureAsync(center_, current, generation);
        co_await std::move(centre);
        if (!self || generation != generation_) co_return;
        if (index < 1) {
            SetPicture(previous_, {}, false);
        } else {
            auto previous = ShowPictureAsync(previous_, sources[index - 1], generation);
            co_await std::move(previous);
            if (!self || generation != generation_) co_return;
        }
        if (index >= sources.size() - 1) {
            SetPicture(next_, {}, false);
        } else {
            auto next = ShowPictureAsync(next_, sources[index + 1], generation);
            co_await std::move(next);
            if (!self || generation != generation_) co_return;
        }
    } catch (const std::exception& error) {
        // A superseded load must not wipe the slots that a newer one is filling. In the current
        // load a failure of any of the three, a neighbour included, empties them all, and the next
        // load starts at the first picture unless a setter names another.
        if (!self || generation != generation_) co_return;
        qCWarning(lcSwiper) << "a picture failed to load:" << error.what();
        ClearPictures();
        current_.reset();
        co_return;
    }
    // The picture at index + 1 is already in the next slot, so from index 3 the fetching starts at
    // 5. Near the end of the list the range is empty.
    auto ahead = FetchAheadAsync(sources, index + 2, generation);
    co_await std::move(ahead);
}

QCoro::Task<void> SwiperController::FetchAheadAsync(QStringList sources, int from, quint64 generation) {
    QPointer<SwiperController> self(this);
    const int end = std::min<int>(from + FetchAheadCount, sources.size());
    for (int i = from; i < end; ++i) {
        const QString address = sources[i];
        if (!IsWebAddress(address) || IsCached(address)) continue;
        // A picture that cannot be fetched ahead is only not cached: what is shown stays.
        try {
            auto fetch = FetchAsync(address);
            co_await std::move(fetch);
        } catch (const std::exception& error) {
            qCInfo(lcSwiper) << "a picture ahead was not fetched:" << error.what();
        }
        if (!self || generation != generation_) co_return;
    }
}

QCoro::Task<void> SwiperController::ShowPictureAsync(Picture& picture, QString address, quint64 generation) {
    QPointer<SwiperController> self(this);
    // Takes the old picture away first, and marks the slot as loading only when a download is
    // needed, not for cached pictures or those from IconFiles.
    SetPicture(picture, {}, IsWebAddress(address) && !IsCached(address));
    auto load = PictureSourceAsync(address);
    const QUrl source = co_await std::move(load);
    if (!self || generation != generation_) co_return;
    SetPicture(picture, source, false);
}

QCoro::Task<QUrl> SwiperController::PictureSourceAsync(QString address) {
    if (!IsWebAddress(address)) co_return IconFiles::Url(address);
    auto fetch = FetchAsync(address);
    const QByteArray bytes = co_await std::move(fetch);
    // A reply without a network error can still hold something else, such as an HTML page. The
    // decoded image serves only as this test; the original bytes are passed on.
    if (QImage::fromData(bytes).isNull()) throw std::runtime_error("the downloaded bytes are no picture");
    co_return DataUrl(bytes);
}

QCoro::Task<QByteArray> SwiperController::FetchAsync(QString address) {
    {
        // The block releases the lock before the waits below; held across one, it would block
        // others that need the cache.
        QMutexLocker lock(&cacheMutex_);
        if (const auto cached = cache_.constFind(address); cached != cache_.constEnd()) co_return QByteArray(*cached);
    }
    QPointer<SwiperController> self(this);
    // A download already under way (for a load that was superseded) is waited for, not repeated.
    if (QPointer<QNetworkReply> pending = downloads_.value(address)) {
        co_await pending.data();
        if (!self) throw std::runtime_error("the swiper is gone");
        // The first caller empties the reply with readAll, so the result is taken from the cache.
        // A failed download leaves nothing there and ends in the throw.
        QMutexLocker lock(&cacheMutex_);
        if (const auto cached = cache_.constFind(address); cached != cache_.constEnd()) co_return QByteArray(*cached);
        throw std::runtime_error("download failed");
    }

    QNetworkRequest request{QUrl(address)};
    // The 20000 ms count time without any data arriving, not the whole download, so a slow but
    // steady one can finish.
    request.setTransferTimeout(DownloadTimeoutMilliseconds);
    QPointer<QNetworkReply> reply = Network()->get(request);
    downloads_.insert(address, reply);
    co_await reply.data();
    // Removed before the errors below are thrown, so a later load can try a failed address again.
    if (self) downloads_.remove(address);
    if (!reply) throw std::runtime_error("the download was cancelled");
    // The caller has to delete the reply. That happens later, from the event loop, so error and
    // readAll below can still use it.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        throw std::runtime_error("download failed: " + reply->errorString().toStdString());
    }
    QByteArray bytes = reply->readAll();
    if (self) {
        QMutexLocker lock(&cacheMutex_);
        if (!cache_.contains(address)) cache_.insert(address, bytes);
    }
    co_return bytes;
}

}  // namespace brevinkart::controls
