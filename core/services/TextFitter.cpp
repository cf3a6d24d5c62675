/*
 * Shortens texts by measuring candidate cuts until one fits. FitWords measures the whole text and
 * each word, spreads the overflow over the long words and lets FitWithEllipsis cut each of them.
 * FitWithEllipsis tries its cuts from longest to shortest, at the offsets CharacterBoundaries
 * gives, so the first that fits keeps the most characters.
 */
#include "core/services/TextFitter.h"

#include <QStringList>
#include <QTextBoundaryFinder>
#include <stdexcept>
#include <vector>

#include "core/services/ServiceResolver.h"
#include "core/services/WordInfo.h"

namespace brevinkart {

namespace {

// Offsets at which the text may be cut: 0, the end of every character, the
// text's length.
std::vector<qsizetype> CharacterBoundaries(const QString& text) {
    std::vector<qsizetype> boundaries{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder answers -1 past the last boundary, which ends the loop.
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) boundaries.push_back(at);
    if (boundaries.back() != text.size()) boundaries.push_back(text.size());
    return boundaries;
}

}  // namespace

const QString TextFitter::Ellipsis = QStringLiteral("\u2026");

TextFitter::TextFitter() : TextFitter(ServiceResolver::Resolve<TextMeasurer>()) {}

TextFitter::TextFitter(std::shared_ptr<TextMeasurer> measurer) : measurer_(std::move(measurer)) {
    if (!measurer_) throw std::invalid_argument("TextFitter needs a text measurer");
}

QString TextFitter::FitWords(const QString& text, const QFont& font, QChar separator, int maximum, int longWordWidth) {
    const double total = measurer_->Measure(text, font);
    if (total < maximum) return text;

    std::vector<WordInfo> words;
    int longWords = 0;
    for (const QString& word : text.split(separator, Qt::KeepEmptyParts)) {
        WordInfo info{word, false, measurer_->Measure(word, font)};
        info.IsLong = info.Width > longWordWidth;
        if (info.IsLong) ++longWords;
        words.push_back(std::move(info));
    }

    // With a total of 130, a maximum of 100 and two long words, each gives up 15, so a word 60
    // wide must fit in 45.
    double share = total - maximum;
    // With no long word the division is skipped, nothing is cut and the share goes unused.
    if (longWords > 0) share /= longWords;

    QString result;
    for (WordInfo& word : words) {
        if (word.IsLong) word.Text = FitWithEllipsis(word.Text, font, word.Width - share, false);
        result += word.Text;
        result += separator;
    }
    return result;
}

QString TextFitter::FitWithEllipsis(const QString& text, const QFont& font, double maximum, bool cutAtStart) {
    // The ellipsis is measured along although it is not added: a text 40 wide that measures 45
    // with it is cut at a maximum of 42.
    if (measurer_->Measure(text + Ellipsis, font) <= maximum) return text;

    // boundaries[n] is where the first n characters end; with k characters,
    // the candidates keep k-1 down to 1 of them.
    const std::vector<qsizetype> boundaries = CharacterBoundaries(text);
    const qsizetype characters = qsizetype(boundaries.size()) - 1;
    if (cutAtStart) {
        // For "abcd" the candidates are "…bcd", "…cd" and "…d".
        for (qsizetype n = 1; n < characters; ++n) {
            QString candidate = Ellipsis + text.mid(boundaries[n]);
            if (measurer_->Measure(candidate, font) <= maximum) return candidate;
        }
    } else {
        // For "abcd" the candidates are "abc…", "ab…" and "a…".
        for (qsizetype n = characters - 1; n >= 1; --n) {
            QString candidate = text.left(boundaries[n]) + Ellipsis;
            if (measurer_->Measure(candidate, font) <= maximum) return candidate;
        }
    }
    // A one-character text that fails the first check ends here too, as it has no shorter
    // candidate.
    throw std::out_of_range("The text does not fit the width, not even shortened to one character");
}

}  // namespace brevinkart
