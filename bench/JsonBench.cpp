// Reading one page of 30 products from JSON text: the serializer (parse +
// mapping onto records) against QJsonDocument::fromJson alone on the same
// text. The ratio of the two is the cost of the mapping.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>

#include "toolkit/json/JsonSerializer.h"

namespace benchrecords {

struct ProductPrice {
    Q_GADGET
    Q_PROPERTY(int Number MEMBER Number)
    Q_PROPERTY(bool IsActive MEMBER IsActive)
    Q_PROPERTY(double Amount MEMBER Amount)
    Q_PROPERTY(int PriceType MEMBER PriceType)
public:
    int Number = 0;
    bool IsActive = false;
    double Amount = 0;
    int PriceType = 0;
    bool operator==(const ProductPrice&) const = default;
};
TOOLKIT_JSON_RECORD(ProductPrice)

struct QuantityWithUnit {
    Q_GADGET
    Q_PROPERTY(double Value MEMBER Value)
    Q_PROPERTY(QString Unit MEMBER Unit)
public:
    double Value = 0;
    QString Unit;
    bool operator==(const QuantityWithUnit&) const = default;
};
TOOLKIT_JSON_RECORD(QuantityWithUnit)

struct RatingSummary {
    Q_GADGET
    Q_PROPERTY(double Average MEMBER Average)
    Q_PROPERTY(double Value2 MEMBER Value2)
    Q_PROPERTY(int Count1 MEMBER Count1)
    Q_PROPERTY(int Count2 MEMBER Count2)
public:
    double Average = 0;
    double Value2 = 0;
    int Count1 = 0;
    int Count2 = 0;
    bool operator==(const RatingSummary&) const = default;
};
TOOLKIT_JSON_RECORD(RatingSummary)

struct Label {
    Q_GADGET
    Q_PROPERTY(QString Text1 MEMBER Text1)
    Q_PROPERTY(QString Text2 MEMBER Text2)
    Q_PROPERTY(QString Text3 MEMBER Text3)
    Q_PROPERTY(int SortOrder MEMBER SortOrder)
public:
    QString Text1, Text2, Text3;
    int SortOrder = 0;
    bool operator==(const Label&) const = default;
};
TOOLKIT_JSON_RECORD(Label)

// The shape of a product of the search reply: 34 properties.
struct Product {
    Q_GADGET
    Q_PROPERTY(QString Info1 MEMBER Info1)
    Q_PROPERTY(qint64 Id MEMBER Id)
    Q_PROPERTY(QString Subtitle MEMBER Subtitle)
    Q_PROPERTY(QString Info2 MEMBER Info2)
    Q_PROPERTY(QString Info3 MEMBER Info3)
    Q_PROPERTY(QString Info4 MEMBER Info4)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString Info5 MEMBER Info5)
    Q_PROPERTY(QString Info6 MEMBER Info6)
    Q_PROPERTY(QList<QString> ImagePaths MEMBER ImagePaths)
    Q_PROPERTY(QString Info8 MEMBER Info8)
    Q_PROPERTY(std::shared_ptr<QuantityWithUnit> UnitQuantity MEMBER UnitQuantity)
    Q_PROPERTY(QList<ProductPrice> PriceList MEMBER PriceList)
    Q_PROPERTY(std::shared_ptr<ProductPrice> Price MEMBER Price)
    Q_PROPERTY(std::shared_ptr<ProductPrice> OrdinaryPrice MEMBER OrdinaryPrice)
    Q_PROPERTY(bool IsOffer MEMBER IsOffer)
    Q_PROPERTY(bool IsCampaign MEMBER IsCampaign)
    Q_PROPERTY(std::shared_ptr<RatingSummary> Rating MEMBER Rating)
    Q_PROPERTY(QString ImageSource MEMBER ImageSource)
    Q_PROPERTY(int RowIndex MEMBER RowIndex)
    Q_PROPERTY(QJsonValue Info9 MEMBER Info9)
    Q_PROPERTY(QJsonValue Info10 MEMBER Info10)
    Q_PROPERTY(bool Flag1 MEMBER Flag1)
    Q_PROPERTY(int Number1 MEMBER Number1)
    Q_PROPERTY(bool HasSectionA MEMBER HasSectionA)
    Q_PROPERTY(bool HasSectionB MEMBER HasSectionB)
    Q_PROPERTY(bool HasSectionC MEMBER HasSectionC)
    Q_PROPERTY(int Number2 MEMBER Number2)
    Q_PROPERTY(qint64 Number3 MEMBER Number3)
    Q_PROPERTY(bool Flag2 MEMBER Flag2)
    Q_PROPERTY(QJsonValue Info11 MEMBER Info11)
    Q_PROPERTY(QList<Label> Labels MEMBER Labels)
    Q_PROPERTY(QJsonValue Info12 MEMBER Info12)
    Q_PROPERTY(QJsonValue Info13 MEMBER Info13)
public:
    QString Info1;
    qint64 Id = 0;
    QString Subtitle, Info2, Info3, Info4, Name, Info5, Info6;
    QList<QString> ImagePaths;
    QString Info8;
    std::shared_ptr<QuantityWithUnit> UnitQuantity;
    QList<ProductPrice> PriceList;
    std::shared_ptr<ProductPrice> Price;
    std::shared_ptr<ProductPrice> OrdinaryPrice;
    bool IsOffer = false, IsCampaign = false;
    std::shared_ptr<RatingSummary> Rating;
    QString ImageSource;
    int RowIndex = 0;
    QJsonValue Info9, Info10;
    bool Flag1 = false;
    int Number1 = 0;
    bool HasSectionA = false, HasSectionB = false, HasSectionC = false;
    int Number2 = 0;
    qint64 Number3 = 0;
    bool Flag2 = false;
    QJsonValue Info11;
    QList<Label> Labels;
    QJsonValue Info12, Info13;
    bool operator==(const Product&) const = default;
};
TOOLKIT_JSON_RECORD(Product)

struct SearchResult {
    Q_GADGET
    Q_PROPERTY(qint64 TotalCount MEMBER TotalCount)
    Q_PROPERTY(QList<std::shared_ptr<Product>> Items MEMBER Items)
    Q_PROPERTY(QJsonValue Facets MEMBER Facets)
    Q_PROPERTY(double MaxPrice MEMBER MaxPrice)
    Q_PROPERTY(double MinPrice MEMBER MinPrice)
public:
    qint64 TotalCount = 0;
    QList<std::shared_ptr<Product>> Items;
    QJsonValue Facets;
    double MaxPrice = 0, MinPrice = 0;
    bool operator==(const SearchResult&) const = default;
};
TOOLKIT_JSON_RECORD(SearchResult)

}  // namespace benchrecords

namespace {

using namespace benchrecords;

QByteArray PageText() {
    SearchResult result;
    result.TotalCount = 4711;
    result.MaxPrice = 349.9;
    result.MinPrice = 4.5;
    result.Facets = QJsonArray{
        QJsonObject{{"Key", "Category"}, {"Values", QJsonArray{QJsonObject{{"Text", "12"}, {"Count", 40}}}}}};
    for (int i = 0; i < 30; ++i) {
        auto p = std::make_shared<Product>();
        const QString n = QString::number(i);
        p->Info1 = "A" + n;
        p->Id = 9007199254740993 + i;
        p->Subtitle = "Økologisk, 6 x 1 l kartong " + n;
        p->Info2 = "Tine SA";
        p->Info3 = "Meieri og egg";
        p->Info4 = "Melk";
        p->Name = "Lettmelk 1% fett " + n;
        p->Info5 = "Norge";
        p->Info6 = "Kjølevare";
        p->ImagePaths = {"/images/products/" + n + "/front.jpg", "/images/products/" + n + "/back.jpg",
                         "/images/products/" + n + "/side.jpg"};
        p->Info8 = "7038010000" + n;
        p->UnitQuantity = std::make_shared<QuantityWithUnit>(QuantityWithUnit{1.0, "l"});
        p->PriceList = {ProductPrice{1, true, 21.9 + i, 7}, ProductPrice{2, false, 24.9 + i, 3},
                        ProductPrice{3, true, 19.9 + i, 13}};
        p->Price = std::make_shared<ProductPrice>(p->PriceList[0]);
        p->OrdinaryPrice = std::make_shared<ProductPrice>(p->PriceList[1]);
        p->IsOffer = i % 3 == 0;
        p->Rating = std::make_shared<RatingSummary>(RatingSummary{4.3, 4.1, 120 + i, 8});
        p->ImageSource = "https://images.example.invalid/images/products/" + n + "/front.jpg";
        p->RowIndex = i;
        p->Info9 = QJsonObject{{"Count", 2}, {"Text", "Tilbud"}};
        p->Number1 = 3;
        p->HasSectionA = true;
        p->Number2 = 12;
        p->Number3 = 1234567890123;
        p->Info11 = "Oppbevares kjølig";
        p->Labels = {Label{"Laktosefri", "Ja", "", 2}, Label{"Fett", "1", "%", 1}};
        result.Items.append(p);
    }
    toolkit::JsonSerializer serializer;
    return serializer.ToJson(result);
}

const QByteArray& Text() {
    static const QByteArray text = PageText();
    return text;
}

void DocumentOnly(benchmark::State& state) {
    const QByteArray& text = Text();
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(DocumentOnly);

void ReadRecords(benchmark::State& state) {
    const QByteArray& text = Text();
    toolkit::JsonSerializer serializer;
    for (auto _ : state) {
        SearchResult result = serializer.FromJson<SearchResult>(text);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(ReadRecords);

void WriteRecords(benchmark::State& state) {
    toolkit::JsonSerializer serializer;
    const SearchResult result = serializer.FromJson<SearchResult>(Text());
    for (auto _ : state) {
        QByteArray text = serializer.ToJson(result);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(WriteRecords);

}  // namespace

BENCHMARK_MAIN();

#include "JsonBench.moc"
