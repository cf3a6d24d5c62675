/*
 * Turns a source's two signals into one Done, with the first position or error kept for the
 * caller.
 */
#include "toolkit/device/PositionRequest.h"

namespace toolkit {

PositionRequest::PositionRequest(QGeoPositionInfoSource* source) {
    connect(source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& info) {
        if (done_) return;
        position_ = info;
        Finish();
    });
    connect(source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        if (done_ || error == QGeoPositionInfoSource::NoError) return;
        error_ = error;
        Finish();
    });
}

void PositionRequest::Finish() {
    // Set before Done is raised, so a handler already sees IsDone() as true.
    done_ = true;
    Q_EMIT Done();
}

}  // namespace toolkit
