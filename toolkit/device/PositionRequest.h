#pragma once

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QObject>
#include <optional>

namespace toolkit {

// One outstanding position request on a source: collects the first answer
// (a position or an error) and raises Done once, so a coroutine can await a
// single signal for either outcome.
class PositionRequest : public QObject {
    Q_OBJECT

public:
    explicit PositionRequest(QGeoPositionInfoSource* source);

    bool IsDone() const { return done_; }
    const std::optional<QGeoPositionInfo>& Position() const { return position_; }
    QGeoPositionInfoSource::Error Error() const { return error_; }

Q_SIGNALS:
    void Done();

private:
    void Finish();

    bool done_ = false;
    std::optional<QGeoPositionInfo> position_;
    QGeoPositionInfoSource::Error error_ = QGeoPositionInfoSource::NoError;
};

}  // namespace toolkit
