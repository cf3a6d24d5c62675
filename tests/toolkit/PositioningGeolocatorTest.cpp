/*
 * Checks how a geolocator turns the behaviour of a Qt position source into a position or a
 * GeolocationException with a reason. The geolocator gets its source from a factory passed to its
 * constructor, so the tests can supply a scripted source or none. Requests are coroutine tasks
 * that RunSync drives to their end, and FailureReason turns an expected failure into a value that
 * can be compared. The last test uses whatever source the platform offers.
 */
#include <gtest/gtest.h>

#include <QGeoPositionInfoSource>
#include <QTimer>
#include <chrono>

#include "tests/support/RunSync.h"
#include "toolkit/device/GeolocationException.h"
#include "toolkit/device/PositioningGeolocator.h"

namespace {

using namespace std::chrono_literals;
using toolkit::GeolocationException;
using toolkit::PositioningGeolocator;
using Reason = GeolocationException::Reason;

// A position source that answers a request the way a test tells it to:
// with a position, with an error, or never.
class ScriptedSource : public QGeoPositionInfoSource {
public:
    enum class Answer { Position, AccessError, Silence };

    explicit ScriptedSource(Answer answer) : QGeoPositionInfoSource(nullptr), answer_(answer) {}

    void setUpdateInterval(int) override {}
    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return error_; }
    void startUpdates() override {}
    void stopUpdates() override {}

    // The answer is posted with a zero timer, so it arrives from the event loop after
    // requestUpdate has returned, as a real source's would. Passing this as the timer's context
    // drops the answer if the source is destroyed first.
    void requestUpdate(int) override {
        ++requests;
        QTimer::singleShot(0, this, [this] {
            if (answer_ == Answer::Position) {
                QGeoPositionInfo info(QGeoCoordinate(60.67385, 15.08993), QDateTime::currentDateTimeUtc());
                info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 25.0);
                Q_EMIT positionUpdated(info);
            } else if (answer_ == Answer::AccessError) {
                // The error is stored before the signal goes out, so a handler that calls error()
                // already sees it, and it stays set for later queries.
                error_ = AccessError;
                Q_EMIT errorOccurred(AccessError);
            }
        });
    }

    // Counted when the request is made, so silent requests count too.
    int requests = 0;

private:
    Answer answer_;
    Error error_ = NoError;
};

// The limit is the one given to RunSync, separate from the geolocator's own time-out. Exceptions
// of other types pass through and fail the calling test. The final return merely satisfies the
// signature once the failure has been recorded.
Reason FailureReason(QCoro::Task<toolkit::DevicePosition> task, std::chrono::milliseconds limit) {
    try {
        testsupport::RunSync(std::move(task), limit);
    } catch (const GeolocationException& failure) {
        return failure.GetReason();
    }
    ADD_FAILURE() << "expected a GeolocationException";
    return Reason::Failed;
}

TEST(PositioningGeolocator, WithoutASourceAnswersUnavailableAtOnceAndNeverWaitsForTheTimeOut) {
    PositioningGeolocator geolocator([] { return nullptr; });
    EXPECT_FALSE(geolocator.IsGeolocationAvailable());
    EXPECT_FALSE(geolocator.IsGeolocationEnabled());
    // The request allows 30 s, but its answer is there before anything has run on the event loop.
    auto task = geolocator.GetPositionAsync(100, 30s);
    // Readiness is checked before RunSync gets the task, because running it would hide whether the
    // answer had needed the event loop.
    EXPECT_TRUE(task.isReady());
    EXPECT_EQ(FailureReason(std::move(task), 30s), Reason::Unavailable);
}

TEST(PositioningGeolocator, ASourceThatNeverAnswersTimesOutWithinTheTimeOut) {
    // The pointer is kept so that the request count can be read afterwards, while the geolocator
    // is still in scope.
    auto* source = new ScriptedSource(ScriptedSource::Answer::Silence);
    PositioningGeolocator geolocator([source] { return source; });
    EXPECT_TRUE(geolocator.IsGeolocationAvailable());
    EXPECT_TRUE(geolocator.IsGeolocationEnabled());
    // The 100 ms are the time-out under test. The 5 s are the outer limit for RunSync, far enough
    // away that the two are not confused.
    EXPECT_EQ(FailureReason(geolocator.GetPositionAsync(100, 100ms), 5s), Reason::TimedOut);
    EXPECT_EQ(source->requests, 1);
}

TEST(PositioningGeolocator, ReturnsTheFixOrTheSourcesRefusal) {
    PositioningGeolocator answering([] { return new ScriptedSource(ScriptedSource::Answer::Position); });
    const toolkit::DevicePosition position = testsupport::RunSync(answering.GetPositionAsync(100, 5s));
    EXPECT_DOUBLE_EQ(position.Latitude, 60.67385);
    EXPECT_DOUBLE_EQ(position.Longitude, 15.08993);
    // The accuracy comes from the horizontal accuracy attribute that the scripted source sets on
    // its position.
    EXPECT_DOUBLE_EQ(position.AccuracyMeters, 25.0);
    EXPECT_TRUE(position.Timestamp.isValid());

    PositioningGeolocator refusing([] { return new ScriptedSource(ScriptedSource::Answer::AccessError); });
    EXPECT_EQ(FailureReason(refusing.GetPositionAsync(100, 5s), 5s), Reason::AccessDenied);
    EXPECT_FALSE(refusing.IsGeolocationEnabled());  // the source now reports the refusal
}

TEST(PositioningGeolocator, RefusesNonsenseArguments) {
    PositioningGeolocator geolocator([] { return new ScriptedSource(ScriptedSource::Answer::Position); });
    // Zero is the boundary value for both the accuracy and the time-out. The call and the wait sit
    // in one expression, so the check holds whether the exception leaves the call itself or the
    // awaited task.
    EXPECT_THROW(testsupport::RunSync(geolocator.GetPositionAsync(0, 1s)), std::invalid_argument);
    EXPECT_THROW(testsupport::RunSync(geolocator.GetPositionAsync(100, 0ms)), std::invalid_argument);
}

// Whatever this machine has (often no source, or one with no service behind
// it), a request ends within its time-out.
TEST(PositioningGeolocator, TheSystemSourceAnswersWithinTheTimeOut) {
    PositioningGeolocator geolocator;
    try {
        // A position and a GeolocationException are both accepted, since the outcome depends on
        // the machine. An exception of another type still fails the test.
        testsupport::RunSync(geolocator.GetPositionAsync(100, 300ms), 5s);
    } catch (const GeolocationException&) {
    }
}

}  // namespace
