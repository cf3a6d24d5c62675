#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

namespace brevinkart::controls {

// The maximum length of an entry that has none.
inline constexpr int kNoMaxLength = 2147483647;

// Whether an edit that puts `inserted` characters in place of `replaced` ones into a text of
// `length` characters may happen under `maxLength`. An edit that does not lengthen the text is
// always allowed, so a text that is already too long can still be shortened.
bool AllowEdit(int length, int inserted, int replaced, int maxLength);

// What changed between two texts: the replaced and the inserted characters between their common
// start and their common end.
struct TextEdit {
    int Inserted = 0;
    int Replaced = 0;
};
TextEdit EditBetween(const QString& before, const QString& after);

// The text a quantity entry keeps after an edit from `oldText` to `newText`: an empty text stays
// empty, a whole number is written without leading zeros or plus sign, 0 becomes the smallest
// quantity and anything above the largest quantity becomes it; a text that is no 32-bit whole
// number gives `oldText` back. Negative numbers pass as they are.
QString NormalizeQuantity(const QString& oldText, const QString& newText);

inline constexpr int kSmallestQuantity = 1;
inline constexpr int kLargestQuantity = 10000;

// QML: `EntryRules.acceptsEdit(before, after, max)`, `EntryRules.normalizeQuantity(old, new)`.
class EntryRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE bool allowEdit(int length, int inserted, int replaced, int maxLength) const {
        return AllowEdit(length, inserted, replaced, maxLength);
    }
    // Whether the edit that turned `before` into `after` may stand.
    Q_INVOKABLE bool acceptsEdit(const QString& before, const QString& after, int maxLength) const;
    Q_INVOKABLE QString normalizeQuantity(const QString& oldText, const QString& newText) const {
        return NormalizeQuantity(oldText, newText);
    }
};

}  // namespace brevinkart::controls
