#pragma once

#include <QtQml/qqmlregistration.h>

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <memory>

#include "app/shell/StoreItem.h"

namespace brevinkart {
class LocationService;
class OpeningHoursService;
}  // namespace brevinkart

namespace brevinkart::controls {

// One store row, bound to one StoreItem at a time: the name, the distance (only while the item
// shows distances, its Flag1, and the device has a position, that is one other than 0, 0),
// today's opening hours (looked up once per binding) and, while `showStatus` is set, the status
// icon and text, or a spinner while the status is still open (no icon).
//
// The cell follows exactly the item it was last given: a change of that item refreshes the status
// part and the distance of this row alone, and an item it showed before is no longer heard. Name
// and hours are taken when the item is bound. Drawn as the delegate of StoreListChrome.qml.
//
// The location and opening-hours services come from the service resolver when the cell is
// made; without them the distance and hours stay empty. UI thread.
class StoreCell : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* item READ Item WRITE SetItemObject NOTIFY ItemChanged)
    Q_PROPERTY(bool showStatus READ ShowStatus WRITE SetShowStatus NOTIFY ShowStatusChanged)
    Q_PROPERTY(int rowHeight READ RowHeight NOTIFY ShowStatusChanged)
    Q_PROPERTY(QString name READ Name NOTIFY ItemChanged)
    Q_PROPERTY(QString distanceText READ DistanceText NOTIFY ItemChanged)
    Q_PROPERTY(QString hoursText READ HoursText NOTIFY ItemChanged)
    Q_PROPERTY(QString statusText READ StatusText NOTIFY StatusChanged)
    Q_PROPERTY(QUrl statusImage READ StatusImage NOTIFY StatusChanged)
    Q_PROPERTY(bool statusPending READ StatusPending NOTIFY StatusChanged)

public:
    explicit StoreCell(QQuickItem* parent = nullptr);
    StoreCell(std::shared_ptr<LocationService> location, std::shared_ptr<OpeningHoursService> openingHours,
              QQuickItem* parent = nullptr);
    ~StoreCell() override;

    StoreItem* Item() const { return item_; }
    // Binds the cell to `item` (null: an empty row) and stops following the item before.
    void SetItem(StoreItem* item);
    // The same from QML, which hands rows over as objects: anything but a StoreItem is refused
    // with a warning and gives an empty row.
    void SetItemObject(QObject* item);
    bool ShowStatus() const { return showStatus_; }
    void SetShowStatus(bool value);
    int RowHeight() const;

    QString Name() const { return name_; }
    QString DistanceText() const { return distanceText_; }
    QString HoursText() const { return hoursText_; }
    // Empty while the status part is hidden.
    QString StatusText() const { return statusText_; }
    QUrl StatusImage() const { return statusImage_; }
    // The spinner: the status part is shown and the item has no status icon yet.
    bool StatusPending() const { return statusPending_; }

Q_SIGNALS:
    void ItemChanged();
    void ShowStatusChanged();
    void StatusChanged();

private:
    void Bind();
    void OnItemChanged();
    QString ShownDistance() const;
    void UpdateStatus();

    std::shared_ptr<LocationService> location_;
    std::shared_ptr<OpeningHoursService> openingHours_;
    QPointer<StoreItem> item_;
    QMetaObject::Connection following_;
    bool showStatus_ = false;
    QString name_;
    QString distanceText_;
    QString hoursText_;
    QString statusText_;
    QUrl statusImage_;
    bool statusPending_ = false;
};

}  // namespace brevinkart::controls
