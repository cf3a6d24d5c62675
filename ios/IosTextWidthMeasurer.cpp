/*
 * Keeps the unscaled size for LastSize and returns the scaled width: an advance of 100 gives 230,
 * an empty text 0.
 */
#include "ios/IosTextWidthMeasurer.h"

#include <QFontMetricsF>

namespace brevinkart::ios {

double IosTextWidthMeasurer::Measure(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    lastSize_ = text.isEmpty() ? QSizeF(0, 0) : QSizeF(metrics.horizontalAdvance(text), metrics.height());
    return lastSize_.width() * WidthFactor;
}

}  // namespace brevinkart::ios
