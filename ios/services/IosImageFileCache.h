#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>

#include "ios/services/IosThrottledDownloader.h"
#include "ios/services/LoadCancellation.h"
#include "toolkit/device/IClock.h"

namespace brevinkart::ios {

// Images of web addresses kept as files in a cache folder: a file younger
// than MaxAge is read from disk, anything else is downloaded (through the
// shared downloader), stored and decoded. One file per address, named by a
// hash of the address, written to a temporary file and renamed into place,
// so a download that fails half-way leaves no file and two loads of one
// address never cut each other's file short. A file's age is counted on the
// injected clock: its time is set from that clock when it is written.
//
// Loads start on the UI thread; reading, writing and decoding run on the
// thread pool. Not a QObject: a load keeps what it needs and may outlive the cache.
class IosImageFileCache {
public:
    // The span the maximum age is built from: one day.
    static constexpr std::chrono::hours kDefaultMaxAge{24};

    // The platform's cache folder + "images".
    static QString DefaultFolder();

    IosImageFileCache(std::shared_ptr<IosThrottledDownloader> downloader, std::shared_ptr<const toolkit::IClock> clock,
                      QString cacheFolder = DefaultFolder(),
                      std::chrono::milliseconds maxAge = std::chrono::milliseconds(kDefaultMaxAge));

    const QString& CacheFolder() const { return cacheFolder_; }
    std::chrono::milliseconds MaxAge() const { return maxAge_; }

    // The image of an absolute http(s) address: a null image when the bytes
    // are no image. Throws std::invalid_argument for another address,
    // ImageDownloadError when the download fails (nothing is stored then),
    // ImageLoadCancelled after `cancellation`, and std::runtime_error when the
    // file cannot be written or read.
    QCoro::Task<QImage> GetImageAsync(QUrl address, std::shared_ptr<LoadCancellation> cancellation = nullptr);

    // A file for the address exists and was written less than MaxAge ago.
    bool IsFresh(const QUrl& address) const;
    // The last write time of a file of the folder; invalid when there is none.
    QDateTime GetLastWriteTime(const QString& fileName) const;

    // The file name of an address: the hex SHA-256 of its encoded text, so one
    // valid name per address, the same every time.
    static QString FileNameFor(const QUrl& address);
    // Decodes bytes as a double-density image; a null image when they are none.
    static QImage LoadImage(const QByteArray& bytes);

private:
    std::shared_ptr<IosThrottledDownloader> downloader_;
    std::shared_ptr<const toolkit::IClock> clock_;
    QString cacheFolder_;
    std::chrono::milliseconds maxAge_;
};

}  // namespace brevinkart::ios
