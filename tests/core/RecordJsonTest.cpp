/*
 * Checks how records travel to and from JSON: each test either reads a JSON literal and looks at
 * the fields, or writes a record, reads it back and compares the two. The number converters come
 * first, then whole records, then containers and typed settings values, and last what the errors
 * reveal. FullProduct feeds the broadest round trip. Several tests look at the written text
 * through Qt's own JSON classes, because the serializer under test could hide its own mistakes in
 * a round trip.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "core/entities/CategoryEntry.h"
#include "core/entities/DataRecord07.h"
#include "core/entities/DataRecord22.h"
#include "core/entities/FlagValue.h"
#include "core/entities/FlexibleDoubleConverter.h"
#include "core/entities/NumberValue.h"
#include "core/entities/SearchRequest.h"
#include "core/entities/SearchResult.h"
#include "core/entities/Store.h"
#include "core/entities/TextValue.h"
#include "core/services/ListContainerC.h"
#include "core/services/ProductListEntry.h"
#include "core/services/StoreListCache.h"
#include "core/services/TimestampedList.h"
#include "tests/support/ProductPrices.h"
#include "toolkit/json/JsonError.h"
#include "toolkit/json/JsonSerializer.h"

using namespace brevinkart;
using testsupport::MakePrice;

namespace {

// Text that does not parse, or whose root is no object, gives an empty object, so a later lookup
// yields an undefined value and the expectation on it fails normally.
QJsonObject ToObject(const QByteArray& json) { return QJsonDocument::fromJson(json).object(); }

// A product with every field set, nested records included.
std::shared_ptr<Product> FullProduct() {
    auto product = std::make_shared<Product>();
    product->Info1 = QStringLiteral("i1");
    product->Id = 9007199254740993;  // above 2^53: must not pass through a double
    product->Subtitle = QStringLiteral("Sub");
    product->Info2 = QStringLiteral("i2");
    product->Info3 = QStringLiteral("i3");
    product->Info4 = QStringLiteral("i4");
    // The quotes need escaping and the last letter is outside ASCII, so both escaping and UTF-8
    // must work in each direction.
    product->Name = QStringLiteral("Name \"quoted\" å");
    product->Info5 = QStringLiteral("i5");
    product->Info6 = QStringLiteral("i6");
    product->ImagePaths = {QStringLiteral("a/1.jpg"), QStringLiteral("a/2.jpg")};
    product->Info8 = QStringLiteral("i8");
    product->UnitQuantity = std::make_shared<QuantityWithUnit>();
    product->UnitQuantity->Value = 0.75;
    product->UnitQuantity->Unit = QStringLiteral("kg");
    product->PriceList = {MakePrice(13, 19.9, 1, false), MakePrice(7, 12.5, 2)};
    // The same object now sits in PriceList and in Price, so the writer reaches one record along
    // two paths.
    product->Price = product->PriceList[1];
    product->OrdinaryPrice = MakePrice(3, 24.0, 3, false);
    product->IsOffer = true;
    product->IsCampaign = true;
    product->Rating = std::make_shared<RatingSummary>();
    product->Rating->Average = 4.25;
    product->Rating->Value2 = 0.5;
    product->Rating->Count1 = 3;
    product->Rating->Count2 = 1;
    product->ImageSource = QStringLiteral("https://images.example/a/1.jpg");
    product->RowIndex = 41;
    // Info9 and Info10 hold free-form JSON, here an array and an object, which must come back
    // equal without any record type describing them.
    product->Info9 = QJsonArray{QJsonObject{{QStringLiteral("Title"), QStringLiteral("t")}}};
    product->Info10 = QJsonObject{{QStringLiteral("Count"), 2}};
    product->Flag1 = true;
    product->Number1 = -5;
    product->HasSectionA = true;
    product->HasSectionB = false;
    product->HasSectionC = true;
    product->Number2 = 7;
    // The negative partner of Id: passed through a double it would become -9007199254740992.
    product->Number3 = -9007199254740993;
    product->Flag2 = true;
    product->Info11 = QStringLiteral("text reference");
    auto label = std::make_shared<DataRecord12>();
    label->Text1 = QStringLiteral("A");
    label->Text2 = QStringLiteral("B");
    // A null string, not an empty one. The round trip checks that the difference survives.
    label->Text3 = QString();
    label->SortOrder = 2;
    product->Labels = {label};
    product->Info12 = 12.5;
    // An explicit JSON null, used to show that the key is still written when its value is null.
    product->Info13 = QJsonValue::Null;
    return product;
}

}  // namespace

class RecordJsonTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no serializer state carries over from one
    // test to the next.
    toolkit::JsonSerializer serializer;
};

// Amount takes a JSON number as it is, while a text uses the comma as its decimal separator.
// Blanks around the text are ignored, the digit before the comma may be missing, and an exponent
// is allowed: "1,5e2" reads as 1.5 times 100, which is 150. A null gives 0.0.
TEST_F(RecordJsonTest, FlexibleNumbersReadFromNumbersAndSeparatorTexts) {
    struct Case {
        const char* json;
        double expected;
    };
    const Case cases[] = {
        {R"({"Amount": 12.5})", 12.5},       {R"({"Amount": 12})", 12.0},  {R"({"Amount": "12,5"})", 12.5},
        {R"({"Amount": " -3,25 "})", -3.25}, {R"({"Amount": "7"})", 7.0},  {R"({"Amount": "1,5e2"})", 150.0},
        {R"({"Amount": ",5"})", 0.5},        {R"({"Amount": null})", 0.0}, {R"({"Amount": -0.001})", -0.001},
    };
    for (const Case& c : cases) {
        const auto price = serializer.FromJson<ProductPrice>(c.json);
        EXPECT_DOUBLE_EQ(price.Amount, c.expected) << c.json;
    }
}

// The text "12.5" is refused although the bare number 12.5 is accepted, since a text may only use
// the comma. Grouping blanks, a second comma, an empty text and "NaN" are refused too, and
// "1,5e999" fails because it exceeds the range of a double.
TEST_F(RecordJsonTest, FlexibleNumbersRefuseFlagsContainersAndMalformedTexts) {
    const char* refused[] = {
        R"({"Amount": true})",  R"({"Amount": {}})",        R"({"Amount": [1]})",     R"({"Amount": "12.5"})",
        R"({"Amount": "abc"})", R"({"Amount": ""})",        R"({"Amount": "1,2,3"})", R"({"Amount": "1 000,5"})",
        R"({"Amount": "NaN"})", R"({"Amount": "1,5e999"})",
    };
    for (const char* json : refused) {
        // A try block instead of EXPECT_THROW, because the exception's path is needed as well as
        // its type.
        try {
            serializer.FromJson<ProductPrice>(json);
            ADD_FAILURE() << "read without an error: " << json;
        } catch (const toolkit::JsonError& error) {
            EXPECT_EQ(error.Path(), QStringLiteral("Amount")) << json;
        }
    }
    // The failure reaches the reader of a whole reply, which then reads nothing.
    EXPECT_THROW(serializer.FromJson<SearchResult>(R"({"Items": [{"Price": {"Amount": false}}]})"), toolkit::JsonError);
}

TEST_F(RecordJsonTest, FlexibleNumbersAreWrittenAsJsonNumbers) {
    ProductPrice price;
    price.Amount = 3.25;
    // Read with Qt rather than the serializer, which would also accept "3,25" and so could not
    // tell a number from a text.
    const QJsonValue amount = ToObject(serializer.ToJson(price)).value(QStringLiteral("Amount"));
    EXPECT_TRUE(amount.isDouble());
    EXPECT_EQ(amount.toDouble(), 3.25);
}

// Every double the web service may send lives behind the flexible converter; a double added without
// it would fail on the first reply that writes it as text.
TEST_F(RecordJsonTest, EveryRecordDoubleAcceptsTheSeparatorText) {
    // The properties are found by reflection but the record types are not: a new record with
    // doubles is covered only once it is listed here.
    const QMetaType records[] = {
        QMetaType::fromType<ProductPrice>(),  QMetaType::fromType<QuantityWithUnit>(),
        QMetaType::fromType<RatingSummary>(), QMetaType::fromType<SearchRequest>(),
        QMetaType::fromType<SearchResult>(),  QMetaType::fromType<GeoCoordinate>(),
        QMetaType::fromType<Store>(),         QMetaType::fromType<Product>(),
    };
    for (QMetaType type : records) {
        const QMetaObject* meta = type.metaObject();
        // Counting from 0 instead of propertyOffset() includes properties inherited from a base
        // gadget.
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            // Only plain double properties are tried. A double inside a nested record is reached
            // through that record's own entry in the list.
            if (property.metaType() != QMetaType::fromType<double>()) continue;
            // One key per document, so a failure points at a single property and the others stay
            // at their defaults.
            const QJsonObject json{{QString::fromLatin1(property.name()), QStringLiteral("1,5")}};
            const QVariant record = serializer.ReadValue(json, type);
            // readOnGadget needs the address of the record itself, which constData() gives from
            // inside the variant. 1.5 is exact in binary, so plain equality is enough.
            EXPECT_EQ(property.readOnGadget(record.constData()).toDouble(), 1.5)
                << meta->className() << "." << property.name();
        }
    }
}

// Comparing the two JSON texts alone would miss a property that is dropped on both writes. The key
// count and the field checks close that gap.
TEST_F(RecordJsonTest, FullProductSurvivesARoundTrip) {
    const auto original = FullProduct();
    const QByteArray json = serializer.ToJson(original);
    const QJsonObject object = ToObject(json);
    // One key for each declared property, so nulls are written out instead of being skipped.
    EXPECT_EQ(object.size(), Product::staticMetaObject.propertyCount());
    // A missing key would give an undefined value, for which isNull() is false, so this also
    // proves that the key is there.
    EXPECT_TRUE(object.value(QStringLiteral("Info13")).isNull());

    const auto copy = serializer.FromJson<std::shared_ptr<Product>>(json);
    // ASSERT rather than EXPECT wherever a pointer or an index is used next: the test ends here
    // instead of dereferencing null.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(serializer.ToJson(copy), json);  // nothing lost or changed on the way back
    EXPECT_EQ(copy->Id, original->Id);
    EXPECT_EQ(copy->Number3, original->Number3);
    EXPECT_EQ(copy->Name, original->Name);
    EXPECT_EQ(copy->ImagePaths, original->ImagePaths);
    ASSERT_NE(copy->UnitQuantity, nullptr);
    EXPECT_EQ(copy->UnitQuantity->Unit, QStringLiteral("kg"));
    ASSERT_EQ(copy->PriceList.size(), 2);
    EXPECT_EQ(copy->PriceList[1]->Amount, 12.5);
    ASSERT_NE(copy->OrdinaryPrice, nullptr);
    EXPECT_EQ(copy->OrdinaryPrice->PriceType, 3);
    ASSERT_NE(copy->Rating, nullptr);
    EXPECT_EQ(copy->Rating->Count1, 3);
    ASSERT_EQ(copy->Labels.size(), 1);
    EXPECT_TRUE(copy->Labels[0]->Text3.isNull());
    EXPECT_EQ(copy->Info9, original->Info9);
    EXPECT_EQ(copy->Info10, original->Info10);
    EXPECT_EQ(copy->Info11, original->Info11);
    EXPECT_EQ(copy->Info12, original->Info12);
}

// Nested records that were never set must come back as null pointers, not as default-built
// objects, so that callers can still tell "not sent" from "sent with zeros". The unset string
// likewise stays null.
TEST_F(RecordJsonTest, ProductWithOnlyAnIdKeepsItsNestedRecordsAbsent) {
    Product product;
    product.Id = 42;
    const auto copy = serializer.FromJson<Product>(serializer.ToJson(product));
    EXPECT_EQ(copy.Id, 42);
    EXPECT_EQ(copy.Price, nullptr);
    EXPECT_EQ(copy.OrdinaryPrice, nullptr);
    EXPECT_EQ(copy.UnitQuantity, nullptr);
    EXPECT_EQ(copy.Rating, nullptr);
    EXPECT_TRUE(copy.ImageSource.isNull());
}

TEST_F(RecordJsonTest, SearchResultKeepsFacetsAndItemOrder) {
    // The reply mixes both number forms, MaxPrice as a separator text and MinPrice as a plain
    // number, and its facet count does not fit in 32 bits.
    const QByteArray reply = R"({"TotalCount": 123, "MaxPrice": "99,5", "MinPrice": 1,
        "Facets": {"Brand": [{"Value": "X", "Count": 5000000000}]},
        "Items": [{"Id": 1, "Name": "one"}, {"Id": 2, "Name": "two"}]})";
    const auto result = serializer.FromJson<SearchResult>(reply);
    EXPECT_EQ(result.TotalCount, 123);
    EXPECT_EQ(result.MaxPrice, 99.5);
    ASSERT_EQ(result.Items.size(), 2);
    EXPECT_EQ(result.Items[1]->Name, QStringLiteral("two"));
    // Facets is kept as raw JSON, so the test walks it by key and index instead of through record
    // fields.
    const auto facet = result.Facets.toObject().value(QStringLiteral("Brand")).toArray().at(0).toObject();
    // toInteger() reads the value as a 64-bit integer; a 32-bit path would not keep 5000000000.
    EXPECT_EQ(facet.value(QStringLiteral("Count")).toInteger(), 5000000000);

    const auto copy = serializer.FromJson<SearchResult>(serializer.ToJson(result));
    EXPECT_EQ(copy.Facets, result.Facets);
    EXPECT_EQ(copy.Items.size(), 2);
}

TEST_F(RecordJsonTest, SearchRequestRoundTripKeepsDefaultsAndFilters) {
    // StoreId and IncludeAll are left alone, so the -1 and true expected below are defaults that
    // had to survive being written and read.
    SearchRequest request;
    request.Filters = {QStringLiteral("f1"), QStringLiteral("f2")};
    const auto copy = serializer.FromJson<SearchRequest>(serializer.ToJson(request));
    EXPECT_EQ(copy.Filters, request.Filters);
    EXPECT_EQ(copy.StoreId, -1);
    EXPECT_TRUE(copy.IncludeAll);
    // A reply without the keys leaves the constructor's defaults in place.
    const auto empty = serializer.FromJson<SearchRequest>("{}");
    EXPECT_EQ(empty.PageSize, 30);
    EXPECT_TRUE(empty.Filters.isEmpty());
}

TEST_F(RecordJsonTest, SpecialHoursDateReadsBackAsLocalMidnight) {
    const auto store = serializer.FromJson<Store>(
        R"({"Id": 5, "Position": {"Latitude": "59,33", "Longitude": 18.06},
            "SpecialHours": [{"Date": "2026-12-24T00:00:00", "Hours": "10:00-14:00", "Note": "Eve"}]})");
    // The date text has no zone, so it must be read as local time like this value. Taken as UTC it
    // would miss midnight on a machine in another zone, and the lookup could then fail.
    const QDateTime midnight(QDate(2026, 12, 24), QTime(0, 0));
    EXPECT_NE(store.SpecialHoursFor(midnight), nullptr);
    ASSERT_NE(store.Position, nullptr);
    // Exact comparison works because "59,33" and the literal 59.33 both round to the same nearest
    // double.
    EXPECT_EQ(store.Position->Latitude, 59.33);
    EXPECT_TRUE(store.WeeklyHours.isEmpty());
    EXPECT_EQ(store.WeeklyHoursFor(1), nullptr);  // no weekly hours sent: no hours, no crash
}

TEST_F(RecordJsonTest, ContainersSurviveARoundTrip) {
    TimestampedList list;
    // The milliseconds are set on purpose: a writer that stops at whole seconds would fail the
    // comparison.
    list.Timestamp = QDateTime(QDate(2026, 5, 4), QTime(13, 14, 15, 678));
    // The ids are out of order, so a reader that sorts or reverses the list is noticed: index 0
    // must hold 3 and index 2 must hold 2.
    for (int id : {3, 1, 2}) {
        auto item = std::make_shared<DataRecord04>();
        item->Id = id;
        item->Info1 = QStringLiteral("item %1").arg(id);
        list.Items.append(item);
    }
    const auto listCopy = serializer.FromJson<TimestampedList>(serializer.ToJson(list));
    EXPECT_EQ(listCopy.Timestamp, list.Timestamp);
    ASSERT_EQ(listCopy.Items.size(), 3);
    EXPECT_EQ(listCopy.Items[0]->Id, 3);
    EXPECT_EQ(listCopy.Items[2]->Info1, QStringLiteral("item 2"));
    // A container nobody filled keeps the earliest date-time.
    EXPECT_EQ(serializer.FromJson<TimestampedList>(serializer.ToJson(TimestampedList{})).Timestamp,
              TimestampedList{}.Timestamp);

    StoreListCache stores;
    stores.Timestamp = list.Timestamp;
    // Both coordinates are exact binary fractions, so comparing positions for equality involves no
    // rounding.
    stores.Position = GeoCoordinate{59.5, -0.25};
    auto store = std::make_shared<Store>();
    store->Id = 17;
    store->WeeklyHours.append(std::make_shared<WeeklyOpeningHours>());
    stores.Items = {store};
    const auto storesCopy = serializer.FromJson<StoreListCache>(serializer.ToJson(stores));
    EXPECT_EQ(storesCopy.Timestamp, stores.Timestamp);
    EXPECT_EQ(storesCopy.Position, stores.Position);
    ASSERT_EQ(storesCopy.Items.size(), 1);
    EXPECT_EQ(storesCopy.Items[0]->WeeklyHours.size(), 1);

    // First and Second hold different JSON kinds, and Third stays unset to show that an unfilled
    // slot reads back as null.
    ListContainerC container;
    container.First = QJsonArray{1, QStringLiteral("two")};
    container.Second = QJsonObject{{QStringLiteral("k"), true}};
    const auto containerCopy = serializer.FromJson<ListContainerC>(serializer.ToJson(container));
    EXPECT_EQ(containerCopy.First, container.First);
    EXPECT_EQ(containerCopy.Second, container.Second);
    EXPECT_TRUE(containerCopy.Third.isNull());
}

TEST_F(RecordJsonTest, ProductListEntryKeepsAnAbsentQuantityApartFromZero) {
    // Three distinct states: no quantity, a quantity of 0, and 3. An empty optional equals only
    // another empty one, so reading the absent quantity as 0 would fail the first pass.
    for (std::optional<int> quantity : {std::optional<int>(), std::optional<int>(0), std::optional<int>(3)}) {
        ProductListEntry entry;
        entry.Quantity = quantity;
        entry.IsChecked = true;
        entry.Product = std::make_shared<Product>();
        entry.Product->Id = 77;
        const auto copy = serializer.FromJson<ProductListEntry>(serializer.ToJson(entry));
        EXPECT_EQ(copy.Quantity, quantity);
        EXPECT_TRUE(copy.IsChecked);
        ASSERT_NE(copy.Product, nullptr);
        EXPECT_EQ(copy.Product->Id, 77);
    }
}

TEST_F(RecordJsonTest, SettingsValuesReadBackAsTheirKind) {
    // Held through the base type, so both writing and reading must find the concrete class on
    // their own. The last entry covers a number nobody set.
    const std::shared_ptr<TypedValueBase> values[] = {
        std::make_shared<TextValue>(QStringLiteral("sv-SE")),
        std::make_shared<FlagValue>(true),
        std::make_shared<NumberValue>(1234),
        std::make_shared<NumberValue>(),
    };
    for (const auto& value : values) {
        const QByteArray json = value->ToJson(serializer);
        const auto copy = TypedValueBase::FromJson(serializer, json);
        ASSERT_NE(copy, nullptr) << json.constData();
        // Equal meta-objects mean that the reader built the same concrete class from the JSON
        // alone, as nothing else tells it the kind.
        EXPECT_EQ(copy->MetaObject(), value->MetaObject()) << json.constData();
        EXPECT_EQ(copy->ToJson(serializer), json);
    }
    // ValueKind 0 selects the number class, and the missing Value key leaves its default of -1.
    EXPECT_EQ(
        std::dynamic_pointer_cast<NumberValue>(TypedValueBase::FromJson(serializer, R"({"ValueKind": 0})"))->Value, -1);
    // This document and the array root below are both reported as std::invalid_argument.
    EXPECT_THROW(TypedValueBase::FromJson(serializer, R"({"ValueKind": 2, "Value": 1})"), std::invalid_argument);
    EXPECT_THROW(TypedValueBase::FromJson(serializer, "[1]"), std::invalid_argument);
}

// The decimal is taken as written and written back unchanged: a double would
// round the first to ...568 and drop the trailing zero of the second.
TEST_F(RecordJsonTest, DecimalValueKeepsEveryDigitAndItsScale) {
    // json goes in, value is the text the record holds, and written is what comes out. The last
    // two differ for "+1.5": JSON numbers cannot start with a plus sign, so that value is written
    // in quotes.
    struct Case {
        QByteArray json;
        QString value;
        QByteArray written;
    };
    const Case cases[] = {
        {"12345678901234567.89", QStringLiteral("12345678901234567.89"), "12345678901234567.89"},
        {"0.10", QStringLiteral("0.10"), "0.10"},
        {"-1.50E+3", QStringLiteral("-1.50E+3"), "-1.50E+3"},
        // A text is taken when it is a plain decimal; one that is a JSON number is written as one.
        {"\"12345678901234567.89\"", QStringLiteral("12345678901234567.89"), "12345678901234567.89"},
        {"\"+1.5\"", QStringLiteral("+1.5"), "\"+1.5\""},
        {"null", QStringLiteral("0"), "0"},  // keeps the record's default
    };
    for (const Case& c : cases) {
        // The fragment is spliced in as raw text, so the test itself never turns the digits into a
        // double.
        const auto record = serializer.FromJson<DataRecord22>("{\"Value1\": " + c.json + "}");
        EXPECT_EQ(record.Value1, c.value) << c.json.constData();
        const QByteArray written = serializer.ToJson(record);
        // The closing comma pins the end of the value, so "0.10" cannot match the start of a
        // longer number. It relies on Value1 not being the last key written.
        EXPECT_TRUE(written.contains("\"Value1\":" + c.written + ",")) << written.constData();
        EXPECT_EQ(serializer.FromJson<DataRecord22>(written).Value1, c.value) << written.constData();
    }
    // Unlike Amount, a decimal text takes the point and refuses the comma.
    EXPECT_THROW(serializer.FromJson<DataRecord22>(R"({"Value1": "1,5"})"), toolkit::JsonError);
    EXPECT_THROW(serializer.FromJson<DataRecord22>(R"({"Value1": true})"), toolkit::JsonError);
}

// The number converters refuse a text by its path and reason; the text itself
// (which may be anything a reply carried) stays out of the message.
TEST_F(RecordJsonTest, RefusedNumberTextsAreNotRepeatedInErrors) {
    struct Case {
        const char* input;
        QString path;
        std::function<void(const QByteArray&)> read;
    };
    const auto readPrice = [&](const QByteArray& text) {
        serializer.FromJson<ProductPrice>("{\"Amount\": " + text + "}");
    };
    const auto readDecimal = [&](const QByteArray& text) {
        serializer.FromJson<DataRecord22>("{\"Value1\": " + text + "}");
    };
    // The same name-like text goes through both converters. The second case has a valid form and
    // fails only on its range, which exercises a different refusal.
    const Case cases[] = {
        {"Anna Berg, 0471 12345", QStringLiteral("Amount"), readPrice},
        {"98765,4321e999", QStringLiteral("Amount"), readPrice},  // out of range
        {"Anna Berg, 0471 12345", QStringLiteral("Value1"), readDecimal},
    };
    for (const Case& c : cases) {
        try {
            // The input is put in quotes without escaping, so a new case must not contain quotes
            // or backslashes.
            c.read("\"" + QByteArray(c.input) + "\"");
            ADD_FAILURE() << c.input << " must not read";
        } catch (const toolkit::JsonError& error) {
            EXPECT_EQ(error.Path(), c.path);
            EXPECT_FALSE(error.Reason().isEmpty());
            const std::string message = error.what();
            // Short pieces are searched instead of the whole input, so a message that repeats only
            // part of it, or changes its comma, is still caught.
            for (const char* piece : {"Anna", "0471", "98765", "4321"})
                EXPECT_EQ(message.find(piece), std::string::npos) << message;
        }
    }
}

TEST_F(RecordJsonTest, RefusedValueFailsTheRead) {
    // 4 is accepted and 9 refused, and the refusal must reach the caller instead of leaving the
    // field at some other value. Which exception carries it is left open.
    EXPECT_EQ(serializer.FromJson<DataRecord07>(R"({"Number1": 4})").GetNumber1(), 4);
    EXPECT_ANY_THROW(serializer.FromJson<DataRecord07>(R"({"Number1": 9})"));
}
