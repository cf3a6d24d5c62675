#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QLocale>
#include <QQuickStyle>
#include <cstdlib>
#include <ctime>

// Every test program runs with a GUI application on the offscreen platform,
// so event loops, timers, networking and Qt Quick all work without a display.
// It runs in UTC with the US English locale whatever the machine's settings
// (the child processes it starts inherit them), so dates, times and numbers
// come out the same everywhere.
int main(int argc, char** argv) {
    setenv("TZ", "UTC", 1);
    tzset();
    setenv("LC_ALL", "C.UTF-8", 1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
