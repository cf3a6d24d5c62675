/*
 * Returns the text's unscaled advance, building fresh metrics for each call.
 */
#include "ios/QtTextMeasurer.h"

#include <QFontMetricsF>

namespace brevinkart::ios {

double QtTextMeasurer::Measure(const QString& text, const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

}  // namespace brevinkart::ios
