/*
 * Defines plain Q_GADGET value types whose public fields are exposed as Qt properties, covering
 * the shapes a JSON reader or mapper has to handle: numbers, nested records, optionals, lists,
 * shared pointers, dates and raw JSON values. A record is normally followed by
 * TOOLKIT_JSON_RECORD, while Unknown and HoldsUnknown go without it. Records carry an operator==
 * so that a test can compare a whole result at once. It is defaulted where memberwise comparison
 * will do and written by hand for Article, whose pointers have to be compared by what they point
 * to.
 */
#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/json/JsonTypeRegistry.h"

// Small records shaped like the application's, for the JSON and mapper tests.
namespace jsontest {

struct Money {
    Q_GADGET
    Q_PROPERTY(double Amount MEMBER Amount)
    Q_PROPERTY(int PriceType MEMBER PriceType)
    Q_PROPERTY(bool IsActive MEMBER IsActive)
public:
    double Amount = 0;
    int PriceType = 0;
    bool IsActive = false;
    // Amount is compared exactly, without a tolerance, so an expected value must be the very same
    // double; a NaN amount makes a record unequal to itself.
    bool operator==(const Money&) const = default;
};
TOOLKIT_JSON_RECORD(Money)

struct Measure {
    Q_GADGET
    Q_PROPERTY(double Value MEMBER Value)
    Q_PROPERTY(QString Unit MEMBER Unit)
public:
    double Value = 0;
    QString Unit;
    bool operator==(const Measure&) const = default;
};
TOOLKIT_JSON_RECORD(Measure)

struct Article;
using ArticlePtr = std::shared_ptr<Article>;

// Refers to itself through shared pointers in Variants, because a struct cannot hold itself by
// value. The forward declaration above is enough for a shared_ptr to it.
struct Article {
    Q_GADGET
    Q_PROPERTY(qint64 Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(double Rating MEMBER Rating)
    Q_PROPERTY(bool IsOffer MEMBER IsOffer)
    Q_PROPERTY(Money Price MEMBER Price)
    Q_PROPERTY(std::optional<Money> OrdinaryPrice MEMBER OrdinaryPrice)
    Q_PROPERTY(QList<Money> PriceList MEMBER PriceList)
    Q_PROPERTY(std::shared_ptr<Measure> UnitQuantity MEMBER UnitQuantity)
    Q_PROPERTY(QList<QString> ImagePaths MEMBER ImagePaths)
    Q_PROPERTY(std::vector<qint64> Related MEMBER Related)
    Q_PROPERTY(QDateTime Added MEMBER Added)
    Q_PROPERTY(QJsonValue Extra MEMBER Extra)
    Q_PROPERTY(QList<std::shared_ptr<Article>> Variants MEMBER Variants)
    Q_PROPERTY(QString Label READ Label)
public:
    qint64 Id = 0;
    QString Name;
    int Count = 0;
    double Rating = 0;
    bool IsOffer = false;
    Money Price;
    std::optional<Money> OrdinaryPrice;
    QList<Money> PriceList;
    std::shared_ptr<Measure> UnitQuantity;
    QList<QString> ImagePaths;
    std::vector<qint64> Related;
    QDateTime Added;
    QJsonValue Extra;
    QList<std::shared_ptr<Article>> Variants;

    // Derived from Name and exposed with READ alone, so the property can be read but not written:
    // "Milk" gives "Milk (computed)".
    QString Label() const { return Name + QStringLiteral(" (computed)"); }
    bool operator==(const Article& other) const;
};
TOOLKIT_JSON_RECORD(Article)

struct Page {
    Q_GADGET
    Q_PROPERTY(qint64 TotalCount MEMBER TotalCount)
    Q_PROPERTY(QList<Article> Items MEMBER Items)
public:
    qint64 TotalCount = 0;
    QList<Article> Items;
    bool operator==(const Page&) const = default;
};
TOOLKIT_JSON_RECORD(Page)

// A record whose constructor sets defaults that a reply may leave out.
struct Request {
    Q_GADGET
    Q_PROPERTY(QString Query MEMBER Query)
    Q_PROPERTY(int PageSize MEMBER PageSize)
    Q_PROPERTY(int StoreId MEMBER StoreId)
    Q_PROPERTY(bool IncludeAll MEMBER IncludeAll)
    Q_PROPERTY(QList<QString> Filters MEMBER Filters)
public:
    QString Query = QStringLiteral("");
    int PageSize = 30;
    int StoreId = -1;
    bool IncludeAll = true;
    // Starts with one entry, so that replacing and appending give different results: after reading
    // ["a"] the list is {"a"} in the first case and {"default", "a"} in the second.
    QList<QString> Filters{QStringLiteral("default")};
    bool operator==(const Request&) const = default;
};
TOOLKIT_JSON_RECORD(Request)

// Names a converter registered under "CommaNumber" for one of its two doubles.
struct Reading {
    Q_GADGET
    Q_CLASSINFO("JsonConverter:Value", "CommaNumber")
    Q_PROPERTY(double Value MEMBER Value)
    Q_PROPERTY(double Plain MEMBER Plain)
public:
    double Value = 0;
    // Same type as Value but without a class info entry, which lets a test tell a converter chosen
    // per property from one chosen per type.
    double Plain = 0;
    bool operator==(const Reading&) const = default;
};
TOOLKIT_JSON_RECORD(Reading)

struct Unknown {
    Q_GADGET
    Q_PROPERTY(int Number MEMBER Number)
public:
    int Number = 0;
    bool operator==(const Unknown&) const = default;
};
// Deliberately not declared with TOOLKIT_JSON_RECORD.

struct HoldsUnknown {
    Q_GADGET
    Q_PROPERTY(std::shared_ptr<Unknown> Inner MEMBER Inner)
public:
    std::shared_ptr<Unknown> Inner;
    // Compares the pointers and not the records behind them: two holders with separately
    // allocated, equal Unknowns are unequal.
    bool operator==(const HoldsUnknown&) const = default;
};

// Must stay inline, since it is defined in a header outside the class and would otherwise be
// defined once per including source file. A defaulted operator would compare UnitQuantity and
// Variants by address, so two separately read copies of one article would never match.
inline bool Article::operator==(const Article& other) const {
    const auto sameVariants = [&] {
        // Checked first, so that the index below stays in range for both lists.
        if (Variants.size() != other.Variants.size()) return false;
        for (qsizetype i = 0; i < Variants.size(); ++i) {
            // Both entries must be null or both set; after this check, testing one of them is
            // enough before dereferencing the two.
            if (bool(Variants[i]) != bool(other.Variants[i])) return false;
            // Calls this same operator for the nested article, so the variants must not form a
            // cycle or the comparison would not end.
            if (Variants[i] && !(*Variants[i] == *other.Variants[i])) return false;
        }
        return true;
    };
    // Two null pointers count as equal, and one null against one set as unequal; the
    // short-circuiting keeps either from being dereferenced.
    const bool sameUnit =
        bool(UnitQuantity) == bool(other.UnitQuantity) && (!UnitQuantity || *UnitQuantity == *other.UnitQuantity);
    // QString's == treats a null and an empty string as equal, so isNull() is compared as well to
    // keep the two apart for Name. The recursive variant check comes last and runs only if the
    // other members match. Label is left out because it follows from Name.
    return Id == other.Id && Name == other.Name && Name.isNull() == other.Name.isNull() && Count == other.Count &&
           Rating == other.Rating && IsOffer == other.IsOffer && Price == other.Price &&
           OrdinaryPrice == other.OrdinaryPrice && PriceList == other.PriceList && sameUnit &&
           ImagePaths == other.ImagePaths && Related == other.Related && Added == other.Added && Extra == other.Extra &&
           sameVariants();
}

}  // namespace jsontest
