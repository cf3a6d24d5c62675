#pragma once

#include <QUrl>

namespace brevinkart {

// Opens an address with the system's handler for its scheme: a browser for web addresses, the
// mail application for mailto: links.
class UriOpener {
public:
    virtual ~UriOpener() = default;

    virtual void OpenUri(const QUrl& uri) = 0;
};

}  // namespace brevinkart
