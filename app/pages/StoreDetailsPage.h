#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <memory>

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/StoreDetailsViewModel.h"

namespace toolkit::ui {
class MapView;
class Pin;
}  // namespace toolkit::ui

namespace brevinkart {

class StoreDetailsPageBase : public brevinkart::ViewModelPage<brevinkart::StoreDetailsViewModel> {
    Q_OBJECT

public:
    using ViewModelPage::ViewModelPage;
};

// The page of one store: a map with a pin on the store, whether it is open now
// with today's hours (or the closed text), the address with the route action,
// the telephone number to call, and the opening hours of the coming days.
//
// The open state, today's hours and the map follow the view model: the load
// may set IsOpenNow and the store after its first wait, so the icon, the
// closed text, the map region and the pin are applied again whenever they
// change. The map shows no pin while the store has no position.
//
// A failed load offers a retry (the load again) or goes back one page.
// Owner and thread: the navigation it is pushed on; UI thread.
class StoreDetailsPage : public StoreDetailsPageBase {
    Q_OBJECT
    Q_PROPERTY(QUrl openStateIcon READ OpenStateIcon NOTIFY openStateChanged)
    Q_PROPERTY(QString todayHoursText READ TodayHoursText NOTIFY openStateChanged)
    Q_PROPERTY(QUrl routeIcon READ RouteIcon CONSTANT)
    Q_PROPERTY(QString addressText READ AddressText NOTIFY addressTextChanged)
    Q_PROPERTY(QString phoneText READ PhoneText NOTIFY phoneTextChanged)

public:
    // How much ground the map shows on every side of the store.
    static constexpr double MapRadiusMiles = 1.0;

    explicit StoreDetailsPage(int storeId, QQuickItem* parent = nullptr);
    ~StoreDetailsPage() override;

    // The open-now icon while the store is open, else the closed-now icon.
    QUrl OpenStateIcon() const;
    // Today's opening hours while the store is open, else the closed text.
    QString TodayHoursText() const;
    static QUrl RouteIcon();
    // The store's address with its line-break marks as line breaks.
    QString AddressText() const;
    QString PhoneText() const;

    // The route and call actions of the address block.
    Q_INVOKABLE void showRoute();
    Q_INVOKABLE void callStore();

    // Dials the text `argument` carries, when the device can dial; anything
    // that is not a text dials nothing.
    void DialFromEvent(const QVariant& argument);

    toolkit::ui::MapView* StoreMap() const { return storeMap_; }
    QQuickItem* OpenStateIconItem() const { return openStateIcon_; }
    QQuickItem* TodayHoursLabel() const { return todayHoursLabel_; }

Q_SIGNALS:
    void openStateChanged();
    void addressTextChanged();
    void phoneTextChanged();

protected:
    void OnAppearing() override;
    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override;

private:
    // Centres the map on the store and puts its one pin there; without a
    // position the map keeps its region and shows no pin.
    void ApplyStoreToMap();
    // Follows the values of `store` (the view model's store item).
    void FollowStore(StoreItem* store);

    QQuickItem* mainLayout_ = nullptr;
    toolkit::ui::MapView* storeMap_ = nullptr;
    QQuickItem* openStateIcon_ = nullptr;
    QQuickItem* todayHoursLabel_ = nullptr;
    QQuickItem* openingHoursList_ = nullptr;
    QList<QMetaObject::Connection> storeConnections_;
};

}  // namespace brevinkart
