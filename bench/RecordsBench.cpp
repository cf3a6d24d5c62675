// Reading web service replies into records, against parsing the same text alone.
// The reading cost on top of QJsonDocument should stay within the parse cost itself (ratio <= 2).
#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/entities/SearchResult.h"
#include "core/entities/Store.h"
#include "tests/support/ProductPrices.h"
#include "toolkit/json/JsonSerializer.h"

namespace records_bench {

using namespace brevinkart;

// A page of 30 products filled like a real reply: texts, images, prices, rating, labels.
QByteArray SearchResultText(const toolkit::JsonSerializer& serializer) {
    SearchResult result;
    result.TotalCount = 1234;
    result.MaxPrice = 499.0;
    result.MinPrice = 9.9;
    result.Facets = QJsonObject{
        {QStringLiteral("Brand"),
         QJsonArray{QJsonObject{{QStringLiteral("Value"), QStringLiteral("A")}, {QStringLiteral("Count"), 120}},
                    QJsonObject{{QStringLiteral("Value"), QStringLiteral("B")}, {QStringLiteral("Count"), 80}}}}};
    // Each value depends only on i, so every run writes the same 30 products and the timings stay
    // comparable between runs.
    for (int i = 0; i < 30; ++i) {
        auto p = std::make_shared<Product>();
        p->Id = 100000 + i;
        p->Name = QStringLiteral("Product name number %1 with a longer title").arg(i);
        p->Subtitle = QStringLiteral("Brand, 500 g");
        p->Info1 = QStringLiteral("info one");
        p->Info2 = QStringLiteral("info two");
        p->Info3 = QStringLiteral("info three");
        p->Info4 = QStringLiteral("SKU-%1").arg(i);
        p->Info5 = QStringLiteral("Department");
        p->Info6 = QStringLiteral("Section");
        p->Info8 = QStringLiteral("EAN 7310000000%1").arg(i);
        p->ImagePaths = {QStringLiteral("products/%1/1.jpg").arg(i), QStringLiteral("products/%1/2.jpg").arg(i)};
        p->UnitQuantity = std::make_shared<QuantityWithUnit>();
        p->UnitQuantity->Value = 0.5;
        p->UnitQuantity->Unit = QStringLiteral("kg");
        p->PriceList = {testsupport::MakePrice(7, 29.9 + i, 70, true), testsupport::MakePrice(3, 34.9 + i, 30, false),
                        testsupport::MakePrice(13, 25.0, 130, false)};
        // Price and OrdinaryPrice are the first two entries of PriceList, so the same price data
        // stands both on the product and inside its list.
        p->Price = p->PriceList[0];
        p->OrdinaryPrice = p->PriceList[1];
        p->IsOffer = i % 3 == 0;
        p->Rating = std::make_shared<RatingSummary>();
        p->Rating->Average = 3.5;
        p->Rating->Count1 = i;
        p->Info9 = QJsonArray{QJsonObject{{QStringLiteral("Title"), QStringLiteral("Section")}}};
        p->HasSectionA = true;
        auto label = std::make_shared<DataRecord12>();
        label->Text1 = QStringLiteral("Organic");
        label->Text2 = QStringLiteral("Local");
        label->Text3 = QStringLiteral("New");
        label->SortOrder = 1;
        // One label record fills both places of the list, so a later change to label would show in
        // both.
        p->Labels = {label, label};
        result.Items.append(p);
    }
    // The service writes some amounts as separator texts.
    QJsonObject root = serializer.WriteValue(QVariant::fromValue(result)).toObject();
    // Qt's JSON values are copied out, not referenced: an edit to price, item or items reaches
    // root only when each level is put back into the one above it.
    QJsonArray items = root.value(QStringLiteral("Items")).toArray();
    // The step of 2 changes items 0, 2, ... 28, half of the 30, so the reader meets amounts both
    // as numbers and as texts in one reply.
    for (qsizetype i = 0; i < items.size(); i += 2) {
        QJsonObject item = items[i].toObject();
        QJsonObject price = item.value(QStringLiteral("Price")).toObject();
        // The text keeps the value the product had: item 0 goes from 29.9 to "29,90" and item 2
        // from 31.9 to "31,90". Only Price changes; the matching entry in PriceList stays a
        // number.
        price[QStringLiteral("Amount")] = QString::number(29 + i) + QStringLiteral(",90");
        item[QStringLiteral("Price")] = price;
        items[i] = item;
    }
    root[QStringLiteral("Items")] = items;
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Unlike the search text, this one goes straight through ToJson and is not edited afterwards.
QByteArray StoreListText(const toolkit::JsonSerializer& serializer) {
    QList<std::shared_ptr<Store>> stores;
    for (int i = 0; i < 500; ++i) {
        auto s = std::make_shared<Store>();
        s->Id = 1000 + i;
        s->Name = QStringLiteral("Store %1").arg(i);
        s->Info1 = QStringLiteral("Main street %1").arg(i);
        s->Info2 = QStringLiteral("12345");
        // The 500 stores share 50 town names, ten stores to each.
        s->Info3 = QStringLiteral("Town %1").arg(i % 50);
        s->Phone = QStringLiteral("+46 8 123 45 %1").arg(i % 100);
        s->Info4 = QStringLiteral("store%1@example.com").arg(i);
        s->Info5 = QStringLiteral("Region");
        for (int day = 0; day < 7; ++day) {
            auto hours = std::make_shared<WeeklyOpeningHours>();
            hours->Number1 = day + 1;
            // Days 0 to 4 get the long hours, days 5 and 6 the short ones, while Number1 counts
            // the same days from 1 to 7.
            hours->Hours = day < 5 ? QStringLiteral("08:00-21:00") : QStringLiteral("10:00-18:00");
            s->WeeklyHours.append(hours);
        }
        auto special = std::make_shared<SpecialOpeningHours>();
        special->Date = QDateTime(QDate(2026, 12, 24), QTime(0, 0));
        special->Hours = QStringLiteral("08:00-13:00");
        special->Note = QStringLiteral("Christmas Eve");
        s->SpecialHours = {special};
        s->Position = std::make_shared<GeoCoordinate>();
        // Positions move in small steps from 55.00, 12.00 for the first store to 59.99, 16.99 for
        // the last, so most coordinates carry decimals.
        s->Position->Latitude = 55.0 + i * 0.01;
        s->Position->Longitude = 12.0 + i * 0.01;
        stores.append(s);
    }
    return serializer.ToJson(QVariant::fromValue(stores));
}

// The loop both baselines share. The caller has built the text before the call, so writing it is
// never timed, while freeing each parsed document is, since the temporary dies inside the loop.
void ParseOnly(benchmark::State& state, const QByteArray& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(QJsonDocument::fromJson(text));
    }
    // The iteration count is widened before multiplying, so the byte total over a long run is
    // computed in 64 bits.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

void SearchResult_ParseOnly(benchmark::State& state) {
    toolkit::JsonSerializer serializer;
    // The text is a temporary bound to ParseOnly's reference parameter and lives until that call
    // returns.
    ParseOnly(state, SearchResultText(serializer));
}

void SearchResult_IntoRecords(benchmark::State& state) {
    toolkit::JsonSerializer serializer;
    const QByteArray text = SearchResultText(serializer);
    for (auto _ : state) {
        // The timed step runs from text to finished records and includes destroying them, just as
        // ParseOnly includes destroying its document.
        benchmark::DoNotOptimize(serializer.FromJson<SearchResult>(text));
    }
    // Counted on the same text length as ParseOnly, so the two bytes-per-second figures can be
    // compared directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

void StoreList_ParseOnly(benchmark::State& state) {
    toolkit::JsonSerializer serializer;
    ParseOnly(state, StoreListText(serializer));
}

void StoreList_IntoRecords(benchmark::State& state) {
    toolkit::JsonSerializer serializer;
    const QByteArray text = StoreListText(serializer);
    for (auto _ : state) {
        // The target type must match what StoreListText wrote: a plain list of stores with no
        // object around it.
        benchmark::DoNotOptimize(serializer.FromJson<QList<std::shared_ptr<Store>>>(text));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

BENCHMARK(SearchResult_ParseOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchResult_IntoRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreList_ParseOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreList_IntoRecords)->Unit(benchmark::kMicrosecond);

}  // namespace records_bench
