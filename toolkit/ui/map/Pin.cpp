#include "toolkit/ui/map/Pin.h"

#include <utility>

#include "toolkit/data/PropertySetter.h"

namespace toolkit::ui {

Pin::Pin(QObject* parent) : QObject(parent) {}

Pin::Pin(PinType type, ui::Position position, QString label, QString address, QObject* parent)
    : QObject(parent), type_(type), position_(position), label_(std::move(label)), address_(std::move(address)) {}

void Pin::SetType(PinType type) { toolkit::SetProperty(this, type_, type, &Pin::Changed); }

void Pin::SetPosition(ui::Position position) { toolkit::SetProperty(this, position_, position, &Pin::Changed); }

void Pin::SetLabel(const QString& label) { toolkit::SetProperty(this, label_, label, &Pin::Changed); }

void Pin::SetAddress(const QString& address) { toolkit::SetProperty(this, address_, address, &Pin::Changed); }

void Pin::SendClicked() { Q_EMIT Clicked(); }

}  // namespace toolkit::ui
