#include "app/shell/StoreItem.h"

#include "app/shell/IconFiles.h"
#include "app/shell/StringResources.h"

namespace brevinkart {

StoreItem::StoreItem(QObject* parent)
    : BindableBase(parent),
      name_(QLatin1String("")),
      info1_(QLatin1String("")),
      info2_(QLatin1String("")),
      info3_(QLatin1String("")),
      phone_(QLatin1String("")),
      info4_(QLatin1String("")),
      info5_(QLatin1String("")) {}

void StoreItem::SetId(int value) { SetProperty(id_, value, QStringLiteral("Id")); }
void StoreItem::SetName(const QString& value) { SetProperty(name_, value, QStringLiteral("Name")); }
void StoreItem::SetInfo1(const QString& value) { SetProperty(info1_, value, QStringLiteral("Info1")); }
void StoreItem::SetInfo2(const QString& value) { SetProperty(info2_, value, QStringLiteral("Info2")); }
void StoreItem::SetInfo3(const QString& value) { SetProperty(info3_, value, QStringLiteral("Info3")); }
void StoreItem::SetPhone(const QString& value) { SetProperty(phone_, value, QStringLiteral("Phone")); }
void StoreItem::SetWeeklyHours(const QList<std::shared_ptr<WeeklyOpeningHours>>& value) {
    SetProperty(weeklyHours_, value, QStringLiteral("WeeklyHours"));
}
void StoreItem::SetSpecialHours(const QList<std::shared_ptr<SpecialOpeningHours>>& value) {
    SetProperty(specialHours_, value, QStringLiteral("SpecialHours"));
}
void StoreItem::SetPosition(const std::shared_ptr<GeoCoordinate>& value) {
    SetProperty(position_, value, QStringLiteral("Position"));
}
void StoreItem::SetInfo4(const QString& value) { SetProperty(info4_, value, QStringLiteral("Info4")); }
void StoreItem::SetInfo5(const QString& value) { SetProperty(info5_, value, QStringLiteral("Info5")); }
void StoreItem::SetDistance(double value) { SetProperty(distance_, value, QStringLiteral("Distance")); }
void StoreItem::SetDistanceText(const QString& value) {
    SetProperty(distanceText_, value, QStringLiteral("DistanceText"));
}
void StoreItem::SetFlag1(bool value) { SetProperty(flag1_, value, QStringLiteral("Flag1")); }
void StoreItem::SetFlag2(bool value) { SetProperty(flag2_, value, QStringLiteral("Flag2")); }

void StoreItem::SetStatus(int value) {
    if (!SetProperty(status_, value, QStringLiteral("Status"))) return;
    OnPropertyChanged(QStringLiteral("StatusImage"));
    OnPropertyChanged(QStringLiteral("StatusText"));
}

void StoreItem::SetFlag3(bool value) {
    flag3_ = value;
    OnPropertyChanged(QStringLiteral("Flag3"));
}

QString StoreItem::StatusImage() const {
    switch (status_) {
        case 0:
        case 1:
            return IconFiles::StatusInStockIcon;
        case 2:
            return IconFiles::StatusArrivingIcon;
        case 3:
            return IconFiles::StatusOutOfStockIcon;
        default:
            return QLatin1String("");
    }
}

QString StoreItem::StatusText() const {
    switch (status_) {
        case 0:
            return StringResources::StatusText0();
        case 1:
            return StringResources::StatusText1();
        case 2:
            return StringResources::StatusText2();
        case 3:
            return StringResources::StatusText3();
        case 4:
            return StringResources::StatusText4();
        default:
            return QLatin1String("");
    }
}

}  // namespace brevinkart
