#include "toolkit/ui/map/Pin.h"

#include <QPointer>
#include <utility>

#include "toolkit/data/PropertySetter.h"
#include "toolkit/ui/map/MapView.h"

namespace toolkit::ui {

Pin::Pin(QObject* parent) : QObject(parent) {}

Pin::Pin(PinType type, ui::Position position, QString label, QString address, QObject* parent)
    : Pin(toolkit::MapPin{static_cast<toolkit::MapPin::PinKind>(type), position.Latitude, position.Longitude,
                          std::move(label), std::move(address)},
          parent) {}

Pin::Pin(toolkit::MapPin data, QObject* parent) : QObject(parent), data_(std::move(data)) {}

void Pin::SetType(PinType type) {
    const auto kind = static_cast<toolkit::MapPin::PinKind>(type);
    if (data_.Kind == kind) return;
    data_.Kind = kind;
    Redraw();
}

void Pin::SetPosition(ui::Position position) {
    if (Position() == position) return;
    data_.Latitude = position.Latitude;
    data_.Longitude = position.Longitude;
    Redraw();
}

void Pin::SetLabel(const QString& label) {
    if (toolkit::SamePropertyValue(data_.Label, label)) return;
    data_.Label = label;
    Redraw();
}

void Pin::SetAddress(const QString& address) {
    if (toolkit::SamePropertyValue(data_.Address, address)) return;
    data_.Address = address;
    Redraw();
}

void Pin::Redraw() {
    if (map_) map_->update();
    Q_EMIT Changed();
}

void Pin::SendClicked() {
    // Handlers may take the pin off its map, or end the map or the pin: the
    // map is the one the pin stood on when tapped, asked for again after them.
    QPointer<MapView> map(map_);
    QPointer<Pin> self(this);
    Q_EMIT Clicked();
    if (self && map) Q_EMIT map->PinClicked(this);
}

}  // namespace toolkit::ui
