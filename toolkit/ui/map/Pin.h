#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "toolkit/ui/map/Position.h"

namespace toolkit::ui {

// A marker on a MapView. Its callout shows the label and the address; a tap
// on the callout raises Clicked (and the map's PinClicked with this pin).
class Pin : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pins are made in C++")
    Q_PROPERTY(PinType type READ Type WRITE SetType NOTIFY Changed)
    Q_PROPERTY(toolkit::ui::Position position READ Position WRITE SetPosition NOTIFY Changed)
    Q_PROPERTY(QString label READ Label WRITE SetLabel NOTIFY Changed)
    Q_PROPERTY(QString address READ Address WRITE SetAddress NOTIFY Changed)

public:
    enum class PinType { Generic = 0, Place = 1, SavedPin = 2, SearchResult = 3 };
    Q_ENUM(PinType)

    explicit Pin(QObject* parent = nullptr);
    Pin(PinType type, ui::Position position, QString label, QString address = {}, QObject* parent = nullptr);

    PinType Type() const { return type_; }
    void SetType(PinType type);
    ui::Position Position() const { return position_; }
    void SetPosition(ui::Position position);
    QString Label() const { return label_; }
    void SetLabel(const QString& label);
    QString Address() const { return address_; }
    void SetAddress(const QString& address);

    // Raises Clicked; the map calls it when the pin's callout is tapped.
    void SendClicked();

Q_SIGNALS:
    void Changed();
    void Clicked();

private:
    PinType type_ = PinType::Generic;
    ui::Position position_;
    QString label_;
    QString address_;
};

}  // namespace toolkit::ui
