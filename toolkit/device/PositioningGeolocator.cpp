/*
 * Answers position queries from one lazily created Qt position source. The availability checks and
 * GetPositionAsync all go through Source(), so whichever is called first creates it. A position
 * query checks its arguments, sets the source's preferred methods, then starts an update and waits
 * on a PositionRequest. The outcome is either a filled DevicePosition or an exception whose reason
 * tells refusal, absence, time-out and other failures apart.
 */
#include "toolkit/device/PositioningGeolocator.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "toolkit/device/GeolocationException.h"
#include "toolkit/device/PositionRequest.h"

namespace toolkit {

namespace {

Q_LOGGING_CATEGORY(lcGeolocation, "brevinkart.toolkit.geolocation")

// Above this the cheaper network-based methods are good enough.
constexpr double kSatelliteAccuracyMeters = 100.0;

// NoError does not arrive here from a request, because PositionRequest ignores it; the default
// covers whatever other errors the source reports.
GeolocationException FromSourceError(QGeoPositionInfoSource::Error error) {
    using Reason = GeolocationException::Reason;
    switch (error) {
        case QGeoPositionInfoSource::AccessError:
            return {Reason::AccessDenied, "access to the position was refused"};
        case QGeoPositionInfoSource::ClosedError:
            return {Reason::Unavailable, "the position source was closed"};
        case QGeoPositionInfoSource::UpdateTimeoutError:
            return {Reason::TimedOut, "no position within the time-out"};
        default:
            return {Reason::Failed, "the position source failed"};
    }
}

}  // namespace

PositioningGeolocator::PositioningGeolocator(SourceFactory factory) : factory_(std::move(factory)) {}

PositioningGeolocator::~PositioningGeolocator() = default;

QGeoPositionInfoSource* PositioningGeolocator::DefaultSource() {
    QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(nullptr);
    if (!source) qCInfo(lcGeolocation) << "no position source on this device";
    return source;
}

QGeoPositionInfoSource* PositioningGeolocator::Source() const {
    if (!created_) {
        // Set before the factory runs, so a null result is remembered too and the factory is not
        // asked again.
        created_ = true;
        if (factory_) source_.reset(factory_());
    }
    return source_.get();
}

bool PositioningGeolocator::IsGeolocationAvailable() const { return Source() != nullptr; }

bool PositioningGeolocator::IsGeolocationEnabled() const {
    const QGeoPositionInfoSource* source = Source();
    if (!source) return false;
    if (source->supportedPositioningMethods() == QGeoPositionInfoSource::NoPositioningMethods) return false;
    const auto error = source->error();
    // Looks at the source's last error: a refused or closed source counts as disabled, while an
    // earlier time-out does not.
    return error != QGeoPositionInfoSource::AccessError && error != QGeoPositionInfoSource::ClosedError;
}

QCoro::Task<DevicePosition> PositioningGeolocator::GetPositionAsync(double desiredAccuracyMeters,
                                                                    std::chrono::milliseconds timeout) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(desiredAccuracyMeters > 0.0))
        throw std::invalid_argument("GetPositionAsync: the desired accuracy must be a positive number of metres");
    if (timeout.count() <= 0) throw std::invalid_argument("GetPositionAsync: the time-out must be positive");

    QGeoPositionInfoSource* source = Source();
    if (!source)
        throw GeolocationException(GeolocationException::Reason::Unavailable, "no position source on this device");

    // The limit itself still allows satellites: 100 m selects all methods, 101 m only the
    // non-satellite ones.
    source->setPreferredPositioningMethods(desiredAccuracyMeters <= kSatelliteAccuracyMeters
                                               ? QGeoPositionInfoSource::AllPositioningMethods
                                               : QGeoPositionInfoSource::NonSatellitePositioningMethods);
    // Qt's timers count in int milliseconds.
    timeout = std::min(timeout, std::chrono::milliseconds(std::numeric_limits<int>::max()));
    // Connected before the update is requested, so an answer given during requestUpdate is not
    // lost. The coroutine owns the request, and its end drops the connections to the source.
    auto request = std::make_unique<PositionRequest>(source);
    source->requestUpdate(static_cast<int>(timeout.count()));
    // Our own limit as well as the source's: a source that never answers
    // (a plugin with no service behind it) must not leave the caller waiting.
    if (!request->IsDone()) co_await qCoro(request.get(), &PositionRequest::Done, timeout);
    // From here on only locals: the geolocator may be gone.

    if (!request->IsDone())
        throw GeolocationException(GeolocationException::Reason::TimedOut, "no position within the time-out");
    // The request is done at this point, so a missing position means that an error ended it.
    if (!request->Position()) throw FromSourceError(request->Error());
    const QGeoPositionInfo& info = *request->Position();
    if (!info.isValid()) throw GeolocationException(GeolocationException::Reason::Failed, "the position is not valid");

    DevicePosition position;
    position.Latitude = info.coordinate().latitude();
    position.Longitude = info.coordinate().longitude();
    // Accuracy is an optional attribute in Qt; without it AccuracyMeters keeps its default.
    if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy))
        position.AccuracyMeters = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
    position.Timestamp = info.timestamp();
    co_return position;
}

}  // namespace toolkit
