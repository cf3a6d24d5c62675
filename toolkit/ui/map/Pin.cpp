#include "toolkit/ui/map/Pin.h"

#include <utility>

namespace toolkit::ui {

Pin::Pin(QObject* parent) : QObject(parent) {}

Pin::Pin(PinType type, ui::Position position, QString label, QString address, QObject* parent)
    : QObject(parent), type_(type), position_(position), label_(std::move(label)), address_(std::move(address)) {}

void Pin::SetType(PinType type) {
    if (type_ == type) return;
    type_ = type;
    Q_EMIT Changed();
}

void Pin::SetPosition(ui::Position position) {
    if (position_ == position) return;
    position_ = position;
    Q_EMIT Changed();
}

void Pin::SetLabel(const QString& label) {
    if (label_ == label) return;
    label_ = label;
    Q_EMIT Changed();
}

void Pin::SetAddress(const QString& address) {
    if (address_ == address) return;
    address_ = address;
    Q_EMIT Changed();
}

void Pin::SendClicked() { Q_EMIT Clicked(); }

}  // namespace toolkit::ui
