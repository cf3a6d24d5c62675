#pragma once

#include <QFont>
#include <QString>

namespace brevinkart {

// How wide a text is when drawn in a font, in the unit in which the callers
// of the text fitter give their widths. The platform host provides it.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double Measure(const QString& text, const QFont& font) = 0;
};

}  // namespace brevinkart
