#pragma once

#include <QStringList>

#include "core/services/TextMeasurer.h"

namespace testsupport {

// Every UTF-16 unit is UnitWidth wide, whatever the font; remembers what it
// was asked to measure.
class FakeTextMeasurer final : public brevinkart::TextMeasurer {
public:
    static constexpr double UnitWidth = 10.0;

    double Measure(const QString& text, const QFont&) override {
        Measured.append(text);
        return UnitWidth * double(text.size());
    }

    QStringList Measured;
};

}  // namespace testsupport
