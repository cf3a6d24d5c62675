import QtQuick

// The loyalty card: `cardNumber` is what the card's barcode shows. The barcode itself is drawn
// by the card's renderer; until then the area stays blank.
Item {
    property string cardNumber: ""
}
