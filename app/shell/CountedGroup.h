#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include "core/entities/CategoryEntry.h"

namespace brevinkart {

// A category with the number of products it holds in a search result; filled from a
// CategoryEntry by the object mapper.
struct CountedEntry : CategoryEntry {
    Q_GADGET
    Q_PROPERTY(int Count MEMBER Count)

public:
    int Count = 0;

    friend bool operator==(const CountedEntry& a, const CountedEntry& b) {
        return a.Info1 == b.Info1 && a.Id == b.Id && a.Kind == b.Kind && a.ParentId == b.ParentId &&
               a.FacetGroupId == b.FacetGroupId && a.Info2 == b.Info2 && a.Name == b.Name &&
               a.QueryText == b.QueryText && a.Info3 == b.Info3 && a.Count == b.Count;
    }
};

// A group of counted categories under a header (Title; the product search puts the parent's
// CountedEntry there).
struct CountedGroup {
    Q_GADGET
    Q_PROPERTY(QVariant Title MEMBER Title)
    Q_PROPERTY(QList<brevinkart::CountedEntry> Items MEMBER Items)
    Q_PROPERTY(QString CountText READ CountText)

public:
    QVariant Title;
    QList<CountedEntry> Items;

    // The sum of the items' counts as decimal text ("0" without items).
    QString CountText() const;
};

}  // namespace brevinkart
