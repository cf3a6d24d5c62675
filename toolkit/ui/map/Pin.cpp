#include "toolkit/ui/map/Pin.h"

#include <utility>

#include "toolkit/data/PropertySetter.h"

namespace toolkit::ui {

Pin::Pin(QObject* parent) : QObject(parent) {}

Pin::Pin(PinType type, ui::Position position, QString label, QString address, QObject* parent)
    : Pin(toolkit::MapPin{static_cast<toolkit::MapPin::PinKind>(type), position.Latitude, position.Longitude,
                          std::move(label), std::move(address)},
          parent) {}

Pin::Pin(toolkit::MapPin data, QObject* parent) : QObject(parent), data_(std::move(data)) {}

void Pin::SetType(PinType type) {
    toolkit::SetProperty(this, data_.Kind, static_cast<toolkit::MapPin::PinKind>(type), &Pin::Changed);
}

void Pin::SetPosition(ui::Position position) {
    if (Position() == position) return;
    data_.Latitude = position.Latitude;
    data_.Longitude = position.Longitude;
    Q_EMIT Changed();
}

void Pin::SetLabel(const QString& label) { toolkit::SetProperty(this, data_.Label, label, &Pin::Changed); }

void Pin::SetAddress(const QString& address) { toolkit::SetProperty(this, data_.Address, address, &Pin::Changed); }

void Pin::SendClicked() { Q_EMIT Clicked(); }

}  // namespace toolkit::ui
