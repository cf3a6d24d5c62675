#pragma once

#include <QChar>
#include <QFont>
#include <QString>
#include <memory>

#include "core/services/TextMeasurer.h"

namespace brevinkart {

// Shortens label texts so that they fit a width, measuring each candidate.
// A text of n characters costs up to n measurements: meant for short labels.
// "Characters" are what a reader sees as one: a cut never splits a surrogate
// pair or separates a mark from its letter.
class TextFitter {
public:
    // The text put where a text was cut.
    static const QString Ellipsis;

    // Looks the measurer up through the service resolver.
    TextFitter();
    explicit TextFitter(std::shared_ptr<TextMeasurer> measurer);

    // The text unchanged when it is narrower than maximum; otherwise every
    // word (split at separator) wider than longWordWidth gives up an equal
    // share of the overflow, cut at its end, and each word is followed by the
    // separator. Short words stay as they are, and the result is not measured
    // again. Throws std::out_of_range when a long word cannot be cut to its
    // share (see FitWithEllipsis).
    QString FitWords(const QString& text, const QFont& font, QChar separator, int maximum, int longWordWidth);

    // The text unchanged when it fits together with the ellipsis; otherwise
    // the longest cut, at the end or at the start, that fits with the
    // ellipsis, keeping at least one character. Throws std::out_of_range when
    // no cut fits.
    QString FitWithEllipsis(const QString& text, const QFont& font, double maximum, bool cutAtStart);

private:
    std::shared_ptr<TextMeasurer> measurer_;
};

}  // namespace brevinkart
