/*
 * Turns records into JSON and back, and feeds the serializer malformed text, to pin down what
 * survives a round trip and how failures are reported. Failures are expected as a JsonError that
 * carries a path to the value and a reason. Converters are attached by type, by property or by a
 * registered name, and the three defined here are used in those ways. Order matters: the named
 * converter is registered during static initialisation, and the others are added before the
 * serializer's first read or write. Apart from that registration, each test works on its own
 * serializer.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QtConcurrent>
#include <random>

#include "tests/toolkit/JsonTestRecords.h"
#include "toolkit/json/JsonSerializer.h"

namespace json_serializer_test {

using namespace jsontest;
using jsontest::Page;
using toolkit::JsonError;
using toolkit::JsonSerializer;

// Reads a number, or a text with a comma as its decimal separator.
class CommaNumberConverter final : public toolkit::IJsonConverter {
public:
    // Claims no type, so it takes effect only where a record names it or where it is attached to a
    // property.
    bool AppliesToType(QMetaType) const override { return false; }
    QVariant ReadValue(const QJsonValue& json, QMetaType, const JsonSerializer&) const override {
        // Numbers pass straight through. In a text the comma becomes a point before parsing in the
        // C locale, so "12,5" gives 12.5 whatever the machine's locale. Other kinds and unreadable
        // texts throw standard exceptions, which the serializer is expected to turn into a
        // JsonError.
        if (json.isDouble()) return json.toDouble();
        if (!json.isString()) throw std::bad_cast();
        bool ok = false;
        const double value = QLocale::c().toDouble(json.toString().replace(u',', u'.'), &ok);
        if (!ok) throw std::invalid_argument("not a number");
        return value;
    }
    QJsonValue WriteValue(const QVariant& value, const JsonSerializer& serializer) const override {
        return serializer.WriteValue(value);
    }
};

// Writes every Measure as "<value> <unit>".
class MeasureTextConverter final : public toolkit::IJsonConverter {
public:
    bool AppliesToType(QMetaType type) const override { return type == QMetaType::fromType<Measure>(); }
    QVariant ReadValue(const QJsonValue& json, QMetaType, const JsonSerializer&) const override {
        // Exactly one space is required: "3 l" splits into two parts, while "3" gives one and
        // throws. A value that is not a text reads as an empty string here and is refused by the
        // same check.
        const QStringList parts = json.toString().split(u' ');
        if (parts.size() != 2) throw std::invalid_argument("expected \"<value> <unit>\"");
        return QVariant::fromValue(Measure{parts[0].toDouble(), parts[1]});
    }
    QJsonValue WriteValue(const QVariant& value, const JsonSerializer&) const override {
        const auto measure = value.value<Measure>();
        // QString::number drops a needless fraction, so Measure{2, "kg"} becomes "2 kg". Its
        // default precision is six significant digits.
        return QString::number(measure.Value) + u' ' + measure.Unit;
    }
};

// Reads a Measure wrapped in {"wrapped": ...} by handing the inside back to
// the serializer.
class WrappedMeasureConverter final : public toolkit::IJsonConverter {
public:
    bool AppliesToType(QMetaType type) const override { return type == QMetaType::fromType<Measure>(); }
    QVariant ReadValue(const QJsonValue& json, QMetaType type, const JsonSerializer& serializer) const override {
        // Passes on the same type this converter applies to, so the serializer must not pick this
        // converter again for the call; otherwise the two would call each other without end.
        return serializer.ReadValue(json.toObject().value("wrapped"), type);
    }
    QJsonValue WriteValue(const QVariant& value, const JsonSerializer& serializer) const override {
        return QJsonObject{{"wrapped", serializer.WriteValue(value)}};
    }
};

// The variable exists to run the lambda once, before main starts the tests, so the name is already
// known when a record asks for it.
const bool commaNumberRegistered = [] {
    JsonSerializer::RegisterNamedConverter(QStringLiteral("CommaNumber"), std::make_shared<CommaNumberConverter>());
    return true;
}();

// Builds a record full of values that are easily damaged on the way through JSON: large integers,
// escaped characters, null beside empty texts, null pointers and a record nested in its own type.
Article FullArticle() {
    Article article;
    article.Id = 9007199254740993;  // 2^53 + 1: a double would make it ...992
    article.Name = QStringLiteral("Grønn te \"Ekstra\"\n");
    article.Count = -7;
    article.Rating = 4.25;
    article.IsOffer = true;
    article.Price = Money{19.9, 7, true};
    article.OrdinaryPrice = Money{24.5, 3, false};
    article.PriceList = {Money{19.9, 7, true}, Money{0.1, 13, false}};
    article.UnitQuantity = std::make_shared<Measure>(Measure{0.5, QStringLiteral("kg")});
    article.ImagePaths = {QStringLiteral("a.jpg"), QString(), QStringLiteral("")};
    // The 64-bit maximum has no exact double, so it survives only if it is handled as an integer
    // throughout.
    article.Related = {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(), 0};
    // A leap day with 125 milliseconds in UTC, so that losing the fraction or the time zone
    // changes the value.
    article.Added = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 125), Qt::UTC);
    // The qint64 cast makes QJsonValue hold an integer; given as a double, the number would
    // already be rounded before serialization.
    article.Extra = QJsonObject{{"kept", QJsonArray{1, "two", true}}, {"big", qint64(9007199254740993)}};
    auto variant = std::make_shared<Article>();
    variant->Id = 9223372036854775807;
    // Null list elements appear at two depths, here and in the outer list, and must keep their
    // places instead of being dropped.
    variant->Variants = {nullptr};
    article.Variants = {variant, nullptr};
    return article;
}

TEST(JsonSerializer, NestedRecordsRoundTripExactly) {
    JsonSerializer serializer;
    Page page;
    page.TotalCount = 9007199254740995;
    // The default record beside the full one checks that unset fields round trip as well.
    page.Items = {FullArticle(), Article{}};

    const QByteArray json = serializer.ToJson(page);
    const Page back = serializer.FromJson<Page>(json);

    EXPECT_EQ(back, page) << json.toStdString();
    // Large ids travel as exact JSON integers, not as rounded doubles.
    EXPECT_TRUE(json.contains("\"Id\":9007199254740993")) << json.toStdString();
    EXPECT_TRUE(json.contains("9223372036854775807")) << json.toStdString();
    // Computed properties are not written.
    EXPECT_FALSE(json.contains("Label"));
}

TEST(JsonSerializer, WrittenTextIsStandardJson) {
    JsonSerializer serializer;
    Article article = FullArticle();
    QString awkward;
    // Covers all 32 control characters, including zero, which JSON allows in a text only in
    // escaped form. The emoji added after them lies outside the 16-bit range and takes two QChars,
    // so a pair that gets split would show.
    for (char16_t c = 0; c < 0x20; ++c) awkward += QChar(c);
    awkward += QStringLiteral("\"\\/ é \u2028 ") + QString::fromUtf8("\xF0\x9F\x9B\x92");  // a cart emoji
    article.Name = awkward;
    // The sum is not the double nearest to 0.3: it needs 17 significant digits,
    // 0.30000000000000004, to read back exactly.
    article.Rating = 0.1 + 0.2;

    const QByteArray json = serializer.ToJson(article);
    QJsonParseError error{};
    // Qt's own parser reads the text here, so a mistake that the serializer made alike in writing
    // and reading would still be noticed.
    const QJsonObject object = QJsonDocument::fromJson(json, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(object["Name"].toString(), awkward);
    EXPECT_EQ(object["Id"].toInteger(), 9007199254740993);
    EXPECT_EQ(object["Rating"].toDouble(), 0.1 + 0.2);  // shortest form that reads back exactly
    EXPECT_EQ(object["Extra"], article.Extra);
    EXPECT_EQ(serializer.FromJson<Article>(json), article);
}

TEST(JsonSerializer, NullAndEmptyTextsStayApart) {
    JsonSerializer serializer;
    Article article;
    article.Name = QString();
    article.ImagePaths = {QString(), QStringLiteral("")};
    const Article back = serializer.FromJson<Article>(serializer.ToJson(article));
    // isNull is checked because QString compares a null and an empty text as equal; a plain
    // comparison could not tell them apart.
    EXPECT_TRUE(back.Name.isNull());
    ASSERT_EQ(back.ImagePaths.size(), 2);
    EXPECT_TRUE(back.ImagePaths[0].isNull());
    EXPECT_FALSE(back.ImagePaths[1].isNull());

    // A text property whose record starts null (Article.Name) or empty
    // (Request.Query) takes either value from the text and writes it back.
    struct Case {
        const char* json;
        bool isNull;
    };
    const Case cases[] = {{"\"\"", false}, {"null", true}};
    for (const Case& c : cases) {
        // The same raw JSON is spliced into the input and looked for in the output. The output is
        // expected without a space after the colon, although the input has one.
        const QByteArray value(c.json);
        const Article named = serializer.FromJson<Article>("{\"Name\": " + value + "}");
        EXPECT_TRUE(named.Name.isEmpty()) << c.json;
        EXPECT_EQ(named.Name.isNull(), c.isNull) << c.json;
        EXPECT_TRUE(serializer.ToJson(named).contains("\"Name\":" + value)) << serializer.ToJson(named).constData();

        const Request request = serializer.FromJson<Request>("{\"Query\": " + value + "}");
        EXPECT_EQ(request.Query.isNull(), c.isNull) << c.json;
        // startsWith also fixes the order: Query has to be the first property written.
        EXPECT_TRUE(serializer.ToJson(request).startsWith("{\"Query\":" + value))
            << serializer.ToJson(request).constData();
    }
}

TEST(JsonSerializer, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    JsonSerializer serializer;
    // Null counts as "not given" for numbers and flags, so PageSize stays 30 and IncludeAll stays
    // true, while the nested value under the unknown key has to be skipped as a whole.
    const Request request = serializer.FromJson<Request>(
        R"({"Query":"milk","Unknown":{"deep":[1,2,{"x":null}]},"PageSize":null,"IncludeAll":null,"Other":1})");
    EXPECT_EQ(request.Query, "milk");
    EXPECT_EQ(request.PageSize, 30);  // null keeps a number's default
    EXPECT_EQ(request.StoreId, -1);   // missing
    EXPECT_TRUE(request.IncludeAll);
    EXPECT_EQ(request.Filters, QList<QString>{"default"});

    // A list that is sent replaces the default list rather than adding to it.
    EXPECT_EQ(serializer.FromJson<Request>(R"({"Filters":["a"]})").Filters, QList<QString>{"a"});
    // Null empties pointers, optionals and lists.
    const Article cleared =
        serializer.FromJson<Article>(R"({"UnitQuantity":null,"OrdinaryPrice":null,"PriceList":null,"Name":null})");
    EXPECT_EQ(cleared.UnitQuantity, nullptr);
    EXPECT_FALSE(cleared.OrdinaryPrice.has_value());
    EXPECT_TRUE(cleared.PriceList.isEmpty());
}

TEST(JsonSerializer, ReadsWholeDoublesAndIntegralNumbers) {
    JsonSerializer serializer;
    // The value decides, not the spelling: 1e3 is whole and fits an integer, giving 1000, and 5 is
    // accepted for a double. The two negative numbers are the lowest that 32 and 64 bits can hold.
    const Article article =
        serializer.FromJson<Article>(R"({"Id":1e3,"Count":-2147483648,"Rating":5,"Related":[-9223372036854775808]})");
    EXPECT_EQ(article.Id, 1000);
    EXPECT_EQ(article.Count, std::numeric_limits<int>::min());
    EXPECT_EQ(article.Rating, 5.0);
    EXPECT_EQ(article.Related, std::vector<qint64>{std::numeric_limits<qint64>::min()});
}

TEST(JsonSerializer, DateTimesAreIso8601) {
    JsonSerializer serializer;
    // Without a time zone argument this is midnight in the machine's local time. The text is
    // therefore matched only as far as the milliseconds, since what follows may depend on where
    // the test runs.
    const QDateTime local(QDate(2024, 12, 24), QTime(0, 0));
    Article article;
    article.Added = local;
    const QByteArray json = serializer.ToJson(article);
    EXPECT_TRUE(json.contains("\"Added\":\"2024-12-24T00:00:00.000")) << json.toStdString();
    const QDateTime back = serializer.FromJson<Article>(json).Added;
    EXPECT_EQ(back, local);
    EXPECT_EQ(back.time(), QTime(0, 0));  // a local date reads back as midnight of that date

    // The trailing Z must be read as UTC, and a null date must come back as an invalid QDateTime.
    EXPECT_EQ(serializer.FromJson<Article>(R"({"Added":"2024-05-01T10:00:00Z"})").Added,
              QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));
    EXPECT_FALSE(serializer.FromJson<Article>(R"({"Added":null})").Added.isValid());
}

// Each malformed text fails with a JsonError naming where and what.
TEST(JsonSerializer, MalformedInputIsAClearError) {
    // A reader that recursed once per level without a limit would run out of stack at 100000
    // levels. This text is balanced, so depth is the only thing wrong with it.
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    const QByteArray deepObjects = QByteArray("{\"Extra\":") + QByteArray(100000, '[');
    QByteArray deepRecords;
    // Goes deep through Variants, a property the record knows, where the other deep texts use
    // Extra or an unknown key. The brackets are never closed, yet depth is what must be reported.
    for (int i = 0; i < 100000; ++i) deepRecords += "{\"Variants\":[";
    // Paths join properties with dots and count list elements from zero, so the fourth item's
    // price is Items[3].Price.Amount. The range cases sit on both limits: 2147483648 is one more
    // than a 32-bit integer holds, and 92233720368547758070 is beyond 64 bits.
    const struct {
        const char* name;
        QByteArray json;
        const char* path;
        const char* reason;
    } cases[] = {
        {"wrong type deep inside", R"({"Items":[{},{},{},{"Price":{"Amount":"12"}}]})", "Items[3].Price.Amount",
         "expected a number, found a text"},
        {"record expected", R"({"Items":[{"UnitQuantity":[1]}]})", "Items[0].UnitQuantity",
         "expected an object, found an array"},
        {"list expected", R"({"Items":{"a":1}})", "Items", "expected an array, found an object"},
        {"flag expected", R"({"Items":[{"IsOffer":1}]})", "Items[0].IsOffer", "expected true or false"},
        {"fraction for an integer", R"({"Items":[{"Count":1.5}]})", "Items[0].Count",
         "expected a 32-bit integer, found the number 1.5"},
        {"integer too large for 32 bits", R"({"Items":[{"Count":2147483648}]})", "Items[0].Count", "out of range"},
        {"integer too large for 64 bits", R"({"TotalCount":92233720368547758070})", "TotalCount", "out of range"},
        {"huge exponent", R"({"TotalCount":1e999999})", "TotalCount", "out of range"},
        {"huge double", R"({"Items":[{"Rating":-1e400}]})", "Items[0].Rating", "out of range"},
        {"text for a list element", R"({"Items":[{"Related":[1,"2"]}]})", "Items[0].Related[1]",
         "expected a 64-bit integer, found a text"},
        {"bad date", R"({"Items":[{"Added":"yesterday"}]})", "Items[0].Added", "ISO 8601"},
        {"truncated", R"({"Items":[{"Name":"abc)", "", "malformed JSON at offset"},
        {"truncated after key", R"({"TotalCount")", "", "malformed JSON"},
        {"trailing garbage", R"({"TotalCount":1} x)", "", "malformed JSON"},
        {"empty", "  ", "", "empty"},
        {"root of the wrong kind", "[1,2]", "", "expected an object, found an array"},
        {"root scalar of the wrong kind", "true", "", "expected an object, found true"},
        {"control character", QByteArray("{\"Items\":[{\"Name\":\"\x01\"}]}"), "", "control character"},
        {"invalid UTF-8", QByteArray("{\"Items\":[{\"Name\":\"caf\xc3\"}]}"), "", "invalid UTF-8"},
        {"invalid UTF-8 in an unknown key", QByteArray("{\"\xff\":1}"), "", "invalid UTF-8"},
        {"deeply nested arrays", "{\"Items\":[{\"Extra\":" + deep + "}]}", "", "too deeply nested"},
        {"deeply nested records", "{\"Items\":[" + deepRecords, "", "too deeply nested"},
        {"deeply nested unknown key", "{\"Unknown\":" + deep + "}", "", "too deeply nested"},
        {"deep and truncated", deepObjects, "", "malformed JSON"},
        {"trailing comma", R"({"TotalCount":1,})", "", "expected a key"},
        {"bare word", R"({"TotalCount":one})", "", "unexpected character"},
        {"leading zero", R"({"TotalCount":01})", "", "illegal number"},
        {"bad escape", R"({"Items":[{"Name":"\q"}]})", "", "invalid escape"},
        {"lone surrogate", R"({"Items":[{"Name":"\ud800x"}]})", "", "unpaired surrogate"},
    };
    JsonSerializer serializer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            serializer.FromJson<Page>(c.json);
            ADD_FAILURE() << "no error";
        } catch (const JsonError& error) {
            // An empty expected path means that the path is not compared, as in the cases where
            // the text itself is malformed and only the reason counts.
            if (*c.path) {
                EXPECT_EQ(error.Path().toStdString(), c.path);
            }
            // The reason only has to contain the expected words, which leaves room for details
            // such as the offset.
            EXPECT_TRUE(error.Reason().contains(QLatin1StringView(c.reason))) << error.what();
        }
    }
}

// Replies come from the network: whatever the bytes, reading either gives a
// record or a JsonError, never another failure, a crash or a read past the
// end (the sanitizers watch the latter). The mutations are seeded, so a
// failure reproduces.
TEST(JsonSerializer, MutatedRepliesEitherReadOrFailCleanly) {
    JsonSerializer serializer;
    Page page;
    page.TotalCount = 2;
    page.Items = {FullArticle(), Article{}};
    const QByteArray valid = serializer.ToJson(page);
    // Mixes the characters JSON is built from with bytes that break UTF-8 and a zero byte.
    // QByteArrayLiteral takes the length from the literal, so the zero does not cut the array
    // short as it would when building from a plain char pointer.
    const QByteArray structural = QByteArrayLiteral("{}[]\",:0-+.eE\\u\xc3\xff\x00 tfn");

    // The standard fixes the output of mt19937, and the code reduces it with % instead of a
    // library distribution, whose results may differ between implementations.
    std::mt19937 random(20261216);
    for (int round = 0; round < 3000; ++round) {
        // Every round starts again from the valid text and makes one to four edits, so damage does
        // not pile up and many inputs stay close to valid JSON.
        QByteArray json = valid;
        const int edits = 1 + static_cast<int>(random() % 4);
        // Truncating at 0 or removing bytes can empty the text; the check stops the edits then,
        // because the next line would compute a remainder by zero.
        for (int e = 0; e < edits && !json.isEmpty(); ++e) {
            const auto at = static_cast<qsizetype>(random() % json.size());
            const char byte = structural[static_cast<qsizetype>(random() % structural.size())];
            switch (random() % 4) {
                case 0:
                    json[at] = byte;
                    break;
                case 1:
                    json.insert(at, byte);
                    break;
                case 2:
                    json.remove(at, 1 + static_cast<qsizetype>(random() % 8));
                    break;
                default:
                    json.truncate(at);
                    break;
            }
        }
        try {
            // The record read is discarded: a changed digit or letter may still give valid JSON,
            // so success is as acceptable as a JsonError. Any other exception is reported with its
            // round and text.
            serializer.FromJson<Page>(json);
        } catch (const JsonError&) {
        } catch (const std::exception& other) {
            ADD_FAILURE() << "round " << round << ": " << other.what() << "\n" << json.toStdString();
        }
    }
}

TEST(JsonSerializer, PlainValuesAndWrappersAtTheRoot) {
    JsonSerializer serializer;
    EXPECT_EQ(serializer.ToJson(qint64(9007199254740993)), "9007199254740993");
    // Blanks around a root value are allowed, but a second value after it is not, as "1, 2" below
    // shows.
    EXPECT_EQ(serializer.FromJson<qint64>(" 9007199254740993 "), 9007199254740993);
    EXPECT_EQ(serializer.ToJson(QStringLiteral("x\"y")), R"("x\"y")");
    EXPECT_EQ(serializer.FromJson<QString>(R"("x\"y")"), "x\"y");
    EXPECT_EQ(serializer.FromJson<QList<QString>>(R"(["a","b"])"), (QList<QString>{"a", "b"}));
    EXPECT_EQ(serializer.FromJson<std::shared_ptr<Measure>>("null"), nullptr);
    EXPECT_EQ(serializer.ToJson(std::shared_ptr<Measure>()), "null");
    // JSON has no notation for infinity, so it is written as null.
    EXPECT_EQ(serializer.ToJson(std::numeric_limits<double>::infinity()), "null");
    EXPECT_THROW(serializer.FromJson<int>("1, 2"), JsonError);

    const auto measure = serializer.FromJson<std::shared_ptr<Measure>>(R"({"Value":1.5,"Unit":"l"})");
    ASSERT_NE(measure, nullptr);
    EXPECT_EQ(*measure, (Measure{1.5, "l"}));
    // The null element stays in the list as a null pointer, so two elements in the text give a
    // list of two.
    const auto list = serializer.FromJson<std::vector<std::shared_ptr<Measure>>>(R"([{"Unit":"g"},null])");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Unit, "g");
    EXPECT_EQ(list[1], nullptr);
}

TEST(JsonSerializer, TextSerializerRoleRoundTrips) {
    JsonSerializer serializer;
    // Calls go through the interface, so this covers the templates and the QString form that
    // callers see when they hold only an ITextSerializer.
    const toolkit::ITextSerializer& role = serializer;
    const auto article = std::make_shared<Article>(FullArticle());
    const QString text = role.Serialize(article);
    const auto back = role.Deserialize<std::shared_ptr<Article>>(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, *article);
    // Half of the text is an object without its end, and it must throw instead of returning a
    // partly filled record.
    EXPECT_THROW(role.Deserialize<std::shared_ptr<Article>>(text.left(text.size() / 2)), JsonError);
}

TEST(JsonSerializer, PropertyConverterNamedByTheRecord) {
    JsonSerializer serializer;
    const Reading reading = serializer.FromJson<Reading>(R"({"Value":"12,5","Plain":2})");
    EXPECT_EQ(reading.Value, 12.5);
    EXPECT_EQ(serializer.FromJson<Reading>(R"({"Value":12})").Value, 12.0);
    // Written through the serializer unchanged: a number, not a text.
    EXPECT_EQ(serializer.ToJson(Reading{3.25, 1}), R"({"Value":3.25,"Plain":1})");
    // Only the property that names it gets the converter.
    try {
        serializer.FromJson<Reading>(R"({"Plain":"1,5"})");
        ADD_FAILURE() << "no error";
    } catch (const JsonError& error) {
        EXPECT_EQ(error.Path(), "Plain");
    }
    // The converter's own failures come back with the path.
    for (const char* json : {R"({"Value":true})", R"({"Value":"twelve"})"}) {
        try {
            serializer.FromJson<Reading>(json);
            ADD_FAILURE() << "no error for " << json;
        } catch (const JsonError& error) {
            EXPECT_EQ(error.Path(), "Value") << json;
        }
    }
}

TEST(JsonSerializer, ConvertersPerTypeAndPerProperty) {
    JsonSerializer serializer;
    serializer.AddConverter(std::make_shared<MeasureTextConverter>());
    // Attached to Amount of Money alone, unlike the converter above, which takes every Measure
    // wherever it occurs.
    serializer.AddPropertyConverter<Money>("Amount", std::make_shared<CommaNumberConverter>());

    Article article;
    article.UnitQuantity = std::make_shared<Measure>(Measure{2, "kg"});
    article.PriceList = {Money{1.5, 3, true}};
    const QByteArray json = serializer.ToJson(article);
    // The property is a shared pointer to a Measure, while the converter applies to Measure
    // itself, so the serializer has to look through the pointer before choosing a converter.
    EXPECT_TRUE(json.contains(R"("UnitQuantity":"2 kg")")) << json.toStdString();

    const Article back = serializer.FromJson<Article>(R"({"UnitQuantity":"3 l","PriceList":[{"Amount":"0,75"}]})");
    ASSERT_NE(back.UnitQuantity, nullptr);
    EXPECT_EQ(*back.UnitQuantity, (Measure{3, "l"}));
    EXPECT_EQ(back.PriceList.at(0).Amount, 0.75);

    try {
        // "3" has no unit, so the converter throws. The path must still lead through the list and
        // the nested record to the property.
        serializer.FromJson<Article>(R"({"Variants":[{"UnitQuantity":"3"}]})");
        ADD_FAILURE() << "no error";
    } catch (const JsonError& error) {
        EXPECT_EQ(error.Path(), "Variants[0].UnitQuantity");
    }
    // Plans are fixed once used.
    EXPECT_THROW(serializer.AddConverter(std::make_shared<MeasureTextConverter>()), std::logic_error);
}

TEST(JsonSerializer, ConverterHandingBackToTheSerializerKeepsThePath) {
    JsonSerializer serializer;
    serializer.AddConverter(std::make_shared<WrappedMeasureConverter>());
    Article article;
    article.UnitQuantity = std::make_shared<Measure>(Measure{1.5, "kg"});
    const QByteArray json = serializer.ToJson(article);
    EXPECT_TRUE(json.contains(R"("UnitQuantity":{"wrapped":)")) << json.toStdString();
    EXPECT_EQ(*serializer.FromJson<Article>(json).UnitQuantity, (Measure{1.5, "kg"}));
    try {
        serializer.FromJson<Article>(R"({"UnitQuantity":{"wrapped":{"Value":"x"}}})");
        ADD_FAILURE() << "no error";
    } catch (const JsonError& error) {
        // The key "wrapped" is missing from the path because the converter looked it up itself;
        // the serializer saw only the property and then the inner object it was handed.
        EXPECT_EQ(error.Path(), "UnitQuantity.Value");
    }
}

TEST(JsonSerializer, UndeclaredWrapperTypesAreNamed) {
    JsonSerializer serializer;
    try {
        // The object has no keys, so the failure comes from the record's type and not from the
        // text. Writing the same type must fail too, as the last check shows.
        serializer.FromJson<HoldsUnknown>("{}");
        ADD_FAILURE() << "no error";
    } catch (const JsonError& error) {
        EXPECT_TRUE(error.Reason().contains("HoldsUnknown.Inner")) << error.what();
        EXPECT_TRUE(error.Reason().contains("TOOLKIT_JSON_RECORD")) << error.what();
    }
    // The failed plan leaves the serializer usable.
    EXPECT_EQ(serializer.FromJson<Measure>(R"({"Unit":"g"})").Unit, "g");
    EXPECT_THROW(serializer.ToJson(HoldsUnknown{}), JsonError);
}

TEST(JsonSerializer, OneSerializerServesSeveralThreads) {
    JsonSerializer serializer;
    Page page;
    page.Items = {FullArticle(), FullArticle()};
    const QByteArray json = serializer.ToJson(page);
    // Eight counters start at zero, and each parallel call adds only to its own, so they need no
    // lock. A round trip that compares equal adds 1, which makes 20 the full score.
    QList<int> runs(8);
    // The serializer has only written so far, so its first reads of a Page happen inside these
    // parallel calls. blockingMap returns when all of them are done, so the counters can then be
    // read.
    QtConcurrent::blockingMap(runs, [&](int& equal) {
        for (int i = 0; i < 20; ++i) equal += serializer.FromJson<Page>(serializer.ToJson(page)) == page;
    });
    for (int equal : runs) EXPECT_EQ(equal, 20);
}

}  // namespace
