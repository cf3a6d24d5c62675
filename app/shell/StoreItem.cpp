/*
 * The setters hand the field, the new value and the signal to SetProperty of the base class. The
 * status image and status text have no fields: they are worked out from the status number at each
 * read, so SetStatus raises their signals along with its own. SetFlag3 is the exception that
 * assigns and notifies without a comparison.
 */
#include "app/shell/StoreItem.h"

#include "app/shell/IconFiles.h"
#include "app/shell/StringResources.h"

namespace brevinkart {

// These texts start empty but not null, while distanceText_ starts null; the numbers, flags and
// status take their initial values from the class definition.
StoreItem::StoreItem(QObject* parent)
    : BindableBase(parent),
      name_(QLatin1String("")),
      info1_(QLatin1String("")),
      info2_(QLatin1String("")),
      info3_(QLatin1String("")),
      phone_(QLatin1String("")),
      info4_(QLatin1String("")),
      info5_(QLatin1String("")) {}

void StoreItem::SetId(int value) { SetProperty(id_, value, &StoreItem::IdChanged); }
void StoreItem::SetName(const QString& value) { SetProperty(name_, value, &StoreItem::NameChanged); }
void StoreItem::SetInfo1(const QString& value) { SetProperty(info1_, value, &StoreItem::Info1Changed); }
void StoreItem::SetInfo2(const QString& value) { SetProperty(info2_, value, &StoreItem::Info2Changed); }
void StoreItem::SetInfo3(const QString& value) { SetProperty(info3_, value, &StoreItem::Info3Changed); }
void StoreItem::SetPhone(const QString& value) { SetProperty(phone_, value, &StoreItem::PhoneChanged); }
// The elements are shared pointers, whose == compares addresses, so a list of newly built objects
// with the same hours is unequal to the old list.
void StoreItem::SetWeeklyHours(const QList<std::shared_ptr<WeeklyOpeningHours>>& value) {
    SetProperty(weeklyHours_, value, &StoreItem::WeeklyHoursChanged);
}
void StoreItem::SetSpecialHours(const QList<std::shared_ptr<SpecialOpeningHours>>& value) {
    SetProperty(specialHours_, value, &StoreItem::SpecialHoursChanged);
}
void StoreItem::SetPosition(const std::shared_ptr<GeoCoordinate>& value) {
    SetProperty(position_, value, &StoreItem::PositionChanged);
}
void StoreItem::SetInfo4(const QString& value) { SetProperty(info4_, value, &StoreItem::Info4Changed); }
void StoreItem::SetInfo5(const QString& value) { SetProperty(info5_, value, &StoreItem::Info5Changed); }
void StoreItem::SetDistance(double value) { SetProperty(distance_, value, &StoreItem::DistanceChanged); }
void StoreItem::SetDistanceText(const QString& value) {
    SetProperty(distanceText_, value, &StoreItem::DistanceTextChanged);
}
void StoreItem::SetFlag1(bool value) { SetProperty(flag1_, value, &StoreItem::Flag1Changed); }
void StoreItem::SetFlag2(bool value) { SetProperty(flag2_, value, &StoreItem::Flag2Changed); }

void StoreItem::SetStatus(int value) {
    // False means the status stayed the same, so the two derived properties are not announced
    // either.
    if (!SetProperty(status_, value, &StoreItem::StatusChanged)) return;
    OnPropertyChanged(&StoreItem::StatusImageChanged);
    OnPropertyChanged(&StoreItem::StatusTextChanged);
}

void StoreItem::SetFlag3(bool value) {
    // Setting true twice notifies twice. A handler of this signal that calls SetFlag3 again could
    // therefore recurse.
    flag3_ = value;
    OnPropertyChanged(&StoreItem::Flag3Changed);
}

QString StoreItem::StatusImage() const {
    switch (status_) {
        case 0:
        // Statuses 0 and 1 share an icon and differ only in StatusText; status 4 has a text but
        // falls to the default here.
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

// The text is looked up at each read, so it follows a culture change, but StatusTextChanged is
// raised only by SetStatus.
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
