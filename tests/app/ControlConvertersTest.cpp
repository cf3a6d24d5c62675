/*
 * Covers the conversions between stored values and what the screens show: opening hours by store
 * id, text converters and their script wrapper, localized texts, an icon that depends on content,
 * and picture addresses. The opening hours tests share a stub store list and a fake clock, so a
 * test picks the day by setting the clock and the hours by editing the store, and the next Convert
 * call must reflect both. The converters answer null with a result of their own, but refuse a
 * value of the wrong type with invalid_argument.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QJSEngine>
#include <QLocale>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/controls/Converters.h"
#include "app/controls/InfoIconModel.h"
#include "app/controls/LocalizedText.h"
#include "app/controls/PictureSource.h"
#include "app/controls/QmlConverter.h"
#include "app/pages/CategoryImageSource.h"
#include "app/shell/IconFiles.h"
#include "app/shell/OpeningHoursService.h"
#include "app/shell/StringResources.h"
#include "core/services/ApiSettings.h"
#include "core/services/LocationService.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/FakeClock.h"

using namespace brevinkart;
using namespace brevinkart::controls;

namespace {

// Stores as the store list service holds them; only look-ups by id matter here.
class StoreListStub : public IStoreListService {
public:
    // Open to the tests, which edit the hours of a store after the converter has been built. The
    // opening hours service holds this same stub, so an edit takes effect at the next call.
    QList<std::shared_ptr<Store>> stores;

    std::optional<QList<std::shared_ptr<Store>>> Stores() const override { return stores; }
    std::shared_ptr<Store> FindById(int id) const override {
        for (const auto& store : stores)
            if (store->Id == id) return store;
        // An unknown id gives null, which the converter has to turn into the empty text.
        return nullptr;
    }
    GeoCoordinate MapPosition() const override { return {}; }
    void SetMapPosition(const GeoCoordinate&) override {}
    GeoCoordinate GetMapPosition() const override { return {}; }
    void ClearCache() override {}
    QCoro::Task<void> LoadAsync(bool) override { co_return; }
    QCoro::Task<void> LoadAsync(QString, bool) override { co_return; }
    bool SaveCache() override { return true; }
};

// Store 7 opens 08:00-20:00 every day but Sunday; 2026-12-24 is a Thursday, 12-27 a Sunday.
class LookupTextConverterTest : public testsupport::EnglishTexts {
protected:
    LookupTextConverterTest() {
        auto store = std::make_shared<Store>();
        store->Id = 7;
        // Day 7 is Sunday and the list index is the day minus one, so WeeklyHours[3] is Thursday.
        // Sunday keeps its hours text and is only marked as closed, so the flag has to win over
        // the hours.
        for (int day = 1; day <= 7; ++day) {
            auto weekly = std::make_shared<WeeklyOpeningHours>();
            weekly->Hours = QStringLiteral("08:00-20:00");
            weekly->IsClosed = day == 7;
            store->WeeklyHours.append(weekly);
        }
        stores->stores.append(store);
        clock->Set(QDateTime(QDate(2026, 12, 24), QTime(10, 0)));
    }

    // The stub and the clock must stay declared before the converter, whose initializer passes
    // them on; in another order it would read them before they are built.
    std::shared_ptr<StoreListStub> stores = std::make_shared<StoreListStub>();
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    LookupTextConverter converter{
        std::make_shared<OpeningHoursService>(stores, std::make_shared<LocationService>(), clock)};
};

TEST_F(LookupTextConverterTest, TodaysHoursOfAKnownStore) {
    // The hours are stored with a hyphen and shown with an en dash, U+2013.
    EXPECT_EQ(converter.Convert(QVariant(7)), StringResources::TodayText() + QStringLiteral(" 08:00\u201320:00"));
    EXPECT_EQ(converter.Convert(QVariant(7.0)), converter.Convert(QVariant(7))) << "a number from QML";
    // Only the clock moves, from Thursday to Sunday, and the same converter must now say closed. A
    // text remembered by store id would fail here.
    clock->Set(QDateTime(QDate(2026, 12, 27), QTime(10, 0)));
    EXPECT_EQ(converter.Convert(QVariant(7)), StringResources::TodayText() + QStringLiteral(" closed"));
}

// The state after "Today" reads as one phrase in either language, never "Idag Stängt".
TEST_F(LookupTextConverterTest, TheStateReadsOnFromToday) {
    StringResources::SetCulture(QLocale(QStringLiteral("sv_SE")));  // put back by the fixture
    EXPECT_EQ(converter.Convert(QVariant(7)), QStringLiteral("Idag 08:00\u201320:00"));
    clock->Set(QDateTime(QDate(2026, 12, 27), QTime(10, 0)));
    EXPECT_EQ(converter.Convert(QVariant(7)), QStringLiteral("Idag stängt"));
    stores->stores.first()->WeeklyHours[3]->Hours = QStringLiteral("00:00-24:00");  // Thursday
    // Only the Thursday hours were changed, so the clock has to go back to that day for them to
    // show.
    clock->Set(QDateTime(QDate(2026, 12, 24), QTime(10, 0)));
    EXPECT_EQ(converter.Convert(QVariant(7)), QStringLiteral("Idag öppet dygnet runt"));
}

// A store open round the clock closes at 24:00, the same clock time as its 00:00 opening: it
// reads as open all day, and a closing at midnight never reads as the day's start.
TEST_F(LookupTextConverterTest, MidnightClosingReadsAsTheEndOfTheDay) {
    const struct {
        const char* hours;
        QString shown;
    } cases[] = {
        {"00:00-24:00", QStringLiteral("open 24 hours")},
        {"08:00-24:00", QStringLiteral("08:00\u201324:00")},
        {"00:00-20:00", QStringLiteral("00:00\u201320:00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        // The fixture has set the clock to a Thursday and this test never moves it, so changing
        // this one day is enough.
        stores->stores.first()->WeeklyHours[3]->Hours = QString::fromLatin1(c.hours);  // Thursday
        EXPECT_EQ(converter.Convert(QVariant(7)), StringResources::TodayText() + QLatin1Char(' ') + c.shown);
    }
}

TEST_F(LookupTextConverterTest, UnknownAndNullStoresGiveTheEmptyText) {
    // The store finder binds the nearest store's number before one is known.
    for (const QVariant& value : {QVariant(99), QVariant(), QVariant::fromValue(nullptr)}) {
        const QString text = converter.Convert(value);
        EXPECT_TRUE(text.isEmpty()) << value.typeName();
    }
}

TEST_F(LookupTextConverterTest, ANonNumberIsAnErrorNamingTheConverter) {
    // The text "7" is not parsed and 7.5 is not rounded. A double is accepted only if it is a
    // whole number, as 7.0 is above.
    for (const QVariant& value : {QVariant(QStringLiteral("7")), QVariant(7.5)}) {
        try {
            converter.Convert(value);
            // Reached only if Convert did not throw, since the test would otherwise pass in
            // silence.
            ADD_FAILURE() << "accepted " << value.typeName();
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("LookupTextConverter"), std::string::npos);
        }
    }
}

// The optional results keep null apart from a text: no value in gives no value out.
// NotEmptyToBoolConverter has only two answers, so null and the empty text are both false.
TEST(TextConverters, NullStaysNullAndTextsConvert) {
    const QVariant none;
    const QVariant empty(QStringLiteral(""));
    EXPECT_FALSE(NotEmptyToBoolConverter().Convert(none));
    EXPECT_FALSE(NotEmptyToBoolConverter().Convert(QVariant::fromValue(nullptr)));
    EXPECT_FALSE(NotEmptyToBoolConverter().Convert(empty));
    EXPECT_TRUE(NotEmptyToBoolConverter().Convert(QVariant(QStringLiteral("x"))));

    EXPECT_EQ(PlaceholderTextConverter().Convert(none), std::nullopt);
    // The placeholder is swapped for the status text of the app, while any other text, such as "In
    // stock", passes through unchanged.
    EXPECT_EQ(
        PlaceholderTextConverter().Convert(QVariant(QString::fromLatin1(PlaceholderTextConverter::kPlaceholderText))),
        StringResources::StatusText0());
    EXPECT_EQ(PlaceholderTextConverter().Convert(QVariant(QStringLiteral("In stock"))), QStringLiteral("In stock"));

    EXPECT_EQ(TextReplaceConverter().Convert(none), std::nullopt);
    // The input holds a backslash followed by the letter n, twice. Each pair becomes one line
    // break, so seven characters turn into five.
    EXPECT_EQ(TextReplaceConverter().Convert(QVariant(QStringLiteral("a\\nb\\nc"))), QStringLiteral("a\nb\nc"));
}

TEST(TextConverters, ANonTextIsAnErrorNamingTheConverter) {
    const QVariant number(3);
    // Takes the conversion as a callable so that it runs, and throws, inside this try block. The
    // parameter is auto because each lambda passed in has a type of its own.
    auto expectNamed = [](auto convert, const char* name) {
        try {
            convert();
            ADD_FAILURE() << name << " accepted a number";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    };
    expectNamed([&] { NotEmptyToBoolConverter().Convert(number); }, "NotEmptyToBoolConverter");
    expectNamed([&] { PlaceholderTextConverter().Convert(number); }, "PlaceholderTextConverter");
    expectNamed([&] { TextReplaceConverter().Convert(number); }, "TextReplaceConverter");
}

// Qt does not support C++ exceptions passing through its script engine, so the wrapper has to
// catch them and raise a script error that keeps the message.
TEST(QmlConverterCalls, AConverterErrorBecomesAScriptErrorWithItsMessage) {
    QJSEngine engine;
    auto* converter = QmlConverter::NotEmptyToBool();
    engine.globalObject().setProperty(QStringLiteral("converter"), engine.newQObject(converter));
    EXPECT_TRUE(engine.evaluate(QStringLiteral("converter.convert('x')")).toBool());
    EXPECT_FALSE(engine.evaluate(QStringLiteral("converter.convert(null)")).toBool());
    const QJSValue failed = engine.evaluate(QStringLiteral("converter.convert(12)"));
    // The engine does not throw on a script error but returns it as a value, so the result has to
    // be asked whether it is one.
    ASSERT_TRUE(failed.isError());
    EXPECT_TRUE(failed.toString().contains(QStringLiteral("NotEmptyToBoolConverter")));
    // The way back does no type check: 12 is returned as it is, although convert has just refused
    // it.
    EXPECT_EQ(engine.evaluate(QStringLiteral("converter.convertBack(12)")).toInt(), 12);
}

class LocalizedTextTest : public ::testing::Test {
protected:
    std::shared_ptr<LocationService> location = std::make_shared<LocationService>();
};

// With no key the extension returns nullopt and the singleton a QVariant of nullptr. QML sees the
// latter as null, whereas an invalid QVariant would arrive as undefined.
TEST_F(LocalizedTextTest, NoKeyGivesNoneNotTheEmptyText) {
    LocalizedTextExtension extension(location);
    EXPECT_EQ(extension.ProvideValue(), std::nullopt);
    LocalizedTextSingleton singleton(location);
    EXPECT_EQ(singleton.text(QVariant()).metaType(), QMetaType::fromType<std::nullptr_t>());
    EXPECT_EQ(singleton.text(QVariant::fromValue(nullptr)).metaType(), QMetaType::fromType<std::nullptr_t>());
}

TEST_F(LocalizedTextTest, AKeyIsLookedUpInTheCurrentRegion) {
    LocalizedTextExtension extension(location);
    extension.Text = QStringLiteral("ClosedText");
    location->SetRegion(QLocale(QStringLiteral("en-GB")));
    EXPECT_EQ(extension.ProvideValue(), QStringLiteral("Closed"));
    // Looked up anew: a region chosen later applies at once.
    location->SetRegion(QLocale(QStringLiteral("sv-SE")));
    EXPECT_EQ(extension.ProvideValue(), QStringLiteral("St\u00e4ngt"));
    // The singleton is given the same location object, so it answers in the language of the region
    // set last.
    EXPECT_EQ(LocalizedTextSingleton(location).text(QStringLiteral("ClosedText")).toString(),
              QStringLiteral("St\u00e4ngt"));
}

// The icon follows from the content alone and has no setter in use here: it is null at first, set
// with a text, and null again once the content is an invalid QVariant.
TEST(InfoIconModelTest, TheIconShowsWhileThereIsContent) {
    InfoIconModel model;
    EXPECT_TRUE(model.Icon().isNull());
    model.SetContent(QStringLiteral("Delivered in two days"));
    EXPECT_EQ(model.Icon(), IconFiles::InfoIcon);
    model.SetContent(QVariant());
    EXPECT_TRUE(model.Icon().isNull());
}

}  // namespace

namespace category_pictures {

using brevinkart::CategoryImageSource;

// A category's picture: the app's own by file name, the service's by a name under its images, a
// web address through the cache; a name that would leave the service's images is no picture.
TEST(CategoryImageSource, FindsEachPictureWhereItLives) {
    // Names below the images of the service are joined to this base address, so
    // categories/1000.svg is expected as the base followed by that name.
    const QString service = brevinkart::ApiSettings::ImageBaseAddress();
    // An empty address stands for no picture. That is expected for the empty text and also for a
    // step up with two dots, a leading slash, a query after the name and a file address. The name
    // categories/1000.svg is accepted, but the same name followed by ?x=1 is not.
    const struct {
        QString text;
        QUrl expected;
    } cases[] = {
        {QString(), QUrl()},
        {QStringLiteral("share.svg"), brevinkart::IconFiles::Url(QStringLiteral("share.svg"))},
        {QStringLiteral("categories/1000.svg"),
         brevinkart::controls::PictureSource::Of(service + QStringLiteral("categories/1000.svg"))},
        {QStringLiteral("http://127.0.0.1:1/a.png"),
         brevinkart::controls::PictureSource::Of(QStringLiteral("http://127.0.0.1:1/a.png"))},
        {QStringLiteral("../documents/1.pdf"), QUrl()},
        {QStringLiteral("/etc/passwd"), QUrl()},
        {QStringLiteral("categories/1000.svg?x=1"), QUrl()},
        {QStringLiteral("file:///etc/passwd"), QUrl()},
    };
    for (const auto& c : cases) EXPECT_EQ(CategoryImageSource::Of(c.text), c.expected) << c.text.toStdString();
}

}  // namespace category_pictures
