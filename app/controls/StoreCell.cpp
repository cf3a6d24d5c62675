/*
 * Copies what a store row shows out of its item into cached values that QML reads. Binding an item
 * fills name, distance and hours and then the status; a later change of the item recomputes just
 * distance and status. The cached values are updated before their signal goes out, because QML
 * reads them again when it arrives.
 */
#include "app/controls/StoreCell.h"

#include <QLoggingCategory>
#include <exception>

#include "app/controls/Converters.h"
#include "app/controls/StoreList.h"
#include "app/shell/IconFiles.h"
#include "app/shell/OpeningHoursService.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"

namespace brevinkart::controls {

namespace {

Q_LOGGING_CATEGORY(lcStoreCell, "brevinkart.controls.storelist")

template <typename T>
std::shared_ptr<T> Resolved() {
    // Asking IsSet first lets a cell be made with no resolver in place; it then gets null
    // services.
    return ServiceResolver::IsSet() ? ServiceResolver::TryResolve<T>() : nullptr;
}

}  // namespace

StoreCell::StoreCell(QQuickItem* parent)
    : StoreCell(Resolved<LocationService>(), Resolved<OpeningHoursService>(), parent) {}

StoreCell::StoreCell(std::shared_ptr<LocationService> location, std::shared_ptr<OpeningHoursService> openingHours,
                     QQuickItem* parent)
    : QQuickItem(parent), location_(std::move(location)), openingHours_(std::move(openingHours)) {}

StoreCell::~StoreCell() { disconnect(following_); }

void StoreCell::SetItem(StoreItem* item) {
    // Null is let through even when item_ is already null: the QPointer clears itself when its
    // item is destroyed, and the texts of that item still have to be emptied.
    if (item == item_ && item) return;
    disconnect(following_);
    item_ = item;
    if (item_) following_ = connect(item_, &BindableBase::PropertyChanged, this, &StoreCell::OnItemChanged);
    Bind();
    Q_EMIT ItemChanged();
    UpdateStatus();
}

void StoreCell::SetItemObject(QObject* item) {
    auto* store = qobject_cast<StoreItem*>(item);
    if (item && !store) qCWarning(lcStoreCell) << "a store row was given" << item->metaObject()->className();
    SetItem(store);
}

void StoreCell::SetShowStatus(bool value) {
    if (value == showStatus_) return;
    showStatus_ = value;
    Q_EMIT ShowStatusChanged();
    UpdateStatus();
}

int StoreCell::RowHeight() const { return StoreList::RowHeight(showStatus_); }

void StoreCell::Bind() {
    name_.clear();
    distanceText_.clear();
    hoursText_.clear();
    if (!item_) return;
    name_ = item_->Name();
    distanceText_ = ShownDistance();
    if (openingHours_) {
        try {
            hoursText_ = LookupTextConverter(openingHours_).Convert(QVariant(item_->Id()));
        } catch (const std::exception& error) {
            // A store whose hours cannot be read still shows its row.
            qCWarning(lcStoreCell) << "no opening hours for store" << item_->Id() << error.what();
        }
    }
}

QString StoreCell::ShownDistance() const {
    // A list that does not show distances (by name, or without a position) leaves it out.
    if (!item_ || !item_->Flag1() || !location_) return QString();
    const GeoCoordinate position = location_->Position();
    // Both must be zero: latitude 0 with longitude 10 still counts as a position.
    if (position.Latitude == 0 && position.Longitude == 0) return QString();
    return item_->DistanceText();
}

void StoreCell::OnItemChanged() {
    // The list may switch its distances on after the row was bound.
    const QString distance = ShownDistance();
    if (distance != distanceText_) {
        distanceText_ = distance;
        // This signal also covers name and hours, but their getters return the cached texts, so no
        // new hours lookup follows.
        Q_EMIT ItemChanged();
    }
    UpdateStatus();
}

void StoreCell::UpdateStatus() {
    QString text;
    QUrl image;
    bool pending = false;
    if (showStatus_ && item_) {
        text = item_->StatusText();
        const QString icon = item_->StatusImage();
        // A missing icon alone makes the status pending; the item's status text is passed on
        // either way.
        if (icon.isEmpty())
            pending = true;
        else
            image = IconFiles::Url(icon);
    }
    // Item changes that leave the status as it was end here, without a signal to QML.
    if (text == statusText_ && image == statusImage_ && pending == statusPending_) return;
    statusText_ = text;
    statusImage_ = image;
    statusPending_ = pending;
    Q_EMIT StatusChanged();
}

}  // namespace brevinkart::controls
