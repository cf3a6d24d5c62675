#include "ios/services/CachedImageProvider.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickTextureFactory>

#include "app/shell/CachedImageAddress.h"
#include "toolkit/async/FireAndForget.h"

namespace brevinkart::ios {

namespace {

// One request of the engine. Created on the engine's image thread; the load
// runs on the UI thread and finishes the response exactly once, also after a
// cancellation (the engine deletes a response only after it finished).
class CachedImageResponse : public QQuickImageResponse {
public:
    CachedImageResponse() : cancellation_(std::make_shared<LoadCancellation>()) {}

    void Start(std::shared_ptr<IosImageFileCache> cache, QUrl address) {
        auto cancellation = cancellation_;
        QPointer<CachedImageResponse> self(this);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, cache = std::move(cache), address = std::move(address), cancellation] {
                toolkit::FireAndForget(Load(self, cache, address, cancellation));
            },
            Qt::QueuedConnection);
    }

    void cancel() override { cancellation_->Cancel(); }

    QQuickTextureFactory* textureFactory() const override {
        QMutexLocker lock(&mutex_);
        return image_.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(image_);
    }

private:
    void Finish(QImage image) {
        {
            QMutexLocker lock(&mutex_);
            image_ = std::move(image);
        }
        Q_EMIT finished();
    }

    // Catches everything itself: a failed picture is an answer, not an unhandled failure. A
    // picture is decoration: one that cannot be had (the service down, a broken file) is drawn as
    // nothing, never as an error the engine would print for every row; the downloader logs why.
    // An engine that goes away with requests still open may delete them unfinished: `response`
    // is checked before it is finished.
    static QCoro::Task<void> Load(QPointer<CachedImageResponse> response, std::shared_ptr<IosImageFileCache> cache,
                                  QUrl address, std::shared_ptr<LoadCancellation> cancellation) {
        QImage image;
        try {
            QCoro::Task<QImage> loading = cache->GetImageAsync(address, cancellation);
            image = co_await loading;
        } catch (const std::exception&) {
            image = QImage();
        }
        if (response) response->Finish(std::move(image));
    }

    std::shared_ptr<LoadCancellation> cancellation_;
    mutable QMutex mutex_;
    QImage image_;
};

}  // namespace

CachedImageProvider::CachedImageProvider(std::shared_ptr<IosImageFileCache> cache) : cache_(std::move(cache)) {
    if (!cache_) throw std::invalid_argument("CachedImageProvider needs an image cache");
}

QQuickImageResponse* CachedImageProvider::requestImageResponse(const QString& id, const QSize&) {
    auto* response = new CachedImageResponse();
    response->Start(cache_, CachedImageAddressOf(id));
    return response;
}

void CachedImageProvider::Install(QQmlEngine& engine, std::shared_ptr<IosImageFileCache> cache) {
    const QString id = QString::fromLatin1(kCachedImageProviderId);
    engine.removeImageProvider(id);
    engine.addImageProvider(id, new CachedImageProvider(std::move(cache)));
}

}  // namespace brevinkart::ios
