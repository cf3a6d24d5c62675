/*
 * Decides whether a text edit fits a length limit and tidies typed quantities. acceptsEdit reduces
 * two whole texts to inserted and replaced counts with EditBetween, then lets AllowEdit judge
 * those.
 */
#include "app/controls/EntryRules.h"

#include <algorithm>

namespace brevinkart::controls {

bool AllowEdit(int length, int inserted, int replaced, int maxLength) {
    if (inserted <= replaced) return true;
    // In 64 bits: the largest length plus a paste must not wrap around.
    return static_cast<qint64>(length) + inserted - replaced <= maxLength;
}

TextEdit EditBetween(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start]) ++start;
    // The end scan stops where the common start finished, so no character counts twice: "aa" to
    // "aaa" gives start 2, end 0, hence 1 inserted and 0 replaced.
    qsizetype end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end]) ++end;
    return {static_cast<int>(after.size() - start - end), static_cast<int>(before.size() - start - end)};
}

bool EntryRules::acceptsEdit(const QString& before, const QString& after, int maxLength) const {
    const TextEdit edit = EditBetween(before, after);
    return AllowEdit(static_cast<int>(before.size()), edit.Inserted, edit.Replaced, maxLength);
}

QString NormalizeQuantity(const QString& oldText, const QString& newText) {
    if (newText.isEmpty()) return newText;
    bool ok = false;
    const int value = newText.toInt(&ok, 10);
    // Also catches overflow: toInt fails beyond 32 bits, so the old text returns rather than the
    // largest quantity.
    if (!ok) return oldText;
    if (value == 0) return QString::number(kSmallestQuantity);
    if (value > kLargestQuantity) return QString::number(kLargestQuantity);
    return QString::number(value);
}

}  // namespace brevinkart::controls
