#pragma once

#include <QString>

namespace brevinkart::ios {

// What the platform layer itself says: its own alerts and the scanner's fallback. A phone's system
// dialogs follow the device's language; here they follow the language the app runs in, so a
// customer who chose Swedish never meets an English dialog.
struct PlatformTexts {
    QString Copy;
    QString Close;
    QString Ok;
    QString Telephone;
    QString Mail;
    QString MapsTitle;
    QString NoMapsMessage;
    QString NoCamera;
};

// The texts for the current default locale's language (English for any language without its own).
const PlatformTexts& CurrentPlatformTexts();

}  // namespace brevinkart::ios
