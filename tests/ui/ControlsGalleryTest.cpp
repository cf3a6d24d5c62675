/*
 * Loads one gallery page holding the control library and checks it by its pictures, its properties
 * and its signals. The fixture sets up settings, services and application resources before it
 * loads the page, since the controls are drawn from them. Tests then find controls by object name
 * and work them through Qt's property and method calls. One warning log spans the whole fixture,
 * so a warning printed while loading counts as much as one from a later step.
 */
#include <gtest/gtest.h>

#include <QQmlProperty>
#include <QSignalSpy>
#include <QStringList>
#include <memory>

#include "app/controls/ApplicationResources.h"
#include "app/controls/WrapPanelView.h"
#include "core/entities/FlagValue.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/ListServiceC.h"
#include "core/services/SettingsRecord.h"
#include "core/services/TextMeasurer.h"
#include "ios/IosTextWidthMeasurer.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "tests/support/WarningLog.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/ui/Application.h"

using namespace brevinkart;

namespace {

// The controls library on the application's real resources, drawn offscreen; each section of
// the gallery is written to <build>/screenshots/controls-*.png for review.
class ControlsGallery : public ::testing::Test {
protected:
    ControlsGallery() {
        auto settings = std::make_shared<DataRepositoryA<SettingsRecord>>(
            std::make_shared<toolkit::sqlite::LockedConnection>(folder.FilePath(QStringLiteral("app.db"))),
            std::make_shared<toolkit::JsonSerializer>());
        // The member price display: prices at 80 %.
        settings->SetValue(QLatin1String(ListServiceC::kFlagKey), FlagValue(false));
        services.Register<SettingsStore>(settings);
        services.Register<TextMeasurer>(std::make_shared<ios::IosTextWidthMeasurer>());
        // Fixes the region, so that what depends on it does not vary with the machine running the
        // test.
        services.Location->SetRegion(QLocale(QStringLiteral("en-GB")));
        controls::FillApplicationResources(application.Resources());
        gallery = harness.Load(
            QUrl::fromLocalFile(QStringLiteral(BREVINKART_SOURCE_DIR "/tests/ui/fixtures/ControlsGallery.qml")));
    }

    // A missing control is reported with its name but does not stop the test, so callers assert on
    // the pointer before using it.
    template <typename T = QQuickItem>
    T* Find(const char* name) {
        auto* found = gallery->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Declared first, so it is constructed before the members and the loading that might print,
    // and destroyed after them.
    testsupport::WarningLog log;
    testsupport::TempFolder folder;
    testsupport::ViewModelServices services;
    toolkit::ui::Application application;
    testsupport::QmlHarness harness;
    QQuickItem* gallery = nullptr;
};

TEST_F(ControlsGallery, EverySectionDrawsWithoutAWarning) {
    const QStringList sections{QStringLiteral("controls-label-styles-a"), QStringLiteral("controls-label-styles-b"),
                               QStringLiteral("controls-panels-buttons"),
                               QStringLiteral("controls-stars-wrap-search-lists")};
    // The index selects the section in the fixture and the file name alike, so the list must keep
    // the fixture's section order.
    for (int section = 0; section < sections.size(); ++section) {
        gallery->setProperty("section", section);
        const QImage image = harness.GrabToPng(sections[section]);
        EXPECT_FALSE(testsupport::QmlHarness::IsBlank(image)) << sections[section].toStdString();
    }
    auto* chips = Find<controls::WrapPanelView>("Chips");
    ASSERT_NE(chips, nullptr);
    EXPECT_EQ(chips->Items()->Count(), 8);
    EXPECT_GE(chips->RowCount(), 2) << "eight chips do not fit one row of a phone";
    EXPECT_TRUE(log.Warnings().isEmpty()) << log.Text().toStdString();
}

TEST_F(ControlsGallery, NumberButtonWritesItsValueBackToItsSource) {
    QQuickItem* button = Find("Quantity");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("integerValue").toInt(), 3) << "read from the source";
    // Both directions are tried: 7 goes from button to source, then 9 from source to button. Had
    // the write of 7 replaced the button's binding, the button would still read 7 at the end.
    button->setProperty("integerValue", 7);
    EXPECT_EQ(gallery->property("chosenQuantity").toInt(), 7);
    gallery->setProperty("chosenQuantity", 9);
    EXPECT_EQ(button->property("integerValue").toInt(), 9);
    EXPECT_TRUE(log.Warnings().isEmpty()) << log.Text().toStdString();
}

TEST_F(ControlsGallery, RaiseSearchRequestedDeliversTheExactText) {
    QQuickItem* entry = Find("SearchEntry");
    ASSERT_NE(entry, nullptr);
    // Nobody listens yet: nothing happens.
    ASSERT_TRUE(QMetaObject::invokeMethod(entry, "raiseSearchRequested", Q_ARG(QString, QStringLiteral("x"))));
    // The spy starts after the first call, so the single request it counts is the second one. The
    // signal is named by string because the entry is held as a plain item, whose C++ type has no
    // such member.
    QSignalSpy requests(entry, SIGNAL(searchRequested(QString)));
    // Two leading spaces and one trailing space would be lost if the text were trimmed on its way.
    const QString text = QStringLiteral("  Drill 18 V ");
    ASSERT_TRUE(QMetaObject::invokeMethod(entry, "raiseSearchRequested", Q_ARG(QString, text)));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0][0].toString(), text);
    EXPECT_NE(entry->property("text").toString(), text) << "the entry's own text is not what was reported";
}

}  // namespace
