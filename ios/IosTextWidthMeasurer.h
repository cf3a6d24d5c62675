#pragma once

#include <QSizeF>

#include "core/services/TextMeasurer.h"

namespace brevinkart::ios {

// How wide a text is for the text fitter: the advance of the text drawn in one line with the
// font's own metrics, times WidthFactor, the unit the fitter's callers give their widths in.
class IosTextWidthMeasurer final : public TextMeasurer {
public:
    static constexpr double WidthFactor = 2.3;

    double Measure(const QString& text, const QFont& font) override;

    // The drawn size (device-independent pixels) of the text measured last.
    QSizeF LastSize() const { return lastSize_; }

private:
    QSizeF lastSize_;
};

}  // namespace brevinkart::ios
