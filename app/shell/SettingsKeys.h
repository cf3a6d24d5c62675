#pragma once

#include <QString>

namespace brevinkart {

// Keys of values in the SettingsStore that more than one part of the app reads or writes.
class SettingsKeys {
public:
    SettingsKeys() = delete;

    // NumberValue: the store the customer chose as their own, -1 for none. Written by the store
    // page's my-store switch and the product's store list.
    static inline const QString MyStoreKey = QStringLiteral("brevinkart.store.mine");
    // NumberValue: the store the store finder last found nearest to the device. Kept apart from
    // MyStoreKey, or every nearest-store lookup would overwrite the customer's own choice.
    static inline const QString StoredStoreKey = QStringLiteral("brevinkart.store.nearest");
    // FlagValue: the settings page's campaign-badge switch (CampaignBadgeSetting).
    static inline const QString CampaignBadgeSwitchKey = QStringLiteral("brevinkart.campaign-badges");
    // FlagValue: whether the store map shows the user's own position; none stored shows it. Read
    // by the store map page on each appearance and by the application object on resume.
    // The culture the customer chose (a TextValue such as "sv-SE"); stored once a region is chosen.
    static inline const QString LanguageKey = QStringLiteral("brevinkart.language");
    static inline const QString ShowUserLocationKey = QStringLiteral("brevinkart.map.show-user-location");
};

}  // namespace brevinkart
