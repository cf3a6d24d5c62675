#pragma once

#include "core/services/TextMeasurer.h"

namespace brevinkart::ios {

// Measures with the font's own metrics: the advance of the text drawn in one
// line, in device-independent pixels.
class QtTextMeasurer final : public TextMeasurer {
public:
    double Measure(const QString& text, const QFont& font) override;
};

}  // namespace brevinkart::ios
