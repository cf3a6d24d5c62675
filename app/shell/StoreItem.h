#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "core/entities/GeoCoordinate.h"
#include "core/entities/SpecialOpeningHours.h"
#include "core/entities/WeeklyOpeningHours.h"
#include "core/services/BindableBase.h"

namespace brevinkart {

// The observable copy of a Store shown in store rows, the store list and the store page. The
// properties that mirror a Store carry its names, so the object mapper fills them; the view
// models set DistanceText, the flags and Status themselves. Every property notifies under its own
// name (the name the markup binds to) when its value changes.
class StoreItem : public BindableBase {
    Q_OBJECT
    Q_PROPERTY(int Id READ Id WRITE SetId NOTIFY IdChanged)
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)
    Q_PROPERTY(QString Info1 READ Info1 WRITE SetInfo1 NOTIFY Info1Changed)
    Q_PROPERTY(QString Info2 READ Info2 WRITE SetInfo2 NOTIFY Info2Changed)
    Q_PROPERTY(QString Info3 READ Info3 WRITE SetInfo3 NOTIFY Info3Changed)
    Q_PROPERTY(QString Phone READ Phone WRITE SetPhone NOTIFY PhoneChanged)
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::WeeklyOpeningHours>> WeeklyHours READ WeeklyHours WRITE SetWeeklyHours
                   NOTIFY WeeklyHoursChanged)
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::SpecialOpeningHours>> SpecialHours READ SpecialHours WRITE
                   SetSpecialHours NOTIFY SpecialHoursChanged)
    Q_PROPERTY(
        std::shared_ptr<brevinkart::GeoCoordinate> Position READ Position WRITE SetPosition NOTIFY PositionChanged)
    Q_PROPERTY(QString Info4 READ Info4 WRITE SetInfo4 NOTIFY Info4Changed)
    Q_PROPERTY(QString Info5 READ Info5 WRITE SetInfo5 NOTIFY Info5Changed)
    Q_PROPERTY(double Distance READ Distance WRITE SetDistance NOTIFY DistanceChanged)
    Q_PROPERTY(QString DistanceText READ DistanceText WRITE SetDistanceText NOTIFY DistanceTextChanged)
    Q_PROPERTY(bool Flag1 READ Flag1 WRITE SetFlag1 NOTIFY Flag1Changed)
    Q_PROPERTY(int Status READ Status WRITE SetStatus NOTIFY StatusChanged)
    Q_PROPERTY(bool Flag2 READ Flag2 WRITE SetFlag2 NOTIFY Flag2Changed)
    Q_PROPERTY(QString StatusImage READ StatusImage NOTIFY StatusImageChanged)
    Q_PROPERTY(QString StatusText READ StatusText NOTIFY StatusTextChanged)
    Q_PROPERTY(bool Flag3 READ Flag3 WRITE SetFlag3 NOTIFY Flag3Changed)

public:
    // The status of a new item: not known.
    static constexpr int NoStatus = 4;

    explicit StoreItem(QObject* parent = nullptr);

    int Id() const { return id_; }
    void SetId(int value);
    // First line of the store row.
    QString Name() const { return name_; }
    void SetName(const QString& value);
    QString Info1() const { return info1_; }
    void SetInfo1(const QString& value);
    QString Info2() const { return info2_; }
    void SetInfo2(const QString& value);
    // Role Address: the text of the store's map pin.
    QString Info3() const { return info3_; }
    void SetInfo3(const QString& value);
    // Dialled by the store page's call action.
    QString Phone() const { return phone_; }
    void SetPhone(const QString& value);
    QList<std::shared_ptr<WeeklyOpeningHours>> WeeklyHours() const { return weeklyHours_; }
    void SetWeeklyHours(const QList<std::shared_ptr<WeeklyOpeningHours>>& value);
    QList<std::shared_ptr<SpecialOpeningHours>> SpecialHours() const { return specialHours_; }
    void SetSpecialHours(const QList<std::shared_ptr<SpecialOpeningHours>>& value);
    // Target of the directions action and of the map pin.
    std::shared_ptr<GeoCoordinate> Position() const { return position_; }
    void SetPosition(const std::shared_ptr<GeoCoordinate>& value);
    QString Info4() const { return info4_; }
    void SetInfo4(const QString& value);
    QString Info5() const { return info5_; }
    void SetInfo5(const QString& value);
    // Kilometres.
    double Distance() const { return distance_; }
    void SetDistance(double value);
    // Shown in the store row only while the device has a position.
    QString DistanceText() const { return distanceText_; }
    void SetDistanceText(const QString& value);
    // Role ShowDistance (ShowsDistance): the row shows its distance.
    bool Flag1() const { return flag1_; }
    void SetFlag1(bool value);
    // 0 to 4; NoStatus until the status is known. A change also notifies StatusImage and
    // StatusText, in that order after Status itself.
    int Status() const { return status_; }
    void SetStatus(int value);
    // Role IsStatusKnown: the row's status has been loaded.
    bool Flag2() const { return flag2_; }
    void SetFlag2(bool value);
    // Role StatusIcon: the status image file name; empty for NoStatus and for any value outside 0-4.
    QString StatusImage() const;
    // The status text of the string table; empty for any value outside 0-4.
    QString StatusText() const;
    // Role IsStatusLoading: the row's status is being fetched. Setting it always notifies, also
    // when the value stays the same.
    bool Flag3() const { return flag3_; }
    void SetFlag3(bool value);

Q_SIGNALS:
    void IdChanged();
    void NameChanged();
    void Info1Changed();
    void Info2Changed();
    void Info3Changed();
    void PhoneChanged();
    void WeeklyHoursChanged();
    void SpecialHoursChanged();
    void PositionChanged();
    void Info4Changed();
    void Info5Changed();
    void DistanceChanged();
    void DistanceTextChanged();
    void Flag1Changed();
    void StatusChanged();
    void Flag2Changed();
    void StatusImageChanged();
    void StatusTextChanged();
    void Flag3Changed();

private:
    int id_ = 0;
    QString name_;
    QString info1_;
    QString info2_;
    QString info3_;
    QString phone_;
    QList<std::shared_ptr<WeeklyOpeningHours>> weeklyHours_;
    QList<std::shared_ptr<SpecialOpeningHours>> specialHours_;
    std::shared_ptr<GeoCoordinate> position_;
    QString info4_;
    QString info5_;
    double distance_ = 0;
    QString distanceText_;
    bool flag1_ = false;
    int status_ = NoStatus;
    bool flag2_ = false;
    bool flag3_ = false;
};

}  // namespace brevinkart
