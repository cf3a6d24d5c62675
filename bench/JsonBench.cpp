// Reading one page of 30 products from JSON text: the serializer (parse +
// mapping onto the domain's search result and product records, their number
// converters included) against QJsonDocument::fromJson alone on the same
// text. The ratio of the two is the cost of the mapping.
#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <memory>

#include "core/entities/SearchResult.h"
#include "toolkit/json/JsonSerializer.h"

namespace json_bench {

using brevinkart::DataRecord12;
using brevinkart::Product;
using brevinkart::ProductPrice;
using brevinkart::QuantityWithUnit;
using brevinkart::RatingSummary;
using brevinkart::SearchResult;

std::shared_ptr<ProductPrice> Price(int number, bool active, double amount, int type) {
    auto price = std::make_shared<ProductPrice>();
    price->Number = number;
    price->IsActive = active;
    price->Amount = amount;
    price->PriceType = type;
    return price;
}

std::shared_ptr<DataRecord12> Label(const QString& text1, const QString& text2, const QString& text3, int order) {
    auto label = std::make_shared<DataRecord12>();
    label->Text1 = text1;
    label->Text2 = text2;
    label->Text3 = text3;
    label->SortOrder = order;
    return label;
}

// Builds the page from fixed values and writes it with the same serializer that ReadRecords uses,
// so the property names in the text are the ones the reader looks for.
QByteArray PageText() {
    SearchResult result;
    result.TotalCount = 4711;
    result.MaxPrice = 349.9;
    result.MinPrice = 4.5;
    // The facets are given as ready JSON values, not as records: one facet with a single value,
    // text "12" and count 40.
    result.Facets = QJsonArray{
        QJsonObject{{"Key", "Category"}, {"Values", QJsonArray{QJsonObject{{"Text", "12"}, {"Count", 40}}}}}};
    for (int i = 0; i < 30; ++i) {
        auto p = std::make_shared<Product>();
        const QString n = QString::number(i);
        p->Info1 = "A" + n;
        // The ids start just above 2^53, where a double can no longer hold each whole number, so
        // they keep their exact value only as integers.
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
        p->UnitQuantity = std::make_shared<QuantityWithUnit>();
        p->UnitQuantity->Value = 1.0;
        p->UnitQuantity->Unit = "l";
        // For i = 2 the three amounts are 23.9, 26.9 and 21.9, with the middle price inactive.
        p->PriceList = {Price(1, true, 21.9 + i, 7), Price(2, false, 24.9 + i, 3), Price(3, true, 19.9 + i, 13)};
        // Price and OrdinaryPrice point to the same objects as the first two list entries, so
        // changing one of those changes both places.
        p->Price = p->PriceList[0];
        p->OrdinaryPrice = p->PriceList[1];
        // True for rows 0, 3, 6 and so on up to 27: ten offers among the 30 products.
        p->IsOffer = i % 3 == 0;
        p->Rating = std::make_shared<RatingSummary>();
        p->Rating->Average = 4.3;
        p->Rating->Value2 = 4.1;
        p->Rating->Count1 = 120 + i;
        p->Rating->Count2 = 8;
        p->ImageSource = "https://images.example.invalid/images/products/" + n + "/front.jpg";
        p->RowIndex = i;
        p->Info9 = QJsonObject{{"Count", 2}, {"Text", "Tilbud"}};
        p->Number1 = 3;
        p->HasSectionA = true;
        p->Number2 = 12;
        p->Number3 = 1234567890123;
        p->Info11 = "Oppbevares kjølig";
        // The sort orders run against the list positions, 2 before 1.
        p->Labels = {Label("Laktosefri", "Ja", "", 2), Label("Fett", "1", "%", 1)};
        result.Items.append(p);
    }
    toolkit::JsonSerializer serializer;
    return serializer.ToJson(result);
}

// The text is built on the first call and kept until the program ends, so the benchmarks share the
// same bytes and the returned reference stays valid. Each benchmark calls this before its loop,
// which keeps the building out of the measured time.
const QByteArray& Text() {
    static const QByteArray text = PageText();
    return text;
}

// The document is destroyed at the end of each iteration, so the time covers freeing the parsed
// tree as well as building it. ReadRecords frees its result in the same way.
void DocumentOnly(benchmark::State& state) {
    const QByteArray& text = Text();
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(text);
        benchmark::DoNotOptimize(document);
    }
    // Iterations times text size gives a rate in bytes per second, set the same way in ReadRecords
    // so that the two can be compared directly.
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
    // A plain counter, reported as the size of the text and not as a rate.
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(ReadRecords);

// The opposite direction: the records are read from the shared text once, before the loop, and
// only turning them back into text is timed.
void WriteRecords(benchmark::State& state) {
    toolkit::JsonSerializer serializer;
    const SearchResult result = serializer.FromJson<SearchResult>(Text());
    for (auto _ : state) {
        QByteArray text = serializer.ToJson(result);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(WriteRecords);

}  // namespace json_bench
