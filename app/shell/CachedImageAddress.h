#pragma once

#include <QString>
#include <QUrl>

namespace brevinkart {

// How QML asks the host's image cache for a picture: an Image whose source is
// image://<kCachedImageProviderId>/<the web address, Base64url-encoded>. The
// host installs the provider on every engine of the app; the encoding keeps
// any address (with its own '/', '?' and '%') one opaque piece.
inline constexpr const char* kCachedImageProviderId = "cachedimage";

// The image source of a web address; an empty URL for an empty or invalid address.
QUrl CachedImageSource(const QUrl& address);
// The web address of a provider's image id (the part after the provider's name);
// an invalid URL when the id is not one CachedImageSource made.
QUrl CachedImageAddressOf(const QString& id);

}  // namespace brevinkart
