#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/shell/LocalizationService.h"

namespace testsupport {

// A localisation service that changes nothing outside itself. ApplyDeviceCulture makes
// `DeviceCulture` current and answers it; ChangeLanguage records the value, makes the named
// culture current and answers `ChangeLanguageResult`. `Journal` names every call in order; point several fakes at one
// journal to see the order across them.
class FakeLocalizationService : public brevinkart::LocalizationService {
public:
    QLocale DeviceCulture{QStringLiteral("en_GB")};
    QLocale Current{QStringLiteral("en_GB")};
    bool ChangeLanguageResult = true;
    QList<brevinkart::TextValue> Languages;
    std::shared_ptr<QStringList> Journal = std::make_shared<QStringList>();

    QLocale ApplyDeviceCulture() override {
        Journal->append(QStringLiteral("ApplyDeviceCulture"));
        Current = DeviceCulture;
        return Current;
    }
    bool ChangeLanguage(const brevinkart::TextValue& language) override {
        Journal->append(QStringLiteral("ChangeLanguage ") + language.Value);
        Languages.append(language);
        Current = QLocale(language.Value);
        return ChangeLanguageResult;
    }
    QLocale CurrentCulture() const override { return Current; }
};

}  // namespace testsupport
