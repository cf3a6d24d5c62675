#include "ios/services/IosImageFileCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <optional>
#include <stdexcept>

#include "toolkit/async/Background.h"

namespace brevinkart::ios {

namespace {

// The file's bytes; none when the file is gone (the platform may clear the cache folder at any
// time, between the freshness check and this read too).
std::optional<QByteArray> ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.exists()) return std::nullopt;
        throw std::runtime_error("Cannot read the cached image " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
    return file.readAll();
}

// Writes the whole file under a temporary name and renames it into place; the
// file's time is the clock's `now`, the time base freshness is judged in.
void WriteFile(const QString& folder, const QString& path, const QByteArray& bytes, const QDateTime& now) {
    if (!QDir().mkpath(folder))
        throw std::runtime_error("Cannot create the image cache folder " + folder.toStdString());
    QSaveFile file(path);
    // The time is set on the temporary file once its bytes are out, so the file appears with it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.setFileTime(now, QFileDevice::FileModificationTime) || !file.commit())
        throw std::runtime_error("Cannot write the cached image " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

}  // namespace

QString IosImageFileCache::DefaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("images"));
}

IosImageFileCache::IosImageFileCache(std::shared_ptr<IosThrottledDownloader> downloader,
                                     std::shared_ptr<const toolkit::IClock> clock, QString cacheFolder,
                                     std::chrono::milliseconds maxAge)
    : downloader_(std::move(downloader)),
      clock_(std::move(clock)),
      cacheFolder_(std::move(cacheFolder)),
      maxAge_(maxAge) {
    if (!downloader_ || !clock_) throw std::invalid_argument("IosImageFileCache needs a downloader and a clock");
    if (cacheFolder_.isEmpty()) throw std::invalid_argument("IosImageFileCache needs a cache folder");
}

QString IosImageFileCache::FileNameFor(const QUrl& address) {
    return QString::fromLatin1(
        QCryptographicHash::hash(address.toString(QUrl::FullyEncoded).toUtf8(), QCryptographicHash::Sha256).toHex());
}

QImage IosImageFileCache::LoadImage(const QByteArray& bytes) {
    QImage image = QImage::fromData(bytes);
    if (!image.isNull()) image.setDevicePixelRatio(2.0);
    return image;
}

QDateTime IosImageFileCache::GetLastWriteTime(const QString& fileName) const {
    const QFileInfo info(QDir(cacheFolder_).filePath(fileName));
    return info.exists() ? info.lastModified().toUTC() : QDateTime();
}

bool IosImageFileCache::IsFresh(const QUrl& address) const {
    const QDateTime now = clock_->UtcNow();
    const QDateTime written = GetLastWriteTime(FileNameFor(address));
    if (!written.isValid()) return false;
    return written.msecsTo(now) < maxAge_.count();
}

QCoro::Task<QImage> IosImageFileCache::GetImageAsync(QUrl address, std::shared_ptr<LoadCancellation> cancellation) {
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw std::invalid_argument("Only complete http and https image addresses can be cached");

    // What the load needs is copied here: the cache may go while it runs.
    const QString folder = cacheFolder_;
    const QString path = QDir(folder).filePath(FileNameFor(address));
    const auto downloader = downloader_;
    const auto clock = clock_;
    if (IsFresh(address)) {
        auto read = [path]() -> std::optional<QImage> {
            const std::optional<QByteArray> bytes = ReadFile(path);
            if (!bytes) return std::nullopt;
            return LoadImage(*bytes);
        };
        QCoro::Task<std::optional<QImage>> reading = toolkit::RunInBackground(std::move(read));
        std::optional<QImage> cached = co_await reading;
        // A file removed since it was found fresh is fetched again, like one never stored.
        if (cached) co_return std::move(*cached);
    }
    QCoro::Task<QByteArray> downloading = downloader->Download(address, cancellation);
    const QByteArray bytes = co_await downloading;
    const QDateTime now = clock->UtcNow();
    auto store = [folder, path, bytes, now] {
        WriteFile(folder, path, bytes, now);
        return LoadImage(bytes);
    };
    QCoro::Task<QImage> storing = toolkit::RunInBackground(std::move(store));
    QImage loaded = co_await storing;
    co_return loaded;
}

}  // namespace brevinkart::ios
