#pragma once

#include <QQuickImageProvider>

namespace toolkit::ui {

// Draws a one-colour picture of the app's own (a line icon) in another colour, keeping its
// shape: `image://tinted/<rrggbb>/<address>`, where the address (percent-encoded) is a qrc: or
// file: address. Lets a bar draw the app's icons in its own text colour.
class TintedImageProvider : public QQuickImageProvider {
public:
    static inline const QString Id = QStringLiteral("tinted");

    TintedImageProvider();

    // The source address for `address` drawn in `colour`.
    static QString Source(const QUrl& address, const QColor& colour);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace toolkit::ui
