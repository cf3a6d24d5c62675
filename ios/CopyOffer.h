#pragma once

#include <QString>
#include <QUrl>

namespace brevinkart::ios {

// Opens `address` with the system's handler for its scheme; answers whether one took it.
bool OpenWithSystem(const QUrl& address);

// Where nothing opens a telephone number or a mail address, the customer still gets it: an alert
// shows `text` with a button that copies it to the clipboard. Returns at once; the alert goes
// through the current alert presenter.
void OfferCopy(const QString& title, const QString& text);

}  // namespace brevinkart::ios
