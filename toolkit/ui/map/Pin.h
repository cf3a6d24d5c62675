#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

#include "toolkit/data/MapPin.h"
#include "toolkit/ui/map/Position.h"

namespace toolkit::ui {

class MapView;

// A marker on a MapView. Its callout shows the label and the address; a tap
// on the callout raises Clicked (and the map's PinClicked with this pin).
// What it shows is a toolkit::MapPin record (made where the map view is not
// seen); the Pin adds what drawing and tapping need: an identity to select
// and a click signal.
//
// A pin stands on one map at a time (adding it to another map takes it off
// the first) and knows that map, so a change redraws the map and a click
// reaches the map's PinClicked without a connection per pin: a map of a few
// hundred stores makes its pins in one go.
class Pin : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pins are made in C++")
    Q_PROPERTY(PinType type READ Type WRITE SetType NOTIFY Changed)
    Q_PROPERTY(toolkit::ui::Position position READ Position WRITE SetPosition NOTIFY Changed)
    Q_PROPERTY(QString label READ Label WRITE SetLabel NOTIFY Changed)
    Q_PROPERTY(QString address READ Address WRITE SetAddress NOTIFY Changed)

public:
    // The same codes as toolkit::MapPin::PinKind.
    enum class PinType { Generic = 0, Place = 1, SavedPin = 2, SearchResult = 3 };
    Q_ENUM(PinType)

    explicit Pin(QObject* parent = nullptr);
    Pin(PinType type, ui::Position position, QString label, QString address = {}, QObject* parent = nullptr);
    explicit Pin(toolkit::MapPin data, QObject* parent = nullptr);

    // The record the pin shows.
    const toolkit::MapPin& Data() const { return data_; }

    PinType Type() const { return static_cast<PinType>(data_.Kind); }
    void SetType(PinType type);
    ui::Position Position() const { return {data_.Latitude, data_.Longitude}; }
    void SetPosition(ui::Position position);
    QString Label() const { return data_.Label; }
    void SetLabel(const QString& label);
    QString Address() const { return data_.Address; }
    void SetAddress(const QString& address);

    // The map the pin stands on, or null.
    MapView* Map() const { return map_; }

    // Raises Clicked, then the PinClicked of the map it stands on; the map
    // calls it when the pin's callout is tapped.
    void SendClicked();

Q_SIGNALS:
    void Changed();
    void Clicked();

private:
    friend class MapView;
    // After a change: the map draws the pin anew, then Changed.
    void Redraw();

    toolkit::MapPin data_;
    MapView* map_ = nullptr;  // set and cleared by the map
};

}  // namespace toolkit::ui
