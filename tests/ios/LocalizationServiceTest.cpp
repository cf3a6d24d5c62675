#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>
#include <QVariant>
#include <thread>

#include "app/shell/StringResources.h"
#include "ios/IosLocalizationService.h"
#include "toolkit/text/Culture.h"

namespace {

using brevinkart::AppLog;
using brevinkart::CultureStateService;
using brevinkart::StringResources;
using brevinkart::TextValue;
using brevinkart::ios::IosLocalizationService;

// Settings kept in memory, as the settings store keeps them: values by key.
class MemorySettings : public brevinkart::SettingsStore {
public:
    QMap<QString, QVariant> Values;

    void SetStoredValue(const QString& key, const QVariant& value) override { Values.insert(key, value); }
    // As the database's store does, a value that does not read as the type asked for fails.
    QVariant GetStoredValue(const QString& key, QMetaType type) override {
        const QVariant value = Values.value(key);
        if (value.isValid() && value.metaType() != type)
            throw brevinkart::StoredValueError(key, QString::fromLatin1(type.name()), QStringLiteral("another type"));
        return value;
    }
    bool Exists(const QString& key) override { return Values.contains(key); }
    void RemoveValue(const QString& key) override { Values.remove(key); }
};

// The app's log lines, caught from the Qt log.
QStringList* caughtLines = nullptr;
void CatchLine(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (caughtLines && QLatin1String(context.category) == QLatin1String("brevinkart.app.log"))
        caughtLines->append(message);
}

// Each test starts from the pinned US English and puts it back, string table included.
class LocalizationServiceTest : public ::testing::Test {
protected:
    LocalizationServiceTest() {
        caughtLines = &logLines;
        previousHandler = qInstallMessageHandler(CatchLine);
    }
    ~LocalizationServiceTest() override {
        qInstallMessageHandler(previousHandler);
        caughtLines = nullptr;
        toolkit::SetCurrentUiCulture(savedCulture);
        StringResources::SetCulture(savedTable);
    }

    IosLocalizationService Service(QString identifier, QStringList preferred = {}) {
        return IosLocalizationService(settings, cultureState, std::make_shared<AppLog>(),
                                      {[identifier] { return identifier; }, [preferred] { return preferred; }});
    }

    QLocale savedCulture = QLocale();
    std::optional<QLocale> savedTable = StringResources::Culture();
    QtMessageHandler previousHandler = nullptr;
    QStringList logLines;
    std::shared_ptr<MemorySettings> settings = std::make_shared<MemorySettings>();
    std::shared_ptr<CultureStateService> cultureState = std::make_shared<CultureStateService>();
};

TEST_F(LocalizationServiceTest, TheDeviceLocaleIsLookedUpByItsRegion) {
    const struct {
        QString identifier;
        QStringList preferred;
        QString culture;
        bool fallback;
    } cases[] = {
        {"sv_SE", {}, "sv-SE", false},
        {"en_FI", {}, "fi-FI", false},             // region only: the language part does not count
        {"", {"nb_NO", "en_GB"}, "nb-NO", false},  // no identifier: the first preferred language
        {"en_US", {}, "en-GB", true},
        {"da", {}, "en-GB", true},  // no region at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier.toStdString());
        cultureState = std::make_shared<CultureStateService>();
        logLines.clear();
        auto service = Service(c.identifier, c.preferred);
        const QLocale applied = service.ApplyDeviceCulture();

        EXPECT_EQ(toolkit::CultureName(applied), c.culture);
        EXPECT_EQ(toolkit::CultureName(QLocale()), c.culture) << "the default for every thread";
        EXPECT_EQ(toolkit::CultureName(service.CurrentCulture()), c.culture);
        ASSERT_TRUE(StringResources::Culture().has_value());
        EXPECT_EQ(toolkit::CultureName(*StringResources::Culture()), c.culture);
        EXPECT_EQ(toolkit::CultureName(cultureState->Culture()), c.culture);
        EXPECT_EQ(cultureState->IsFallbackUsed(), c.fallback);
        const QString key = c.identifier.section(QLatin1Char('_'), -1);
        EXPECT_EQ(logLines, c.fallback ? QStringList{"[Localisation] " + key} : QStringList{});
        EXPECT_FALSE(settings->Exists(IosLocalizationService::LanguageSettingKey))
            << "the device's culture is not stored";
    }
}

TEST_F(LocalizationServiceTest, TheChosenLanguageIsStoredAndWinsOverTheDevice) {
    auto service = Service("da_DK");
    EXPECT_TRUE(service.ChangeLanguage(TextValue("sv-SE")));
    EXPECT_EQ(settings->GetValue(IosLocalizationService::LanguageSettingKey, TextValue()).Value, "sv-SE");
    EXPECT_EQ(toolkit::CultureName(service.CurrentCulture()), "sv-SE");
    EXPECT_EQ(StringResources::ScanCancelButtonText(), "Avbryt") << "the string table follows";
    EXPECT_EQ(QLocale().toString(1.5), "1,5");

    QString seenByThread;
    std::thread([&] { seenByThread = toolkit::CultureName(QLocale()); }).join();
    EXPECT_EQ(seenByThread, "sv-SE");

    // The next start: the device says Danish, the stored choice says Swedish.
    toolkit::SetCurrentUiCulture(QLocale(QStringLiteral("en_US")));
    auto restarted = Service("da_DK");
    EXPECT_EQ(toolkit::CultureName(restarted.ApplyDeviceCulture()), "sv-SE");
    EXPECT_FALSE(cultureState->IsFallbackUsed());
}

// A stored language that is no culture (written before names were checked, or damaged) would fail
// every page; the device's culture takes its place, in the store too, and the log says so.
TEST_F(LocalizationServiceTest, AStoredLanguageThatIsNoCultureGivesWayToTheDevices) {
    const struct {
        QVariant stored;
        QString device;
        QString culture;
    } cases[] = {
        {QVariant::fromValue(TextValue("Swedish")), "sv_SE", "sv-SE"},
        {QVariant::fromValue(TextValue("xx-QQ")), "da_DK", "da-DK"},
        {QVariant::fromValue(TextValue("")), "fi_FI", "fi-FI"},
        {QVariant::fromValue(TextValue("sv-XX")), "en_US", "en-GB"},
        {QVariant(QStringLiteral("{not a value")), "nb_NO", "nb-NO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.culture.toStdString());
        settings->Values.insert(IosLocalizationService::LanguageSettingKey, c.stored);
        logLines.clear();
        auto service = Service(c.device);
        EXPECT_EQ(toolkit::CultureName(service.ApplyDeviceCulture()), c.culture);
        EXPECT_EQ(toolkit::CultureName(*StringResources::Culture()), c.culture);
        EXPECT_EQ(settings->GetValue(IosLocalizationService::LanguageSettingKey, TextValue()).Value, c.culture)
            << "replaced by the culture in use";
        EXPECT_TRUE(logLines.contains(QStringLiteral("[Localisation] stored language is no culture")))
            << logLines.join('\n').toStdString();

        // The next start reads the replacement as it is.
        logLines.clear();
        EXPECT_EQ(toolkit::CultureName(Service("en_US").ApplyDeviceCulture()), c.culture);
        EXPECT_TRUE(logLines.isEmpty());
    }
}

// The culture in force is the app's region: the loyalty card's menu entry, the region's texts and
// the distance unit follow it, at the start and after a choice.
TEST_F(LocalizationServiceTest, TheCultureAppliedIsTheAppsRegion) {
    auto location = std::make_shared<brevinkart::LocationService>();
    IosLocalizationService service(settings, cultureState, std::make_shared<AppLog>(),
                                   {[] { return QStringLiteral("sv_SE"); }, [] { return QStringList(); }}, location);
    service.ApplyDeviceCulture();
    ASSERT_TRUE(location->Region().has_value());
    EXPECT_EQ(toolkit::CultureName(*location->Region()), "sv-SE");
    EXPECT_TRUE(location->HasOptionalAreaA()) << "Sweden offers the loyalty card";
    service.ChangeLanguage(TextValue("da-DK"));
    EXPECT_EQ(toolkit::CultureName(*location->Region()), "da-DK");
    EXPECT_FALSE(location->HasOptionalAreaA());
}

TEST_F(LocalizationServiceTest, AnUnknownCultureIsRefusedAndNothingIsStored) {
    auto service = Service("sv_SE");
    service.ApplyDeviceCulture();
    for (const QString& name : {QStringLiteral("xx-QQ"), QStringLiteral("Swedish"), QStringLiteral("sv-XX")}) {
        EXPECT_THROW(service.ChangeLanguage(TextValue(name)), std::invalid_argument) << name.toStdString();
        EXPECT_FALSE(settings->Exists(IosLocalizationService::LanguageSettingKey));
        EXPECT_EQ(toolkit::CultureName(service.CurrentCulture()), "sv-SE") << "the culture stays";
    }
}

}  // namespace
