#pragma once

#include <QByteArray>
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace brevinkart::sample {

struct SampleCategory {
    int Id = 0;
    int ParentId = 0;
    int Kind = 1;
    int FacetGroupId = 0;
    QString Name;
};

struct SamplePrice {
    int PriceType = 7;
    double Amount = 0;
    bool IsActive = true;
};

struct SampleProduct {
    qint64 Id = 0;
    int Index = 0;  // position in the generated range, drives the derived data
    int CategoryId = 0;
    QString Name;
    QString Brand;
    QString Ean;
    std::vector<SamplePrice> Prices;
    bool InAssortment = true;
    int ReviewCount = 0;
    int QuestionCount = 0;
    bool HasDocument = false;
    QByteArray Json;  // the product as sent, compact

    // Amount of the first active price; products are filtered and bounded by it.
    double CurrentPrice() const;
};

struct SampleStore {
    int Id = 0;
    QString Region;
    QString Postcode;
    QString Town;
    // The store as the list sends it, in English and in Swedish (day names, holiday notes and
    // the store kind are the store's only texts in a language).
    QByteArray Json;
    QByteArray SwedishJson;
    const QByteArray& JsonIn(const QString& language) const;
};

struct SampleCard {
    QString Number;
    QString Code;
    int Type = 0;
    bool Blocked = false;
    QString Holder;
};

// What a search asks for, read from its parameters.
struct ProductQuery {
    QStringList Words;              // lower-cased free words
    std::optional<int> CategoryId;  // @category=
    QStringList Brands;             // @brand=, lower-cased; any of them
    std::optional<double> MinPrice;
    std::optional<double> MaxPrice;
    bool IncludeAll = true;
    qint64 PageIndex = 0;  // any page past the end is empty
    int PageSize = 30;
};

// Parses the query text (free words and @clauses). Returns false with a
// reason for a malformed clause.
bool ParseProductQueryText(const QString& text, ProductQuery& query, QString& error);

struct SearchOutcome {
    qint64 TotalCount = 0;
    std::vector<const SampleProduct*> Page;
    std::vector<std::pair<int, qint64>> CategoryFacet;  // leaf id, count
    std::vector<std::pair<QString, qint64>> BrandFacet;
    double MinPrice = 0;
    double MaxPrice = 0;
};

// The whole sample data set: built by one deterministic generator, so every
// run of the service (and every test) sees the same products, stores and
// categories. Read-only after construction; safe to share between threads.
class SampleCatalogue {
public:
    SampleCatalogue();

    const std::vector<SampleCategory>& Categories() const { return categories_; }
    const std::vector<SampleProduct>& Products() const { return products_; }
    const std::vector<SampleStore>& Stores() const { return stores_; }
    const std::vector<SampleCard>& Cards() const { return cards_; }

    const SampleProduct* FindProduct(qint64 id) const;
    const SampleProduct* FindByEan(const QString& ean) const;
    const SampleStore* FindStore(int id) const;
    const SampleCategory* FindCategory(int id) const;
    bool IsInCategory(const SampleProduct& product, int categoryId) const;

    SearchOutcome Search(const ProductQuery& query) const;

    // Related product lists by kind: "related", "accessories", "similar", "bundle".
    std::vector<const SampleProduct*> RelatedProducts(const SampleProduct& product, const QString& kind) const;

    QJsonArray CategoriesJson() const;
    QJsonArray EntriesJson(const QString& language) const;

    // Whether the service answers a culture name ("sv-SE", "sv") in Swedish; every other language
    // gets English, the language of the rest of the sample data.
    static bool IsSwedish(const QString& language);
    QJsonObject StockJson(const SampleProduct& product, const SampleStore& store) const;
    QJsonObject AvailabilityJson(const SampleProduct& product, const SampleStore& store) const;
    // Five entries from offset; *next is -1 on the last page.
    QJsonArray ReviewsJson(const SampleProduct& product, int offset, int* next) const;
    QJsonArray QuestionsJson(const SampleProduct& product, int offset, int* next) const;
    QJsonArray CurrentItemsJson() const;
    QByteArray DocumentBytes(const QString& name) const;  // empty when unknown

    static constexpr int kSectionPageSize = 5;
    static const QStringList& Regions();

private:
    void BuildCategories();
    void BuildProducts();
    void BuildStores();
    void BuildCards();
    QByteArray ProductJson(const SampleProduct& product) const;

    std::vector<SampleCategory> categories_;
    std::vector<SampleProduct> products_;
    std::vector<SampleStore> stores_;
    std::vector<SampleCard> cards_;
    std::map<qint64, size_t> productIndex_;
    std::map<QString, size_t> eanIndex_;
    std::map<int, size_t> categoryIndex_;
};

}  // namespace brevinkart::sample
