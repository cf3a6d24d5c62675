/*
 * Spreads the legs of one test over processes: the first runs here, and for a later one the test
 * program is started again with a filter for the same test and with the leg's number, the home
 * folder and the service address in its environment. In that child the leg counter passes over the
 * other legs until it meets the number given. With three legs the parent runs leg 0, starts a
 * child for leg 1 and then another for leg 2. A failed leg sets a flag that makes the remaining
 * ones return at once.
 */
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTest>

#include "ios/ApplicationIdentity.h"
#include "ios/IosContainerSetup.h"
#include "tests/support/SampleServiceProcess.h"
#include "tests/support/TempFolder.h"

namespace journeys {

namespace {

const char* const kLegVariable = "BREVINKART_JOURNEY_LEG";
const char* const kHomeVariable = "BREVINKART_JOURNEY_HOME";
const char* const kServiceVariable = "BREVINKART_JOURNEY_SERVICE";

// The customer's own folders, all in the journey's home: the app finds its places through them.
void PointFoldersAt(const QString& home) {
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
}

QString NotesFile(const QString& home) { return home + QStringLiteral("/journey-notes.ini"); }

}  // namespace

Journey::Journey() {
    // The leg variable alone tells a child from the parent. A child leaves both owning pointers
    // empty, so the service process and the temporary folder stay the parent's.
    if (qEnvironmentVariableIsSet(kLegVariable)) {
        legToRun_ = qEnvironmentVariableIntValue(kLegVariable);
        home_ = qEnvironmentVariable(kHomeVariable);
        service_ = QUrl(qEnvironmentVariable(kServiceVariable));
    } else {
        serviceProcess_ = std::make_unique<testsupport::SampleServiceProcess>();
        homeFolder_ = std::make_unique<testsupport::TempFolder>();
        home_ = homeFolder_->Path();
        service_ = serviceProcess_->BaseUrl();
    }
    PointFoldersAt(home_);
    // The app's names decide its folders inside that home, for DatabasePath too.
    brevinkart::ios::ApplyApplicationIdentity();
}

// Defined here, where both owned types are complete: the header just declares them, and unique_ptr
// needs the full type to delete.
Journey::~Journey() = default;

void Journey::Leg(const std::function<void(JourneyApp&)>& leg, JourneyApp::Options options) {
    const int index = nextLeg_++;
    if (failed_) return;
    if (index == legToRun_) {
        options.Service = service_;
        {
            JourneyApp app(options);
            leg(app);
        }
        // Read after the block above has destroyed the app, because its destructor adds a failure
        // of its own for logged problems.
        failed_ = ::testing::Test::HasFailure();
        return;
    }
    // A later leg, from the process that ran the first: the app starts again in a new process.
    if (legToRun_ == 0 && index > 0) {
        RunInNewProcess(index);
        failed_ = ::testing::Test::HasFailure();
    }
}

void Journey::RunInNewProcess(int leg) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()));
    QProcess restart;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kLegVariable), QString::number(leg));
    environment.insert(QString::fromLatin1(kHomeVariable), home_);
    environment.insert(QString::fromLatin1(kServiceVariable), service_.toString());
    restart.setProcessEnvironment(environment);
    restart.setProcessChannelMode(QProcess::MergedChannels);
    restart.start(QCoreApplication::applicationFilePath(), {filter});
    // Waits with the event loop running, so the service's log keeps being read meanwhile.
    const bool finished = QTest::qWaitFor([&] { return restart.state() == QProcess::NotRunning; }, 600000);
    const QString output = QString::fromLocal8Bit(restart.readAll());
    if (!finished) {
        restart.kill();
        restart.waitForFinished();
    }
    // An exit code of 0 is not enough: a filter that matches no test can end with it too, so the
    // output must also name one passed test.
    const bool passed = finished && restart.exitStatus() == QProcess::NormalExit && restart.exitCode() == 0 &&
                        output.contains(QStringLiteral("[  PASSED  ] 1 test"));
    EXPECT_TRUE(passed) << "leg " << leg << " after a restart failed:\n" << output.toStdString();
}

void Journey::Keep(const QString& key, const QString& value) {
    // The settings object writes its file when it goes out of scope, so the value is on disk
    // before a child process reads it.
    QSettings notes(NotesFile(home_), QSettings::IniFormat);
    notes.setValue(key, value);
}

QString Journey::Kept(const QString& key) const {
    QSettings notes(NotesFile(home_), QSettings::IniFormat);
    return notes.value(key).toString();
}

QString Journey::DatabasePath() const { return brevinkart::ios::IosContainerSetup::DatabasePath({}); }

}  // namespace journeys
