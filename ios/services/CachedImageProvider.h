#pragma once

#include <QQuickAsyncImageProvider>
#include <memory>

#include "ios/services/IosImageFileCache.h"

class QQmlEngine;

namespace brevinkart::ios {

// Serves image://cachedimage/<id> (see app/shell/CachedImageAddress.h) from
// the image cache. Each request becomes one cache load on the UI thread; when
// the engine drops the request (the Image was destroyed or given another
// source) the load is cancelled, and a download nobody else waits for is
// aborted and frees its slot.
class CachedImageProvider : public QQuickAsyncImageProvider {
public:
    explicit CachedImageProvider(std::shared_ptr<IosImageFileCache> cache);

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

    // Adds a provider over `cache` to `engine` (which owns it), replacing one added before.
    static void Install(QQmlEngine& engine, std::shared_ptr<IosImageFileCache> cache);

private:
    std::shared_ptr<IosImageFileCache> cache_;
};

}  // namespace brevinkart::ios
