#pragma once

#include <gtest/gtest.h>

#include <QLocale>
#include <optional>

#include "app/shell/StringResources.h"

namespace testsupport {

// A fixture that reads the string table in British English and puts back
// whatever culture was set before.
class EnglishTexts : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = brevinkart::StringResources::Culture();
        brevinkart::StringResources::SetCulture(QLocale(QStringLiteral("en_GB")));
    }
    void TearDown() override { brevinkart::StringResources::SetCulture(saved_); }

private:
    std::optional<QLocale> saved_;
};

}  // namespace testsupport
